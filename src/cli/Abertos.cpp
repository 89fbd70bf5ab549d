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
#include "util/FilaEntreLinhas.h"
#include "util/Periodo.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <thread>

namespace cli {

namespace {

// Prints the table to PDF through the same report path as the window. A nonzero code from paraPdf
// ends the command before printing, and concluir turns "delivered or not" into the exit code.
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

// Escreve as linhas de cada lote da fila, na ordem, até ela fechar.
void escreverLotes(util::FilaEntreLinhas<query::LoteAbertas> &fila)
{
    query::CelulasAbertas linhas;
    QByteArray bloco;
    // Text is buffered and written once the buffer reaches (1 << 20) - 4096 = 1,044,480 bytes.
    // Whatever remains is written after the queue closes.
    bloco.reserve(1 << 20);
    while (std::optional<query::LoteAbertas> lote = fila.tirar()) {
        linhas.receberLote(std::move(*lote));
        // Each row of the batch becomes tab-separated UTF-8 cells followed by a newline.
        for (size_t l = 0; l < linhas.size(); ++l) {
            for (int c = 0; c < linhas.colunas(); ++c) {
                if (c)
                    bloco += '\t';
                linhas.acrescentarUtf8(l, c, bloco);
            }
            bloco += '\n';
            if (bloco.size() >= (1 << 20) - 4096) {
                std::fwrite(bloco.constData(), 1, static_cast<size_t>(bloco.size()), stdout);
                bloco.resize(0);
            }
        }
    }
    std::fwrite(bloco.constData(), 1, static_cast<size_t>(bloco.size()), stdout);
}

// The table is moved into the model, from which the export grid and the totals are read. tipo
// names the exporter chosen by comandoAbertos.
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
    // More than one file option, leftover arguments or an unknown --por all print the usage.
    // Without --por, the view is by container.
    const int arquivos = int(!pdf.isEmpty()) + int(!html.isEmpty()) + int(!xls.isEmpty()) + int(!xlsx.isEmpty());
    if (!args.isEmpty() || !visao || arquivos > 1)
        return falha(uso);
    if (!ate.isEmpty() && !util::fDataValida(ate))
        return falha(QStringLiteral("Data inválida: ") + ate);
    // Without --ate the day is today. A given date has passed fDataValida and is parsed as
    // dd/MM/yyyy.
    const QDate dia = ate.isEmpty() ? QDate::currentDate() : QDate::fromString(ate, QStringLiteral("dd/MM/yyyy"));

    app::iniciarBase(sessao, app::versaoSistema(ZELTA_VERSAO_MAIOR, ZELTA_VERSAO_MENOR, ZELTA_VERSAO_REVISAO));
    const QString legenda = query::tituloAbertos(*visao, dia);
    if (arquivos > 0) {
        // File output reads the whole table at once. Only the text output below streams.
        query::TabelaAbertos t = query::VasilhamesEmAberto(sessao.camada().BancoDados, dia, *visao);
        if (!pdf.isEmpty())
            return pdfDosAbertos(sessao, t, legenda, pdf);
        // At most one file option is set, so html + xls + xlsx is just the chosen path.
        const QString tipo = !html.isEmpty()  ? QStringLiteral("Html")
                             : !xls.isEmpty() ? QStringLiteral("Excel")
                                              : QStringLiteral("Xlsx");
        return exportarAbertos(sessao, std::move(t), legenda, tipo, html + xls + xlsx);
    }
    escrever(query::legendasAbertos(*visao).join(QLatin1Char('\t')));
    // Um milhão de linhas por recibo: esta linha de execução lê o banco e
    // outra escreve o texto em UTF-8 à medida que os lotes chegam (nada fica
    // na memória além de uns poucos lotes).
    util::FilaEntreLinhas<query::LoteAbertas> fila(4);
    // The reader receives parar by pointer, so the writer can make it stop after running out of
    // memory.
    std::atomic<bool> parar = false, semMemoria = false;
    std::thread escrita([&] {
        try {
            escreverLotes(fila);
        } catch (const std::bad_alloc &) {
            semMemoria = true;
            parar = true;
            fila.fechar();
        }
    });
    // Hands each finished batch of cells to the queue, taking it out of linhas.
    const auto escoar = [&fila](query::CelulasAbertas &linhas) { fila.colocar(linhas.retirarLote()); };
    query::TabelaAbertos t;
    std::exception_ptr erro;
    try {
        t = query::VasilhamesEmAberto(sessao.camada().BancoDados, dia, *visao, &parar, escoar);
    } catch (...) {
        erro = std::current_exception();
    }
    // Closing lets escreverLotes leave its loop after the last batch, and join waits until all
    // text is out.
    fila.fechar();
    escrita.join();
    if (semMemoria)
        return falha(QStringLiteral("Memória insuficiente para escrever as linhas."));
    if (erro)
        std::rethrow_exception(erro);
    // A blank line separates the rows from the totals, which come from the table returned after
    // the whole read.
    escrever(QString());
    for (const QString &total : t.totais)
        escrever(total);
    return 0;
}

}  // namespace cli
