// zelta-cli abertos: os vasilhames em aberto nos recibos numa data, nas
// mesmas visões da janela, como texto separado por tabulação, ou os mesmos
// arquivos que a janela imprime (PDF) e exporta (página e planilha).
#include "Comum.h"
#include "Saidas.h"

#include "app/Inicializacao.h"
#include "export/ContextoSessao.h"
#include "export/GradeExportada.h"
#include "query/ImpressaoAbertos.h"
#include "query/ModeloAbertos.h"
#include "sessao/Sessao.h"
#include "util/Periodo.h"

#include <cstdio>

namespace cli {

namespace {

int pdfDosAbertos(Sessao &sessao, const query::TabelaAbertos &t, const QString &legenda, const QString &pdf)
{
    RelatorioCli relatorio(sessao, QString::fromUtf8(query::kJanelaAbertos));
    // Deitada: as doze colunas da visão por vasilhame não cabem em pé.
    relatorio.estado.OrientacaoImpressao = 2;
    if (const int codigo = relatorio.paraPdf(pdf))
        return codigo;
    query::GradeAbertos grade(t, legenda);
    return relatorio.concluir(query::imprimirAbertos(relatorio.estado, grade, t, relatorio.contexto)
                              == reports::ResultadoRelatorio::Entregue);
}

int exportarAbertos(Sessao &sessao, query::TabelaAbertos t, const QString &legenda, const QString &tipo,
                    const QString &arquivo)
{
    query::ModeloAbertos modelo;
    modelo.definir(std::move(t));
    exportacao::GradeExportada grade = exportacao::gradeDosAbertos(modelo, legenda);
    QStringList LinhasTotais = modelo.tabela().totais;
    return exportarArquivo(tipo, arquivo, grade, LinhasTotais,
                           exportacao::contextoExportacao(sessao, QString::fromUtf8(query::kJanelaAbertos)));
}

}  // namespace

int comandoAbertos(QStringList args)
{
    const QString uso = QStringLiteral("Uso: zelta-cli abertos [--banco ARQ] [--ate DD/MM/AAAA] "
                                       "[--por vasilhame|recibo|funcionario] [--pdf ARQ | --html ARQ | --xls ARQ | --xlsx ARQ]");
    Sessao sessao;
    const QString banco = opcao(args, QStringLiteral("--banco"));
    if (!banco.isEmpty())
        sessao.arquivoBanco = banco;
    const QString ate = opcao(args, QStringLiteral("--ate"));
    const QString por = opcao(args, QStringLiteral("--por"));
    const QString pdf = opcao(args, QStringLiteral("--pdf"));
    const QString html = opcao(args, QStringLiteral("--html"));
    const QString xls = opcao(args, QStringLiteral("--xls"));
    const QString xlsx = opcao(args, QStringLiteral("--xlsx"));
    const auto visao = query::visaoAbertosDe(por.isEmpty() ? QStringLiteral("vasilhame") : por);
    const int arquivos = int(!pdf.isEmpty()) + int(!html.isEmpty()) + int(!xls.isEmpty()) + int(!xlsx.isEmpty());
    if (!args.isEmpty() || !visao || arquivos > 1)
        return falha(uso);
    if (!ate.isEmpty() && !util::fDataValida(ate))
        return falha(QStringLiteral("Data inválida: ") + ate);
    const QDate dia = ate.isEmpty() ? QDate::currentDate() : QDate::fromString(ate, QStringLiteral("dd/MM/yyyy"));

    app::iniciarBase(sessao, app::versaoSistema(ZELTA_VERSAO_MAIOR, ZELTA_VERSAO_MENOR, ZELTA_VERSAO_REVISAO));
    query::TabelaAbertos t = query::VasilhamesEmAberto(sessao.camada().BancoDados, dia, *visao);
    const QString legenda = query::tituloAbertos(*visao, dia);
    if (!pdf.isEmpty())
        return pdfDosAbertos(sessao, t, legenda, pdf);
    if (!html.isEmpty())
        return exportarAbertos(sessao, std::move(t), legenda, QStringLiteral("Html"), html);
    if (!xls.isEmpty())
        return exportarAbertos(sessao, std::move(t), legenda, QStringLiteral("Excel"), xls);
    if (!xlsx.isEmpty())
        return exportarAbertos(sessao, std::move(t), legenda, QStringLiteral("Xlsx"), xlsx);
    escrever(t.legendas.join(QLatin1Char('\t')));
    // Um milhão de linhas por recibo: em UTF-8 direto num bloco, escrito aos pedaços.
    QByteArray bloco;
    bloco.reserve(1 << 20);
    for (size_t l = 0; l < t.linhas.size(); ++l) {
        for (int c = 0; c < t.legendas.size(); ++c) {
            if (c)
                bloco += '\t';
            t.linhas.acrescentarUtf8(l, c, bloco);
        }
        bloco += '\n';
        if (bloco.size() >= (1 << 20) - 4096) {
            std::fwrite(bloco.constData(), 1, static_cast<size_t>(bloco.size()), stdout);
            bloco.resize(0);
        }
    }
    std::fwrite(bloco.constData(), 1, static_cast<size_t>(bloco.size()), stdout);
    escrever(QString());
    for (const QString &total : t.totais)
        escrever(total);
    return 0;
}

}  // namespace cli
