// Nenhum texto cortado nas janelas, medido com as fontes que elas usam
// (Liberation e DejaVu, mais largas que as das medidas em twips): a consulta
// nas duas páginas, os seletores com todos os filtros e a exportação.
#include "Auxiliar.h"
#include "QuandoAbrir.h"
#include "TextosCortados.h"

#include "app/janelas/Principal.h"
#include "export/janelas/ExportarExcelHtml.h"
#include "pickers/janelas/JanelaSeletor.h"
#include "pickers/janelas/Seletores.h"
#include "query/janelas/Consulta.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// Each test gets the demo database in its own folder, with the listed Tabela_Habilita keys enabled
// for employee 0.
class TextosInteiros : public NaPastaDoTeste {
protected:
    void SetUp() override
    {
        NaPastaDoTeste::SetUp();
        criarDemo(pasta.path());
        // Todos os filtros do seletor por descrição, o estoque mínimo e máximo.
        for (int chave : {9084, 9085, 9086, 9087, 9076, 9080, 9214, 9162}) {
            // Deleting first leaves exactly one enabled row per key for employee 0, whether or not
            // the demo already had one.
            sqlNaPasta(pasta.path(), QString("DELETE FROM Tabela_Habilita WHERE Codigo = %1 AND Funcionario = 0").arg(chave));
            sqlNaPasta(pasta.path(),
                QString("INSERT INTO Tabela_Habilita (Codigo, Funcionario, Habilitado) VALUES (%1, 0, TRUE)")
                    .arg(chave));
        }
    }
    // Uma entrada com hora de dois algarismos e uma baixa: as datas mais largas.
    void gravarEntrada()
    {
        // Goes through the session's open database, with today's date in month/day/year form
        // inside # literals, and gives one line with a late hour and a write-off.
        sessao.camada().BancoDados.Execute(
            QString("INSERT INTO Tabela_Vasilhames (Codigo, Dia, Funcionario, Codigo_Vasilhame, Quantidade, "
                    "QuantidadeBaixada, DataBaixa, Num_NF) VALUES (900001, #%1 23:58:58#, 2, 'GAR600', 12345, 1, #%1#, "
                    "8000001)")
                .arg(QDate::currentDate().toString("MM/dd/yyyy")));
    }
};

}  // namespace

TEST_F(TextosInteiros, ConsultaNasDuasPaginas)
{
    app::Principal principal(sessao);
    gravarEntrada();
    query::Consulta j(sessao, &principal);
    j.show();
    // Lets pending layout and paint events run before anything is measured.
    QTest::qWait(20);
    EXPECT_EQ(textosCortados(&j), QStringList());
    // As datas inteiras nas caixas do período.
    for (QLineEdit *data : {j.DataIni, j.Datafim})
        EXPECT_GE(data->width(), data->fontMetrics().horizontalAdvance("00/00/0000") + 8);
    j.grab().save(QDir::temp().filePath("zelta-consulta-selecao.png"));

    // Return in the start date runs the query. The visible grid shows that the results page is up,
    // and the failure message prints the last message box.
    QTest::keyClick(j.DataIni, Qt::Key_Return);
    ASSERT_TRUE(j.Grid->isVisible()) << ultimaMensagem().toStdString();
    QTest::qWait(20);
    // These columns must also show their cell contents in full; the others need only fit their
    // titles.
    EXPECT_EQ(textosCortados(&j, {"Dia", "Data Baixa", "Recibo", "Qtd Recebida", "Número NF"}), QStringList());
    j.grab().save(QDir::temp().filePath("zelta-consulta-resultado.png"));
}

TEST_F(TextosInteiros, SeletoresComTodosOsFiltros)
{
    app::Principal principal(sessao);
    for (bool porDescricao : {false, true}) {
        SCOPED_TRACE(porDescricao ? "F4" : "F3");
        bool conferiu = false;
        // Scheduled before escolher, which blocks until the picker closes, so the checks run while
        // the window is on screen.
        quandoAbrir<pickers::JanelaSeletor>([&](pickers::JanelaSeletor *s) {
            QTest::qWait(20);
            EXPECT_EQ(textosCortados(s), QStringList());
            s->grab().save(QDir::temp().filePath(porDescricao ? "zelta-seletor-f4.png" : "zelta-seletor-f3.png"));
            conferiu = true;
            // Escape closes the picker, which lets escolher return and the loop move on to the
            // other picker.
            QTest::keyClick(s->TextoPesquisa, Qt::Key_Escape);
        });
        pickers::Seletores::de(&principal, sessao).escolher(porDescricao);
        // conferiu shows that the picker really opened and was measured.
        EXPECT_TRUE(conferiu);
    }
    EXPECT_TRUE(mensagens.mostradas.empty()) << ultimaMensagem().toStdString();
}

TEST_F(TextosInteiros, Exportacao)
{
    app::Principal principal(sessao);
    gravarEntrada();
    query::Consulta j(sessao, &principal);
    j.show();
    QTest::keyClick(j.DataIni, Qt::Key_Return);
    ASSERT_TRUE(j.Grid->isVisible()) << ultimaMensagem().toStdString();
    bool conferiu = false;
    quandoAbrir<exportacao::ExportarExcelHtml>([&](exportacao::ExportarExcelHtml *e) {
        QTest::qWait(20);
        EXPECT_EQ(textosCortados(e), QStringList());
        e->grab().save(QDir::temp().filePath("zelta-exportar.png"));
        conferiu = true;
        // Closing the export window lets the Alt+X key click return.
        e->close();
    });
    // Alt+X on the result grid opens the export window that the callback measures.
    QTest::keyClick(j.Grid, Qt::Key_X, Qt::AltModifier);
    EXPECT_TRUE(conferiu);
}
