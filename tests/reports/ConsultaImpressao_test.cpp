// "&Imprimir" na janela da consulta, por teclas: o diálogo, a janela de
// progresso à mostra durante o relatório, o cancelamento entre as linhas, e o
// resumo salvo pelo Zelta PDF com o diálogo de salvar, a troca do arquivo e o
// arquivo aberto em outro programa.
#include "Auxiliar.h"
#include "Escuta.h"
#include "LeituraPdf.h"
#include "QuandoAbrir.h"
#include "ServidorCups.h"

#include "query/janelas/Consulta.h"
#include "reports/janelas/frm_Mensagem.h"
#include "reports/janelas/frm_Ope_Impressao.h"
#include "updates/ClassAtualizacoes.h"

#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cups/cups.h>

namespace {

// Na primeira vez que os eventos rodarem durante o relatório.
void duranteOProgresso(std::function<void(reports::frm_Mensagem *)> acao)
{
    // The zero-delay timer fires on the next pass of the event loop. The Imprimir click is handled
    // while the report runs, so that pass happens during the report and can find the visible
    // progress window. If no frm_Mensagem is visible at that moment, acao is never called; the
    // first test catches this by expecting exactly one entry in series.
    QTimer::singleShot(0, [acao] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<reports::frm_Mensagem *>(w); p && p->isVisible())
                acao(p);
    });
}

// Selects the row whose text equals saida exactly. If no row matches, the current row is left as
// it was. If several rows match, the last one wins because the loop does not stop.
void escolher(reports::frm_Ope_Impressao *d, const QString &saida)
{
    for (int i = 0; i < d->ListView->count(); ++i)
        if (d->ListView->item(i)->text() == saida)
            d->ListView->setCurrentRow(i);
}

// Asks the CUPS server for jobs on the queue in every state, including finished ones, so any job
// that ever reached the queue is counted. The count is saved before the list is freed.
int trabalhosNaFila(const char *fila)
{
    cups_job_t *trabalhos = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &trabalhos, fila, 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(n, trabalhos);
    return n;
}

class ImprimirNaConsulta : public ComProgramaDemo {
protected:
    void SetUp() override
    {
        ComProgramaDemo::SetUp();
        const QDate hoje = QDate::currentDate();
        // Rows i = 1..40 get Quantidade i and Num_NF 80000 + i. The quantities sum to 1 + 2 + … +
        // 40 = 820, the total the tests look for, and each note number 80001..80040 is searched
        // for in the PDF text.
        for (int i = 1; i <= 40; ++i)
            sessao.camada().BancoDados.Execute(
                QString("INSERT INTO Tabela_Vasilhames (Codigo, Dia, Funcionario, Codigo_Vasilhame, Quantidade, Num_NF) "
                        "VALUES (%1, #%2 10:00:00#, 2, 'GAR600', %1, %3)")
                    .arg(i)
                    .arg(hoje.toString("MM/dd/yyyy"))
                    .arg(80000 + i));
        qputenv("XDG_CACHE_HOME", caminho("cache").toUtf8());
        copiarComponentes(pasta.path());
        // A fatal assertion here stops SetUp, and gtest then skips the test body.
        servidor = std::make_unique<ServidorCups>("laser", escuta.porta());
        ASSERT_TRUE(servidor->pronto()) << servidor->erro.toStdString();
        // Makes "laser" the system default; the first test expects it to be the preselected item
        // in the dialog.
        QProcess::execute("lpadmin", {"-h", servidor->socket(), "-d", "laser"});
        registro.Registrar();
        // The window gets pointers to registro and estado. The tests read estado afterwards to
        // check ImprimindoRelatorio and CancelarProgresso.
        janela = std::make_unique<query::Consulta>(sessao, nullptr);
        janela->atualizacoes = &registro;
        janela->impressao = &estado;
        janela->show();
        QApplication::setActiveWindow(janela.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        QTest::keyClick(janela->DataIni, Qt::Key_Return);
        ASSERT_TRUE(janela->Grid->isVisible());
    }
    void TearDown() override
    {
        // The window goes first and the CUPS server next, both before the base TearDown, because
        // the window was built on the base fixture's session.
        janela.reset();
        servidor.reset();
        qunsetenv("XDG_CACHE_HOME");
        ComProgramaDemo::TearDown();
    }

    Escuta escuta;
    std::unique_ptr<ServidorCups> servidor;
    updates::ClassAtualizacoes registro{updates::pastasDoSistema(pasta.path()), {}, caminho("zelta-vasilhames")};
    reports::EstadoImpressao estado;
    std::unique_ptr<query::Consulta> janela;
};

}  // namespace

TEST_F(ImprimirNaConsulta, GradeNoPapelComAJanelaDeProgresso)
{
    QStringList series;
    // Alt+I (below) opens the dialog, and this handler runs once it appears. The assertions after
    // the key click assume the click returns only after the dialog and the report have finished.
    quandoAbrir<reports::frm_Ope_Impressao>([&](reports::frm_Ope_Impressao *d) {
        // O Zelta PDF também é oferecido; a impressora padrão continua a escolhida.
        ASSERT_NE(d->itemPdf(), nullptr);
        EXPECT_EQ(d->ListView->currentItem()->text(), "laser");
        // Landscape orientation, confirmed later by the 842 x 595 sheet, which is A4 in points
        // lying on its side.
        QTest::keyClick(d->OptOrientacao2, Qt::Key_Space);
        // Must be scheduled before Imprimir is pressed, since the timer only fires once the report
        // is processing events.
        duranteOProgresso([&](reports::frm_Mensagem *p) { series << p->Serie->text(); });
        QTest::keyClick(d->botImprimir, Qt::Key_Space);
    });
    QTest::keyClick(janela->Grid, Qt::Key_I, Qt::AltModifier);
    ASSERT_EQ(series.size(), 1);
    EXPECT_TRUE(series[0].startsWith("Imprimindo 1/")) << series[0].toStdString();

    // Waits, with 30000 as its limit, for the bytes the queue forwarded to escuta. A job sent as
    // PDF starts with "%PDF-".
    const QByteArray bytes = escuta.recebido(30000);
    ASSERT_TRUE(bytes.startsWith("%PDF-"));
    QFile f(caminho("trabalho.pdf"));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();
    EXPECT_EQ(tamanhoFolha(f.fileName()), "842 x 595");
    const QString texto = textoPdf(f.fileName());
    for (int i = 1; i <= 40; ++i)
        EXPECT_TRUE(texto.contains(QString::number(80000 + i))) << i;
    EXPECT_TRUE(texto.contains("Total de vasilhames recebidos 820"));
    // A página não muda e os totais voltam ao vazio.
    EXPECT_TRUE(janela->Grid->isVisible());
    // After printing, the totals are reset to a list holding one empty string.
    EXPECT_EQ(janela->LinhasTotais, QStringList{QString()});
    EXPECT_FALSE(estado.ImprimindoRelatorio);
}

TEST_F(ImprimirNaConsulta, CancelarNaJanelaDeProgressoDescartaODocumento)
{
    quandoAbrir<reports::frm_Ope_Impressao>([&](reports::frm_Ope_Impressao *d) {
        // Cancel is pressed in the progress window at the first event pass, before any page is
        // finished.
        duranteOProgresso([](reports::frm_Mensagem *p) { QTest::keyClick(p->Botao_Cancelar, Qt::Key_Space); });
        QTest::keyClick(d->botImprimir, Qt::Key_Space);
    });
    QTest::keyClick(janela->Grid, Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(estado.CancelarProgresso);
    // All job states are counted, so 0 means no document reached the queue at all.
    EXPECT_EQ(trabalhosNaFila("laser"), 0);
    EXPECT_FALSE(estado.ImprimindoRelatorio);
}

TEST_F(ImprimirNaConsulta, ResumoNoPdfComODialogoDeSalvar)
{
    const QString destino = caminho("PDF/resumo.pdf");
    QDir().mkpath(caminho("PDF"));
    // The handle stays open with "velho" written. The test expects the copy to the destination to
    // fail while it is open and to succeed once it is closed.
    QFile aberto(destino);
    ASSERT_TRUE(aberto.open(QIODevice::WriteOnly));
    aberto.write("velho");
    aberto.flush();
    // Each run picks Zelta PDF and registers the save-dialog handler before pressing Imprimir. The
    // handler chooses destino and accepts the dialog through its slot.
    auto imprimirResumo = [&] {
        quandoAbrir<reports::frm_Ope_Impressao>([&](reports::frm_Ope_Impressao *d) {
            EXPECT_FALSE(d->fraOrientacao->isEnabled());
            escolher(d, "Zelta PDF");
            quandoAbrir<QFileDialog>([&](QFileDialog *salvar) {
                EXPECT_EQ(QDir(salvar->directory()).absolutePath(), QDir(caminho("PDF")).absolutePath());
                salvar->selectFile(destino);
                QMetaObject::invokeMethod(salvar, "accept");
            });
            QTest::keyClick(d->botImprimir, Qt::Key_Space);
        });
        QTest::keyClick(janela->Grid, Qt::Key_I, Qt::AltModifier);
    };
    // Pressed once before both print runs; the dialogs that follow are checked to have orientation
    // disabled.
    QTest::keyClick(janela->Grid, Qt::Key_R, Qt::AltModifier);

    // O arquivo existe (Sim, substituir) e está aberto em outro programa: Cancelar não salva nada.
    mensagens.respostas = {msg::vbYes, msg::vbCancel};
    imprimirResumo();
    ASSERT_EQ(mensagens.mostradas.size(), 2u);
    EXPECT_EQ(mensagens.mostradas[0].texto, destino + " já existe.\nDeseja substituí-lo?");
    EXPECT_EQ(mensagens.mostradas[1].texto,
              "Erro ao copiar o documento para o arquivo de destino.\r\n\r\nPor favor, feche o arquivo '" + destino
                  + "' se estiver aberto e tente novamente.");
    EXPECT_EQ(mensagens.mostradas[1].botoes(), msg::vbRetryCancel);
    // destino still holds only "velho", so it has no PDF pages.
    EXPECT_EQ(folhasPdf(destino), 0);

    // De novo: na segunda pergunta o outro programa já largou o arquivo; Repetir salva.
    mensagens.mostradas.clear();
    // The handle is closed only when the second copy error is shown, that is, the third message
    // after the clear. The first Retry therefore fails again, the second Retry succeeds, and the
    // success question becomes the fourth message.
    mensagens.respostas = {msg::vbYes, msg::vbRetry, msg::vbRetry};
    mensagens.aoMostrar = [&](const msg::Mensagem &m) {
        if (m.texto.startsWith("Erro ao copiar") && mensagens.mostradas.size() == 3)
            aberto.close();
    };
    imprimirResumo();
    ASSERT_EQ(mensagens.mostradas.size(), 4u);
    EXPECT_EQ(mensagens.mostradas[3].texto,
              "O arquivo PDF foi gerado com sucesso.\r\n" + destino + "\r\n\r\nVocê deseja abri-lo?");
    EXPECT_EQ(mensagens.mostradas[3].botaoPadrao(), 1);  // "Não" é o padrão
    const QString texto = textoPdf(destino);
    EXPECT_TRUE(texto.contains("Total de vasilhames recebidos")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("820"));
    EXPECT_TRUE(texto.contains("Consulta Operações de 01/"));
}

TEST_F(ImprimirNaConsulta, GradeNoPdfComONomeSugeridoGanhaAExtensao)
{
    quandoAbrir<reports::frm_Ope_Impressao>([&](reports::frm_Ope_Impressao *d) {
        escolher(d, "Zelta PDF");
        quandoAbrir<QFileDialog>([&](QFileDialog *salvar) {
            // Enter no nome sugerido, que vem sem a extensão.
            EXPECT_EQ(salvar->selectedFiles().value(0), caminho("PDF/Consulta Operações"));
            QMetaObject::invokeMethod(salvar, "accept");
        });
        QTest::keyClick(d->botImprimir, Qt::Key_Space);
    });
    QTest::keyClick(janela->Grid, Qt::Key_I, Qt::AltModifier);

    const QString arquivo = caminho("PDF/Consulta Operações.pdf");
    EXPECT_FALSE(QFile::exists(caminho("PDF/Consulta Operações")));
    // Exactly one message is expected, the success question; the last message is printed to help
    // when this fails.
    ASSERT_EQ(mensagens.mostradas.size(), 1u) << ultimaMensagem().toStdString();
    EXPECT_EQ(mensagens.mostradas[0].texto,
              "O arquivo PDF foi gerado com sucesso.\r\n" + arquivo + "\r\n\r\nVocê deseja abri-lo?");
    // O relatório da grade, o mesmo do zelta-cli consulta --pdf: linhas e totais.
    const QString texto = textoPdf(arquivo);
    for (int i = 1; i <= 40; ++i)
        EXPECT_TRUE(texto.contains(QString::number(80000 + i))) << i;
    EXPECT_TRUE(texto.contains("Total de vasilhames recebidos 820")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Consulta Operações de 01/"));
    EXPECT_FALSE(estado.ImprimindoRelatorio);
}
