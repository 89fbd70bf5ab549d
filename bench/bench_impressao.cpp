// O relatório da grade da consulta com 10.000 linhas, com a janela de
// progresso à mostra: para um PDF pelo componente Zelta PDF e para uma fila
// de um cupsd particular (do começo até o trabalho aceito pela fila e
// entregue no socket da impressora).
//   zelta-bench-impressao [PASTA]   (cria PASTA/Zelta.mdb quando falta)
#include "Escuta.h"
#include "Preparo.h"
#include "ServidorCups.h"

#include "app/Inicializacao.h"
#include "query/ImpressaoConsulta.h"
#include "reports/DestinoPapel.h"
#include "reports/DestinoPdf.h"
#include "reports/janelas/frm_Mensagem.h"
#include "sessao/Sessao.h"
#include "updates/ClassAtualizacoes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <ctime>

namespace {

// Number of benchmark rows. Their codes start at 900001, so `medir` counts rows with Codigo above
// 900000 to decide whether they are already in the database.
constexpr int kLinhas = 10000;
// Criteria for March 2023. The inserted rows fall on days 2 to 27 of that month, so the report
// covers every one of them.
query::Criterios mes()
{
    query::Criterios c;
    c.dataIni = "01/03/2023";
    c.dataFim = "31/03/2023";
    return c;
}

// Inserts all kLinhas rows inside one workspace transaction. For example, i = 1 gives Codigo
// 900001, Dia #03/2/2023 9:15:00#, Quantidade 2 and Num_NF 50001. Days cycle through 1..27, hours
// through 8..17 and quantities through 1..24. The Jet date literals are month first.
void gravarLinhas(jet::Database &banco)
{
    jet::Workspace::padrao().BeginTrans();
    for (int i = 1; i <= kLinhas; ++i)
        banco.Execute(QString("INSERT INTO Tabela_Vasilhames (Codigo, Dia, Funcionario, Codigo_Vasilhame, Quantidade, "
                              "QuantidadeBaixada, DataBaixa, Num_NF) VALUES (%1, #03/%2/2023 %3:15:00#, 2, 'GAR600', %4, "
                              "1, #03/28/2023#, %5)")
                          .arg(900000 + i)
                          .arg(1 + i % 27)
                          .arg(8 + i % 10)
                          .arg(1 + i % 24)
                          .arg(50000 + i));
    // One commit covers all 10,000 inserts.
    jet::Workspace::padrao().CommitTrans();
}

// Tempo de processador deste processo, em ms: numa máquina ocupada o relógio
// de parede mede também os outros.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // Seconds and nanoseconds folded into a single millisecond value.
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Um relatório inteiro na impressora dada; o tempo em ms.
double relatorio(Sessao &sessao, reports::EstadoImpressao &estado, reports::ContextoRelatorio contexto,
                 std::unique_ptr<reports::Destino> destino)
{
    const query::Criterios kMes = mes();
    query::ConsultaOperacoes consulta(sessao.camada().BancoDados, false);
    QElapsedTimer t;
    // The timer starts before the query runs, so the result includes both loading the grid and
    // printing it.
    t.start();
    consulta.Consulta(kMes);
    // The destination is handed to the printer state before `Imprimir`, which then prints through
    // it.
    estado.ImpressoraRelatorio.Inicializar(std::move(destino));
    query::GradeConsulta grade(consulta, query::Criar_Caption(kMes), "Consulta Operações" + query::textoPeriodo(kMes));
    QStringList totais{QString()};
    const auto r = query::Imprimir(consulta, estado, grade, totais, contexto);
    // A report that was not delivered is only reported with its end-of-document error. The elapsed
    // time is still returned and counted.
    if (r != reports::ResultadoRelatorio::Entregue)
        std::printf("o relatório não foi entregue: %s\n", qPrintable(estado.ImpressoraRelatorio.erroEndDoc));
    return t.nsecsElapsed() / 1e6;
}

int medir(const QString &pasta)
{
    Sessao sessao;
    app::iniciarBase(sessao, app::versaoSistema(ZELTA_VERSAO_MAIOR, ZELTA_VERSAO_MENOR, ZELTA_VERSAO_REVISAO));
    // Rows are inserted only when fewer than kLinhas benchmark rows exist, so later runs on the
    // same folder reuse them.
    if (sessao.camada().BancoDados.OpenRecordset("SELECT COUNT(*) FROM Tabela_Vasilhames WHERE Codigo > 900000")
            .Fields(0)
            .toInt()
        < kLinhas)
        gravarLinhas(sessao.camada().BancoDados);

    reports::EstadoImpressao estado;
    reports::frm_Mensagem janela(estado.CancelarProgresso, nullptr);
    reports::ContextoRelatorio contexto = query::contextoRelatorio(sessao, janela);
    // The context comes from the session and the progress window. It is then made non-interactive
    // and given a fixed PDF path, so every PDF run overwrites PASTA/PDF/bench.pdf.
    contexto.interagir = false;
    contexto.pastaPdf = pasta + "/PDF/";
    contexto.nomePdf = "bench.pdf";

    updates::ClassAtualizacoes registro(updates::pastasDoSistema(pasta), {}, pasta + "/zelta-vasilhames");
    // The registered object is passed to `contextoPdf` for each PDF destination.
    registro.Registrar();
    double cpuPdf = 1e300;
    const double pdf = melhorDe(3, [&] {
        const double antes = cpuMs();
        relatorio(sessao, estado, contexto, std::make_unique<reports::DestinoPdf>(query::contextoPdf(sessao, &registro)));
        // The best CPU time is kept apart from the best wall time, so the two minima may come from
        // different runs.
        cpuPdf = std::min(cpuPdf, cpuMs() - antes);
    });
    std::printf("%d linhas para PDF pelo Zelta PDF: %.0f ms (processador %.0f ms), %lld bytes\n", kLinhas, pdf, cpuPdf,
                static_cast<long long>(QFile(contexto.pastaPdf + contexto.nomePdf).size()));

    double papel = 1e300, cpuPapel = 1e300;
    qint64 bytes = 0;
    for (int i = 0; i < 3; ++i) {
        // Each run starts a fresh listening socket and a private cupsd pointed at it, so no run
        // sees output from an earlier one.
        Escuta impressora;
        ServidorCups cups("laser", impressora.porta());
        if (!cups.pronto()) {
            std::printf("cupsd particular não subiu: %s\n", qPrintable(cups.erro));
            return 1;
        }
        QElapsedTimer t;
        t.start();
        const double antes = cpuMs();
        relatorio(sessao, estado, contexto, std::make_unique<reports::DestinoPapel>("laser", 0, "bench"));
        cpuPapel = std::min(cpuPapel, cpuMs() - antes);
        // Waits, with 60000 as the limit, for what the printer socket received. That wait falls
        // inside `t`, so `papel` runs until the bytes arrive, unlike the time returned by
        // `relatorio`.
        bytes = impressora.recebido(60000).size();
        papel = std::min(papel, t.nsecsElapsed() / 1e6);
    }
    std::printf("%d linhas para a fila do CUPS, até o socket da impressora: %.0f ms (processador %.0f ms), %lld bytes\n",
                kLinhas, papel, cpuPapel, static_cast<long long>(bytes));
    return 0;
}

}  // namespace

int main(int argc, char *argv[])
{
    // Falls back to the offscreen platform unless one is set, so the QApplication can start
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::temp().filePath("zelta-bench-impressao");
    if (!garantirDemo(pasta))
        return 1;
    // A pasta do banco é a do programa: Dlls/ com os componentes compilados.
    QDir().mkpath(pasta + "/Dlls");
    // `QFile::copy` does not overwrite an existing file, so each component is removed first to get
    // a fresh copy.
    for (const char *nome : {"ZeltaPDF.so", "Tessela.so"}) {
        QFile::remove(pasta + "/Dlls/" + nome);
        QFile::copy(QStringLiteral(ZELTA_DLLS "/") + nome, pasta + "/Dlls/" + nome);
    }
    // The working directory becomes the database folder, which is also treated as the program
    // folder holding Dlls/.
    QDir::setCurrent(pasta);
    return relatandoErros([&] { return medir(QDir(pasta).absolutePath()); });
}
