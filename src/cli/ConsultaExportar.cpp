// zelta-cli consulta --html/--xls: a exportação da janela, para os mesmos
// critérios, sem diálogos; o arquivo que existir é substituído.
#include "Comum.h"

#include "export/Exportar.h"
#include "export/GradeExportada.h"
#include "export/Planilha.h"
#include "query/ConsultaOperacoes.h"
#include "receipt/DadosEmpresa.h"
#include "sessao/Sessao.h"

namespace cli {

int exportarConsulta(Sessao &sessao, query::ConsultaOperacoes &consulta, const query::Criterios &c, const QString &html,
                     const QString &xls)
{
    // O título que a janela teria: "Consulta Operações" e o período.
    const exportacao::ContextoExportacao contexto{sessao.ambiente.caminhoSistema,
                                                  {receipt::DadosEmpresa::carregar(sessao.bancoLocal).Nome,
                                                   sessao.ambiente.versaoSistema,
                                                   QStringLiteral("Consulta Operações") + query::textoPeriodo(c),
                                                   {}},
                                                  exportacao::perfilCalcPadrao()};
    const std::pair<QString, QString> pedidos[] = {{QStringLiteral("Html"), html}, {QStringLiteral("Excel"), xls}};
    for (const auto &[tipo, arquivo] : pedidos) {
        if (arquivo.isEmpty())
            continue;
        exportacao::GradeExportada grade = exportacao::gradeDaConsulta(consulta.modelo(), query::Criar_Caption(c));
        QStringList LinhasTotais = consulta.Gerar_Totais();
        const QString erro = exportacao::exportarPara(tipo, arquivo, grade, LinhasTotais, contexto);
        if (!erro.isEmpty())
            return falha(erro);
        escrever(QStringLiteral("Arquivo de exportação gerado com sucesso.\r\n") + arquivo);
    }
    return 0;
}

}  // namespace cli
