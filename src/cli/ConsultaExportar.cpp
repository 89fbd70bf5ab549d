// zelta-cli consulta --html/--xls/--xlsx: a exportação da janela, para os mesmos
// critérios, sem diálogos; o arquivo que existir é substituído.
#include "Comum.h"
#include "Saidas.h"

#include "export/ContextoSessao.h"
#include "export/GradeExportada.h"
#include "query/ConsultaOperacoes.h"

namespace cli {

int exportarConsulta(Sessao &sessao, query::ConsultaOperacoes &consulta, const query::Criterios &c,
                     const ArquivosExportacao &arquivos)
{
    // O título que a janela teria: "Consulta Operações" e o período.
    const exportacao::ContextoExportacao contexto =
        exportacao::contextoExportacao(sessao, QStringLiteral("Consulta Operações") + query::textoPeriodo(c));
    const std::pair<QString, QString> pedidos[] = {{QStringLiteral("Html"), arquivos.html},
                                                   {QStringLiteral("Excel"), arquivos.xls},
                                                   {QStringLiteral("Xlsx"), arquivos.xlsx}};
    for (const auto &[tipo, arquivo] : pedidos) {
        if (arquivo.isEmpty())
            continue;
        exportacao::GradeExportada grade = exportacao::gradeDaConsulta(consulta.modelo(), query::Criar_Caption(c));
        QStringList LinhasTotais = consulta.Gerar_Totais();
        if (const int codigo = exportarArquivo(tipo, arquivo, grade, LinhasTotais, contexto))
            return codigo;
    }
    return 0;
}

}  // namespace cli
