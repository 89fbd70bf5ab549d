// Os vasilhames em aberto pela impressão e pela exportação da consulta: o
// zelta-cli abertos com --pdf (lido de volta pelo poppler), --html e --xls
// (a planilha real do LibreOffice, lida pelo xlrd), --xlsx (lida pelo
// openpyxl), e os botões da janela
// por teclas, com o relatório entregue a uma fila do cupsd particular.
#include "Auxiliar.h"
#include "Escuta.h"
#include "LeituraPdf.h"
#include "Linhas.h"
#include "QuandoAbrir.h"
#include "ServidorCups.h"
#include "export/LerPlanilha.h"
#include "query/LinhasAbertas.h"

#include "export/janelas/ExportarExcelHtml.h"
#include "query/VasilhamesEmAberto.h"
#include "query/janelas/Abertos.h"
#include "reports/janelas/frm_Ope_Impressao.h"
#include "updates/ClassAtualizacoes.h"
#include "util/Cp1252.h"

#include <QDateEdit>
#include <QFileDialog>
#include <QJsonArray>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {

// Reads an exported page as CP1252 text, or returns an empty string when the file cannot be
// opened.
QString pagina(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? util::deBytesCp1252(f.readAll()) : QString();
}

// Onde a expressão casa com uma linha do texto (-1: nenhuma).
qsizetype linhaCom(const QString &texto, const QString &expressao)
{
    // The result is a character offset, so the order checks below compare the offsets of
    // successive matches.
    return QRegularExpression(expressao, QRegularExpression::MultilineOption).match(texto).capturedStart();
}

// Every test starts with the six open rows from gravarLinhasAbertas, and with copiarComponentes
// run on the test folder.
class AbertosSaidas : public ComProgramaDemo {
protected:
    void SetUp() override
    {
        ComProgramaDemo::SetUp();
        gravarLinhasAbertas(sessao.camada().BancoDados);
        copiarComponentes(pasta.path());
    }
    // Runs zelta-cli abertos up to 31/05/2024 in the test folder, adding the extra variables to
    // the child's environment.
    Saida abertos(const QStringList &args, const QProcessEnvironment &extra = {})
    {
        return cliNaPasta(pasta.path(), QStringList{"abertos", "--ate", "31/05/2024"} + args, extra);
    }
};

}  // namespace

TEST_F(AbertosSaidas, TextoDasTresVisoesComoAGrade)
{
    // For each view, the CLI text must equal what VasilhamesEmAberto computes in process for the
    // same date: the legends, then the rows, each joined by tabs, then a blank line and the
    // totals.
    for (const char *por : {"vasilhame", "recibo", "funcionario"}) {
        const Saida s = abertos({"--por", por});
        ASSERT_EQ(s.codigo, 0) << qPrintable(s.erros);
        const query::TabelaAbertos t =
            query::VasilhamesEmAberto(sessao.camada().BancoDados, {2024, 5, 31}, *query::visaoAbertosDe(por));
        QStringList esperado{t.legendas.join('\t')};
        for (const QStringList &linha : t.linhas)
            esperado << linha.join('\t');
        esperado << QString() << t.totais;
        EXPECT_EQ(s.saida, esperado.join('\n') + '\n') << por;
    }
}

TEST_F(AbertosSaidas, PdfDasTresVisoesComTituloLinhasETotais)
{
    // The rows are regular expressions matched line by line. GAR600 has 12 open: 3 from receipt 5,
    // 6 from receipt 1 and 3 from receipt 2. In the receipt view the last number is the age in
    // days, e.g. 01/02/2024 to 31/05/2024 is 120 and 15/03 is 77.
    const struct {
        const char *por, *visao;
        QStringList linhas;  // na ordem em que saem
        QStringList totais;
    } casos[] = {
        {"vasilhame",
         "por vasilhame",
         {R"(^\s*BAR30\s.*\s2\s+1\s+01/02/2024\s+01/02/2024\s+0\s+0\s+0\s+2\s)",
          R"(^\s*GAR600\s.*\s12\s+3\s+15/03/2024\s+25/05/2024\s+3\s+6\s+3\s+0\s)"},
         {R"(Total em aberto nos recibos 14)", R"(Estoque dos vasilhames [\d.]+, diferença [\d.]+)"}},
        {"recibo",
         "por recibo",
         {R"(^\s*3\s+01/02/2024\s+MARIA\s+BAR30\s.*\s2\s+0\s+2\s+120\s*$)",
          R"(^\s*5\s+15/03/2024\s+MARIA\s+GAR600\s.*\s4\s+1\s+3\s+77\s*$)",
          R"(^\s*1\s+01/05/2024\s+MARIA\s+GAR600\s.*\s10\s+4\s+6\s+30\s*$)",
          R"(^\s*2\s+25/05/2024\s+JOAO\s+GAR600\s.*\s3\s+0\s+3\s+6\s*$)"},
         {R"(Total em aberto nos recibos 14)", R"(Linhas de recibo em aberto 4)"}},
        {"funcionario",
         "por funcionário",
         {R"(^\s*3\s+JOAO\s+3\s+1\s+25/05/2024\s+3\s+0\s+0\s+0\s*$)",
          R"(^\s*2\s+MARIA\s+11\s+3\s+01/02/2024\s+0\s+6\s+3\s+2\s*$)"},
         {R"(Total em aberto nos recibos 14)", R"(Recibos em aberto 4)"}},
    };
    // Writes one PDF per view and checks that it is 842 by 595, wider than tall, that it carries
    // the company name and the title, and that the rows and then the totals appear in the listed
    // order.
    for (const auto &caso : casos) {
        const QString arquivo = caminho(QString("%1.pdf").arg(caso.por));
        const Saida s = abertos({"--por", caso.por, "--pdf", arquivo});
        ASSERT_EQ(s.codigo, 0) << caso.por << s.erros.toStdString();
        EXPECT_EQ(tamanhoFolha(arquivo), "842 x 595") << caso.por;  // deitada
        const QString texto = textoPdf(arquivo);
        EXPECT_TRUE(texto.contains("Distribuidora de Bebidas")) << caso.por;
        EXPECT_TRUE(texto.contains(QString("Vasilhames em Aberto [Vasilhames em aberto em 31/05/2024, %1]")
                                       .arg(QString::fromUtf8(caso.visao))))
            << texto.toStdString();
        // antes starts at -1 and a missing line also gives -1, so any pattern that is not found
        // fails the greater-than check.
        qsizetype antes = -1;
        for (const QString &linha : caso.linhas) {
            const qsizetype onde = linhaCom(texto, linha);
            EXPECT_GT(onde, antes) << caso.por << " " << linha.toStdString() << "\n" << texto.toStdString();
            antes = onde;
        }
        for (const QString &total : caso.totais) {
            const qsizetype onde = linhaCom(texto, total);
            EXPECT_GT(onde, antes) << caso.por << " " << total.toStdString();
            antes = onde;
        }
    }
    // Só um arquivo por vez.
    EXPECT_EQ(abertos({"--pdf", caminho("a.pdf"), "--html", caminho("a.htm")}).codigo, 1);
    // The refused call, with both --pdf and --html, writes no PDF.
    EXPECT_FALSE(QFile::exists(caminho("a.pdf")));
}

TEST_F(AbertosSaidas, PaginaEPlanilhaComTituloLinhasETotais)
{
    // The relative HTML path lands in the test folder, where caminho reads it back.
    ASSERT_EQ(abertos({"--por", "recibo", "--html", "abertos.htm"}).codigo, 0);
    const QString html = pagina(caminho("abertos.htm"));
    EXPECT_TRUE(html.contains("Vasilhames em Aberto [Vasilhames em aberto em 31/05/2024, por recibo]</FONT>"));
    // Uma linha de tabela por linha de recibo, com a quantidade em aberto como número.
    EXPECT_EQ(html.count(">MARIA<"), 3);
    EXPECT_EQ(html.count(">JOAO<"), 1);
    EXPECT_TRUE(html.contains(QRegularExpression(R"(>5<.*>15/03/2024<.*>GAR600<.*sdval="3")",
                                                 QRegularExpression::DotMatchesEverythingOption)));
    // The page ends with the two totals, each in its own TR, and then the closing tags.
    EXPECT_TRUE(html.endsWith("Total em aberto nos recibos 14\r\n</TR>\r\n<TR>\r\n<FONT COLOR=\"#000000\" "
                              "SIZE=\"1\">Linhas de recibo em aberto 4\r\n</TR>\r\n</TABLE>\r\n</BODY>\r\n</HTML>\r\n"))
        << html.right(300).toStdString();

    QProcessEnvironment libreoffice;
    libreoffice.insert("XDG_CACHE_HOME", cacheDosTestes());  // o perfil do LibreOffice dos testes
    // With no --por, the sheet is by vasilhame, so it has one row for BAR30 and one for GAR600.
    const Saida s = abertos({"--xls", "abertos.xls"}, libreoffice);
    ASSERT_EQ(s.codigo, 0) << s.erros.toStdString();
    const QJsonArray linhas = lerPlanilha(caminho("abertos.xls"))["celulas"].toArray();
    // Skips the title rows up to the header row whose first cell is "Vasilhame"; both data rows
    // must come after it.
    qsizetype titulos = 0;
    while (titulos < linhas.size() && linhas[titulos].toArray()[0].toObject()["v"].toString() != "Vasilhame")
        ++titulos;
    ASSERT_LT(titulos + 2, linhas.size());
    const auto celula = [&](qsizetype linha, int coluna) { return linhas[linha].toArray()[coluna].toObject(); };
    // Code cells carry the text format "@", the open quantity is a number cell (type 2) with a
    // thousands format, and the oldest date stays as text.
    const auto confere = [&](qsizetype linha, const QString &codigo, double aberto, const QString &maisAntigo) {
        EXPECT_EQ(celula(linha, 0)["v"].toString(), codigo);
        EXPECT_EQ(celula(linha, 0)["f"].toString(), "@");
        // A quantidade é número na planilha (somável); a data fica como a grade a mostra.
        EXPECT_EQ(celula(linha, 2)["t"].toInt(), 2) << codigo.toStdString();
        EXPECT_EQ(celula(linha, 2)["v"].toDouble(), aberto) << codigo.toStdString();
        EXPECT_EQ(formatoSemEscapes(celula(linha, 2)["f"].toString()), "#,##0.00_);(#,##0.00)") << codigo.toStdString();
        EXPECT_EQ(celula(linha, 4)["v"].toString(), maisAntigo) << codigo.toStdString();
    };
    // BAR30 has 2 open since 01/02 and GAR600 has 12 since 15/03.
    confere(titulos + 1, "BAR30", 2, "01/02/2024");
    confere(titulos + 2, "GAR600", 12, "15/03/2024");
    // Os totais depois da tabela (o Calc junta as linhas do resumo numa célula).
    QString depois;
    // Joins the first column of every row after the data, since the totals may share one cell.
    for (qsizetype l = titulos + 3; l < linhas.size(); ++l)
        depois += celula(l, 0)["v"].toString();
    EXPECT_TRUE(depois.contains("Total em aberto nos recibos 14")) << depois.toStdString();
    EXPECT_TRUE(depois.contains("Estoque dos vasilhames ")) << depois.toStdString();
}

TEST_F(AbertosSaidas, PastaDeTrabalhoPorReciboComTipos)
{
    const Saida s = abertos({"--por", "recibo", "--xlsx", "abertos.xlsx"});
    ASSERT_EQ(s.codigo, 0) << s.erros.toStdString();
    const QJsonObject p = lerPastaDeTrabalho(caminho("abertos.xlsx"));
    EXPECT_EQ(p["folha"].toString(), "Vasilhames em Aberto");
    const QJsonArray linhas = p["celulas"].toArray();
    ASSERT_EQ(linhas.size(), 4 + 4 + 1 + 2);  // cabeçalho, títulos, 4 linhas, linha em branco, 2 totais
    const auto cel = [&](qsizetype linha, int coluna) { return linhas[linha].toArray()[coluna].toObject(); };
    EXPECT_EQ(cel(1, 0)["v"].toString(), "Vasilhames em Aberto [Vasilhames em aberto em 31/05/2024, por recibo]");
    EXPECT_EQ(cel(3, 0)["v"].toString(), "Recibo");
    // "5|15/03/2024|MARIA|GAR600|4|1|3|77": o recibo e o código como texto, o dia
    // como data, as quantidades como números e a idade como número.
    EXPECT_EQ(cel(5, 0)["v"].toString(), "5");
    EXPECT_EQ(cel(5, 0)["t"].toString(), "s");
    EXPECT_EQ(cel(5, 1)["v"].toString(), "2024-03-15T00:00:00");
    EXPECT_EQ(cel(5, 1)["f"].toString(), "dd/mm/yyyy");
    EXPECT_EQ(cel(5, 3)["v"].toString(), "GAR600");
    EXPECT_EQ(cel(5, 7)["v"].toDouble(), 3);
    EXPECT_EQ(cel(5, 7)["t"].toString(), "n");
    EXPECT_EQ(cel(5, 7)["f"].toString(), "#,##0.00_);(#,##0.00)");
    EXPECT_EQ(cel(5, 8)["v"].toDouble(), 77);
    // After the four data rows in rows 4 to 7 and the blank row 8, rows 9 and 10 hold the totals.
    EXPECT_EQ(cel(9, 0)["v"].toString(), "Total em aberto nos recibos 14");
    EXPECT_EQ(cel(10, 0)["v"].toString(), "Linhas de recibo em aberto 4");
}

TEST_F(AbertosSaidas, JanelaRecalculaSoComADataCompletaECancela)
{
    // Showing the window starts a calculation; the test waits up to 30 s for it to end before
    // changing the date.
    query::Abertos janela(sessao, nullptr);
    janela.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.calculando(); }, 30000));
    const auto mostrada = [&] { return janela.legenda(); };
    // Cada tecla muda a data: nada é calculado até a pausa na digitação.
    janela.txtAte->setDate({2024, 5, 30});
    janela.txtAte->setDate({2024, 5, 31});
    EXPECT_TRUE(janela.calculando());
    EXPECT_FALSE(mostrada().contains("31/05/2024"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.calculando(); }, 30000));
    EXPECT_EQ(mostrada(), "Vasilhames em aberto em 31/05/2024, por vasilhame");
    EXPECT_EQ(janela.tabela().totais.first(), "Total em aberto nos recibos 14");

    // Esc durante a espera cancela: a grade fica a de antes e a janela, aberta.
    janela.txtAte->setDate({2024, 2, 1});
    // Esc drops the pending calculation without closing the window; waiting twice the pause shows
    // that no late run replaces the 31/05 grid.
    QTest::keyClick(&janela, Qt::Key_Escape);
    EXPECT_FALSE(janela.calculando());
    EXPECT_TRUE(janela.isVisible());
    QTest::qWait(2 * query::Abertos::kPausaDigitacaoMs);
    EXPECT_EQ(mostrada(), "Vasilhames em aberto em 31/05/2024, por vasilhame");

    // Enter confirma a data na hora, sem esperar a pausa.
    QTest::keyClick(janela.txtAte, Qt::Key_Return);
    // Enter on the date starts the calculation for 01/02/2024 right away.
    EXPECT_TRUE(janela.calculando());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.calculando(); }, 30000));
    EXPECT_EQ(mostrada(), "Vasilhames em aberto em 01/02/2024, por vasilhame");
}

// Adds a private cupsd whose default queue, laser, delivers to a local listener, and a registered
// ClassAtualizacoes rooted in the test folder.
class JanelaAbertos : public AbertosSaidas {
protected:
    void SetUp() override
    {
        AbertosSaidas::SetUp();
        // The queue is created on the listener's port, which exists because escuta is declared,
        // and so built, before servidor.
        servidor = std::make_unique<ServidorCups>("laser", escuta.porta());
        ASSERT_TRUE(servidor->pronto()) << servidor->erro.toStdString();
        QProcess::execute("lpadmin", {"-h", servidor->socket(), "-d", "laser"});
        registro.Registrar();
    }
    void TearDown() override
    {
        // The print server is stopped before the base class tears down.
        servidor.reset();
        AbertosSaidas::TearDown();
    }

    Escuta escuta;
    std::unique_ptr<ServidorCups> servidor;
    updates::ClassAtualizacoes registro{updates::pastasDoSistema(pasta.path()), {}, caminho("zelta-vasilhames")};
    reports::EstadoImpressao estado;
};

TEST_F(JanelaAbertos, ImprimirEExportarPelasTeclas)
{
    // atualizacoes is set before the window is shown; impressao stays null until the Enter check
    // is done.
    query::Abertos janela(sessao, nullptr);
    janela.atualizacoes = &registro;
    janela.txtAte->setDate({2024, 5, 31});
    janela.show();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    // Enter na data não aperta "&Imprimir" (ainda sem o estado da impressão,
    // um clique não abriria o diálogo).
    QSignalSpy cliques(janela.cmdImprimir, &QPushButton::clicked);
    // Enter in the date field must not emit the print button's clicked signal.
    QTest::keyClick(janela.txtAte, Qt::Key_Return);
    EXPECT_EQ(cliques.count(), 0);
    janela.impressao = &estado;
    // Saves a screenshot of the window to the temporary folder.
    janela.grab().save(QDir::temp().filePath("zelta-abertos.png"));

    bool imprimiu = false;
    // When the print dialog opens, the hook picks the second orientation option and presses Print
    // with the space bar.
    quandoAbrir<reports::frm_Ope_Impressao>([&](reports::frm_Ope_Impressao *d) {
        QTest::keyClick(d->OptOrientacao2, Qt::Key_Space);
        QTest::keyClick(d->botImprimir, Qt::Key_Space);
        imprimiu = true;
    });
    QTest::keyClick(janela.txtAte, Qt::Key_I, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return imprimiu; }, 30000));
    const QByteArray bytes = escuta.recebido(30000);
    ASSERT_TRUE(bytes.startsWith("%PDF-"));
    QFile trabalho(caminho("trabalho.pdf"));
    ASSERT_TRUE(trabalho.open(QIODevice::WriteOnly));
    trabalho.write(bytes);
    trabalho.close();
    const QString texto = textoPdf(trabalho.fileName());
    EXPECT_TRUE(texto.contains("Vasilhames em Aberto [Vasilhames em aberto em 31/05/2024, por vasilhame]"))
        << texto.toStdString();
    EXPECT_GE(linhaCom(texto, R"(^\s*GAR600\s.*\s12\s+3\s+15/03/2024\s)"), 0) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Total em aberto nos recibos 14"));

    // A exportação da visão por funcionário, numa página.
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    // Alt+F switches to the by-employee view.
    QTest::keyClick(janela.txtAte, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela.optFuncionario->isChecked(); }, 5000));
    bool exportou = false;
    // In the export window, Alt+H picks HTML, the save dialog is accepted as it stands, and the
    // question about opening the page is answered No before OK is clicked.
    quandoAbrir<exportacao::ExportarExcelHtml>([&](exportacao::ExportarExcelHtml *j) {
        EXPECT_EQ(j->windowTitle(), janela.windowTitle());
        QTest::keyClick(j, Qt::Key_H, Qt::AltModifier);
        quandoAbrir<QFileDialog>([](QFileDialog *salvar) { static_cast<QDialog *>(salvar)->accept(); });
        mensagens.respostas = {msg::vbNo};  // não abrir a página
        j->Botao_Ok->click();
        exportou = true;
    });
    // Alt+X from the grid opens the export window; the page is written to the folder's Html
    // subfolder, named after the report title.
    QTest::keyClick(janela.Grid, Qt::Key_X, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return exportou; }, 30000));
    const QString html = pagina(caminho("Html/Vasilhames em Aberto.htm"));
    EXPECT_TRUE(html.contains("Vasilhames em Aberto [Vasilhames em aberto em 31/05/2024, por funcionário]"));
    EXPECT_TRUE(html.contains(">JOAO<") && html.contains(">MARIA<"));
    EXPECT_TRUE(html.contains("Recibos em aberto 4\r\n</TR>"));
}
