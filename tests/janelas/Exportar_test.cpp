/*
 * Tests of the export window opened from the query screen with Alt+X. SetUp records today's entry
 * through the command-line program, so the query grid has rows to export. mostrarGrade shows those
 * rows, and estado reduces the export window to one comparable string. Each test registers
 * handlers with quandoAbrir before the keystroke that opens the window or the file dialog. The
 * checks run inside those handlers while the window is up, and results travel back through
 * captured locals such as exportou and progresso.
 */
#include "Auxiliar.h"
#include "QuandoAbrir.h"

#include "export/LerPlanilha.h"
#include "export/Planilha.h"
#include "export/janelas/ExportarExcelHtml.h"
#include "reports/janelas/frm_Mensagem.h"
#include "query/janelas/Consulta.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// Returns an empty array when the file cannot be opened, so comparisons such as the one against
// "velho" fail instead of stopping the test.
QByteArray ler(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class JanelaExportar : public ComProgramaDemo {
protected:
    void SetUp() override
    {
        ComProgramaDemo::SetUp();
        // Uma entrada de hoje, gravada pelo zelta-cli como o balcão gravaria.
        QProcess entrada;
        // The child process runs with an environment built from the test folder and writes into
        // that folder's Zelta.mdb. The quantities 1 + 2 + 3 give the "Total de vasilhames
        // recebidos 6" that the first test expects.
        entrada.setProcessEnvironment(ambienteCli(pasta.path()));
        entrada.start(QStringLiteral(ZELTA_CLI),
                      {"entrada", "--banco", caminho("Zelta.mdb"), "--saida", caminho("recibo.txt"), "--funcionario",
                       "2", "GAR600=1", "ENG600=2", "GAL20=3"});
        // A fatal failure inside SetUp keeps the test body from running, so no test works against
        // a database without the entry.
        ASSERT_TRUE(entrada.waitForFinished(60000));
        // The child's stderr goes into the failure message so a failed entry can be diagnosed.
        ASSERT_EQ(entrada.exitCode(), 0) << entrada.readAllStandardError().toStdString();
    }
    // A consulta na tela com as linhas de hoje (Enter na data).
    static void mostrarGrade(query::Consulta &consulta)
    {
        consulta.show();
        QApplication::setActiveWindow(&consulta);
        QTest::qWait(20);
        // The ASSERT below only returns from this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        QTest::keyClick(consulta.DataIni, Qt::Key_Return);
        ASSERT_TRUE(consulta.Grid->isVisible());
    }
    // A janela de exportação: o botão marcado e o texto da página.
    static QString estado(const exportacao::ExportarExcelHtml &j)
    {
        // For example, with the workbook action checked and HTML unchecked the result is "E- "
        // followed by the page text.
        return QString("%1%2 %3")
            .arg(j.acao(exportacao::ExportarExcelHtml::kExcel)->isChecked() ? "E" : "-")
            .arg(j.acao(exportacao::ExportarExcelHtml::kHtml)->isChecked() ? "H" : "-")
            .arg(j.textoPagina());
    }
};

TEST_F(JanelaExportar, TeclasCancelarNaoSubstituirEExportar)
{
    query::Consulta consulta(sessao, nullptr);
    ASSERT_NO_FATAL_FAILURE(mostrarGrade(consulta));
    const QString existente = caminho("Html/Consulta Operações.htm");

    bool exportou = false;
    QStringList linhasDuranteAJanela;
    // Everything in this handler runs while the export window is open, and that window is opened
    // by the Alt+X at the end of the test.
    quandoAbrir<exportacao::ExportarExcelHtml>([&](exportacao::ExportarExcelHtml *j) {
        // This snapshot is compared after each cancelled attempt to show that cancelling leaves
        // the query's totals untouched.
        linhasDuranteAJanela = consulta.LinhasTotais;
        EXPECT_EQ(j->windowTitle(), consulta.windowTitle());
        EXPECT_EQ(estado(*j), "E- Exporta dados para o Microsoft Excel");
        QTest::keyClick(j, Qt::Key_H, Qt::AltModifier);
        EXPECT_EQ(estado(*j), "-H Exporta dados para Página WEB");
        // The screenshot is only saved for inspection; nothing asserts on it.
        j->grab().save(QDir::temp().filePath("zelta-exportar-html.png"));
        // Alt+E is sent to the Ok button rather than the window, showing that the shortcut works
        // whichever child receives the key.
        QTest::keyClick(j->Botao_Ok, Qt::Key_E, Qt::AltModifier);
        EXPECT_EQ(estado(*j), "E- Exporta dados para o Microsoft Excel");

        // Cancelar o diálogo de salvar: nada muda, sem mensagem, a janela segue aberta.
        QTest::keyClick(j, Qt::Key_H, Qt::AltModifier);
        quandoAbrir<QFileDialog>([](QFileDialog *cd) {
            EXPECT_EQ(QDir(cd->directory()).dirName(), "Html");
            cd->reject();
        });
        // The file-dialog handler must be registered before this click, because the click is what
        // opens the dialog.
        j->Botao_Ok->click();
        EXPECT_TRUE(mensagens.mostradas.empty());
        EXPECT_TRUE(j->isVisible());
        EXPECT_TRUE(j->Botao_Ok->isEnabled());
        EXPECT_EQ(estado(*j), "E- Exporta dados para o Microsoft Excel");
        EXPECT_EQ(consulta.LinhasTotais, linhasDuranteAJanela);

        // "Não" para substituir: o arquivo fica como estava.
        QFile velho(existente);
        // The file is created beforehand so that accepting the suggested name runs into the
        // overwrite question.
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("velho");
        velho.close();
        QTest::keyClick(j, Qt::Key_H, Qt::AltModifier);
        quandoAbrir<QFileDialog>([](QFileDialog *cd) { static_cast<QDialog *>(cd)->accept(); });
        // Answers are used in order by the message boxes that follow; No here declines the
        // overwrite.
        mensagens.respostas = {msg::vbNo};
        j->Botao_Ok->click();
        ASSERT_EQ(mensagens.mostradas.size(), 1u);
        EXPECT_EQ(mensagens.mostradas[0].texto,
                  QDir::toNativeSeparators(existente) + " já existe.\nDeseja substituí-lo?");
        EXPECT_EQ(mensagens.mostradas[0].estilo, msg::vbYesNo | msg::vbQuestion);
        EXPECT_EQ(ler(existente), "velho");
        EXPECT_TRUE(j->isVisible());
        EXPECT_EQ(estado(*j), "E- Exporta dados para o Microsoft Excel");
        EXPECT_EQ(consulta.LinhasTotais, linhasDuranteAJanela);

        // Sim para substituir: a página é criada com "Criando arquivo, aguarde ..." à mostra.
        QString paginaNaMensagem;
        // Captures the page text at the moment the success message appears, which proves the
        // "Criando arquivo, aguarde ..." notice is still shown then.
        mensagens.aoMostrar = [&](const msg::Mensagem &m) {
            if (m.texto.startsWith("Arquivo de exportação gerado com sucesso."))
                paginaNaMensagem = j->textoPagina();
        };
        QTest::keyClick(j, Qt::Key_H, Qt::AltModifier);
        quandoAbrir<QFileDialog>([](QFileDialog *cd) { static_cast<QDialog *>(cd)->accept(); });
        // mostradas is not cleared between sections. Entry 0 is the earlier No, entry 1 is this
        // overwrite question answered Yes, and entry 2 is the success message, answered No so the
        // file is not opened.
        mensagens.respostas = {msg::vbYes, msg::vbNo};
        j->Botao_Ok->click();
        ASSERT_EQ(mensagens.mostradas.size(), 3u);
        EXPECT_EQ(mensagens.mostradas[2].texto, "Arquivo de exportação gerado com sucesso.\r\n"
                                                    + QDir::toNativeSeparators(existente)
                                                    + "\r\n\r\nVocê deseja abri-lo?");
        EXPECT_EQ(mensagens.mostradas[2].estilo, msg::vbYesNo | msg::vbQuestion | msg::vbDefaultButton2);
        EXPECT_EQ(paginaNaMensagem, "Criando arquivo, aguarde ...");
        mensagens.aoMostrar = nullptr;
        // Counts as exported only when the window closed itself with Accepted.
        exportou = !j->isVisible() && j->result() == QDialog::Accepted;
    });
    QTest::keyClick(consulta.Grid, Qt::Key_X, Qt::AltModifier);

    EXPECT_TRUE(exportou);
    EXPECT_EQ(linhasDuranteAJanela, QStringList({"Total de vasilhames recebidos 6", "Total de vasilhames baixados 0"}));
    const QByteArray pagina = ler(existente);
    EXPECT_TRUE(pagina.startsWith("<HTML>\r\n<BODY>\r\n<FONT SIZE=\"1\">Distribuidora de Bebidas \xC1gua Viva Ltda"));
    EXPECT_TRUE(pagina.contains("Total de vasilhames recebidos 6\r\n</TR>"));
    for (const char *codigo : {"'GAR600'", "'ENG600'", "'GAL20'"})
        EXPECT_TRUE(pagina.contains(codigo)) << codigo;
    // De volta à consulta: LinhasTotais vazio, a página do resultado.
    EXPECT_EQ(consulta.LinhasTotais, QStringList{QString()});
    EXPECT_TRUE(consulta.acao(71)->isChecked());
    EXPECT_TRUE(consulta.Grid->isVisible());
}

TEST_F(JanelaExportar, PastaDeTrabalhoPrimeiroEPlanilhaComProgresso)
{
    // Set before either export runs, so both conversions use the test cache folder.
    qputenv("XDG_CACHE_HOME", cacheDosTestes().toLocal8Bit());  // o perfil do LibreOffice dos testes
    query::Consulta consulta(sessao, nullptr);
    ASSERT_NO_FATAL_FAILURE(mostrarGrade(consulta));

    // Dois tipos no diálogo, a pasta de trabalho primeiro: OK grava o .xlsx na hora.
    const auto exportarComo = [&](int tipo, bool &progresso) {
        quandoAbrir<exportacao::ExportarExcelHtml>([&, tipo](exportacao::ExportarExcelHtml *j) {
            quandoAbrir<QFileDialog>([tipo](QFileDialog *cd) {
                EXPECT_EQ(cd->nameFilters(),
                          QStringList({"Pasta de Trabalho do Excel (*.xlsx)", "Excel 97-2003 (*.xls)"}));
                auto *nome = cd->findChild<QLineEdit *>("fileNameEdit");
                ASSERT_TRUE(nome);
                EXPECT_EQ(nome->text(), "Consulta Operações.xlsx");
                if (tipo == 1) {  // escolher o Excel 97 troca a extensão
                    auto *tipos = cd->findChild<QComboBox *>("fileTypeCombo");
                    ASSERT_TRUE(tipos);
                    tipos->setCurrentIndex(1);
                    // setCurrentIndex does not emit activated, so the signal is emitted by hand to
                    // make the dialog swap the extension.
                    emit tipos->activated(1);
                    EXPECT_EQ(nome->text(), "Consulta Operações.xls");
                }
                static_cast<QDialog *>(cd)->accept();
            });
            // A janela de progresso aparece enquanto o Calc trabalha, e a janela segue viva.
            auto *olhar = new QTimer(j);
            QObject::connect(olhar, &QTimer::timeout, [j, &progresso] {
                if (j->progresso() && j->progresso()->isVisible())
                    progresso = true;
            });
            olhar->start(10);
            mensagens.respostas = {msg::vbNo};  // não abrir o arquivo
            j->Botao_Ok->click();
        });
        QTest::keyClick(consulta.Grid, Qt::Key_X, Qt::AltModifier);
    };
    bool progresso = false;
    exportarComo(0, progresso);
    EXPECT_FALSE(progresso);  // o .xlsx não passa pelo Calc
    // Cell row 3 holding "Recibo" shows the grid was written into the workbook, not just an empty
    // file.
    const QJsonArray linhas = lerPastaDeTrabalho(caminho("Excel/Consulta Operações.xlsx"))["celulas"].toArray();
    ASSERT_GT(linhas.size(), 5);
    EXPECT_EQ(linhas[3].toArray()[0].toObject()["v"].toString(), "Recibo");

    exportarComo(1, progresso);
    EXPECT_TRUE(progresso);
    EXPECT_TRUE(QFile::exists(caminho("Excel/Consulta Operações.xls")));
    // No .htm with the same name may be left beside the .xls.
    EXPECT_FALSE(QFile::exists(caminho("Excel/Consulta Operações.htm")));
    exportacao::encerrarCalc();
}
