// Os seletores de produtos na plataforma offscreen, com teclas de verdade:
// F3 e F4 no campo de código da principal e nas caixas da consulta.
#include "Auxiliar.h"

#include "app/janelas/Principal.h"
#include "config/configINI.h"
#include "pickers/janelas/SeletorCodigo.h"
#include "pickers/janelas/SeletorDescricao.h"
#include "pickers/janelas/Seletores.h"
#include "query/janelas/Consulta.h"
#include "sessao/Sessao.h"
#include "ui/janelas/Estilo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

class Seletores : public NaPastaDoTeste {
protected:
    void SetUp() override
    {
        NaPastaDoTeste::SetUp();
        criarDemo(pasta.path());
    }
    // Roda o que fazer quando o seletor estiver à mostra.
    template <typename Janela, typename F>
    void quandoAbrir(F fazer)
    {
        QTimer::singleShot(100, [fazer] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *j = qobject_cast<Janela *>(w); j && j->isVisible()) {
                    fazer(*j);
                    return;
                }
            ADD_FAILURE() << "o seletor não abriu";
        });
    }
    QString codigoAtual(pickers::JanelaSeletor &j) { return j.lista().codigo(j.linhaAtual()); }
};

TEST_F(Seletores, F3PosicionaEnterDevolveEAPrincipalValida)
{
    app::Principal janela(sessao);

    quandoAbrir<pickers::SeletorCodigo>([this](pickers::SeletorCodigo &s) {
        QTest::keyClicks(s.TextoPesquisa, "GAR");
        EXPECT_EQ(codigoAtual(s), "GAR1L");
        QTest::keyClick(s.TextoPesquisa, Qt::Key_6);  // GAR6
        EXPECT_EQ(codigoAtual(s), "GAR600");
        s.grab().save(QDir::temp().filePath("zelta-seletor-codigo.png"));
        QTest::keyClick(s.TextoPesquisa, Qt::Key_Return);  // vai para a grade
        QTest::keyClick(s.Lista, Qt::Key_Return);
    });
    janela.txtCodigo->setFocus();
    QTest::keyClick(janela.txtCodigo, Qt::Key_F3);
    EXPECT_EQ(janela.txtCodigo->text(), "GAR600");
    EXPECT_TRUE(janela.txtDescricao->toPlainText().startsWith("GARRAFA DE VIDRO"));
    EXPECT_TRUE(mensagens.mostradas.empty());

    // Esc não devolve nada; a janela é a mesma (carregada uma vez).
    auto *seletor = janela.findChild<pickers::SeletorCodigo *>();
    ASSERT_NE(seletor, nullptr);
    janela.txtCodigo->clear();
    janela.txtCodigo->setFocus();
    quandoAbrir<pickers::SeletorCodigo>([seletor](pickers::SeletorCodigo &s) {
        EXPECT_EQ(&s, seletor);
        QTest::keyClicks(s.TextoPesquisa, "P1");
        QTest::keyClick(s.TextoPesquisa, Qt::Key_Escape);
    });
    QTest::keyClick(janela.txtCodigo, Qt::Key_F3);
    EXPECT_EQ(janela.txtCodigo->text(), "");
    EXPECT_EQ(seletor->CodigoEscolhido, QString(40, ' '));
}

TEST_F(Seletores, AlgarismoNaGradeFornecedorECodigoNoFornecedor)
{
    app::Principal janela(sessao);  // a partida define a camada de dados
    auto &s = pickers::Seletores::de(&janela, sessao).porCodigo();
    bool conferiu = false;
    quandoAbrir<pickers::SeletorCodigo>([&](pickers::SeletorCodigo &j) {
        j.Lista->setFocus();
        QTest::keyClick(j.Lista, Qt::Key_5);
        EXPECT_EQ(j.TextoPesquisa->text(), "5");
        EXPECT_FALSE(j.TextoPesquisa->hasSelectedText());
        // HEINEKEN BRASIL (2) não é fornecedor principal de vasilhame nenhum,
        // mas tem um código para GAR1L em TABELA_PROFOR.
        const int heineken = j.TxFornecedor->findData(2);
        ASSERT_GT(heineken, 0);
        j.TxFornecedor->setCurrentIndex(heineken);
        QTest::keyClick(j.TxFornecedor, Qt::Key_Return);
        QStringList lista;
        for (long i = 0; i < j.lista().linhas(); ++i)
            lista << j.lista().codigo(i);
        EXPECT_EQ(lista, QStringList({"GAR1L"}));
        j.TxFornecedor->setCurrentIndex(0);
        QTest::keyClick(j.TxFornecedor, Qt::Key_Return);
        // "Código no Fornecedor Principal": busca e mostra o código do fornecedor.
        j.QualCodigo->setCurrentIndex(1);
        QTest::keyClick(j.QualCodigo, Qt::Key_Return);
        EXPECT_FALSE(j.Lista->isColumnHidden(1));
        EXPECT_TRUE(j.Lista->isColumnHidden(0));
        j.TextoPesquisa->setFocus();
        j.TextoPesquisa->clear();
        QTest::keyClicks(j.TextoPesquisa, "F1-GAR6");
        EXPECT_EQ(j.lista().texto(j.linhaAtual(), 1), "F1-GAR600");
        // "Todos Códigos dos Fornecedores": GAR1L pelo código dele e pelo de TABELA_PROFOR.
        j.QualCodigo->setCurrentIndex(2);
        QTest::keyClick(j.QualCodigo, Qt::Key_Return);
        QStringList codigosGar1l;
        for (long i = 0; i < j.lista().linhas(); ++i)
            if (j.lista().codigo(i) == "GAR1L")
                codigosGar1l << j.lista().texto(i, 1);
        EXPECT_EQ(codigosGar1l, QStringList({"ALT-GAR1L", "F1-GAR1L"}));
        j.TextoPesquisa->clear();
        QTest::keyClicks(j.TextoPesquisa, "ALT-GAR");
        EXPECT_EQ(j.lista().codigo(j.linhaAtual()), "GAR1L");
        QTest::keyClick(j.Lista, Qt::Key_Return);  // devolve o código do produto, nunca o do fornecedor
        conferiu = true;
    });
    EXPECT_EQ(s.escolher(), "GAR1L");
    EXPECT_TRUE(conferiu);
    EXPECT_EQ(sessao.configuracaoIni().OPER_F4QualCodigo, 2);
    EXPECT_TRUE(mensagens.mostradas.empty()) << ultimaMensagem().toStdString();
}

TEST_F(Seletores, F4ComConsultaCompletaNaConsultaDeOperacoes)
{
    app::Principal janela(sessao);
    quandoAbrir<pickers::SeletorDescricao>([](pickers::SeletorDescricao &s) {
        QTest::keyClicks(s.TextoPesquisa, "gal");  // posiciona sem consultar
        EXPECT_EQ(s.lista().codigo(s.linhaAtual()), "GAL20");
        s.chkConsultaRapida->click();
        s.TextoPesquisa->clear();
        QTest::keyClicks(s.TextoPesquisa, "xope");
        EXPECT_TRUE(s.consultando());  // espera a pausa, sem congelar
        for (int i = 0; i < 100 && s.consultando(); ++i)
            QTest::qWait(20);
        QStringList achados;
        for (long i = 0; i < s.lista().linhas(); ++i)
            achados << s.lista().codigo(i);
        EXPECT_EQ(achados, QStringList({"BAR30", "BAR50", "CXT40"}));
        s.grab().save(QDir::temp().filePath("zelta-seletor-descricao.png"));
        s.Lista->setFocus();
        QTest::keyClick(s.Lista, Qt::Key_Down);
        QTest::keyClick(s.Lista, Qt::Key_Return);
    });
    query::Consulta consulta(sessao, &janela);
    consulta.show();
    consulta.TxCodIni->setFocus();
    QTest::keyClick(consulta.TxCodIni, Qt::Key_F4);
    EXPECT_EQ(consulta.TxCodIni->text(), "BAR50");
    // Os seletores são os da principal, os mesmos do campo de código dela.
    EXPECT_EQ(janela.findChildren<pickers::SeletorDescricao *>().size(), 1);
    EXPECT_TRUE(mensagens.mostradas.empty()) << ultimaMensagem().toStdString();
}

TEST_F(Seletores, CadaAberturaTemOTamanhoQueTinha)
{
    app::Principal janela(sessao);
    configINI &ini = sessao.configuracaoIni();
    ini.OPER_F4Largura = 9600;  // 640 x 480 pixels a 96 dpi
    ini.OPER_F4Altura = 7200;
    ini.SalvarF4();
    for (bool porDescricao : {false, true}) {
        SCOPED_TRACE(porDescricao ? "F4" : "F3");
        auto &seletores = pickers::Seletores::de(&janela, sessao);
        QList<QSize> tamanhos;
        for (int vez = 0; vez < 3; ++vez) {
            quandoAbrir<pickers::JanelaSeletor>([&](pickers::JanelaSeletor &j) {
                tamanhos << j.size();
                // O operador aumenta a janela na segunda vez: a terceira abre assim.
                if (vez == 1)
                    j.resize(j.width() + 37, j.height() + 23);
                QTest::keyClick(j.TextoPesquisa, Qt::Key_Escape);
            });
            seletores.escolher(porDescricao);
        }
        const QSize guardado(ui::twips(9600), ui::twips(7200));
        EXPECT_EQ(tamanhos, (QList<QSize>{guardado, guardado, guardado + QSize(37, 23)}));
        ini.OPER_F4Largura = 9600;
        ini.OPER_F4Altura = 7200;
    }
}

TEST_F(Seletores, LegendaPadraoMostraUmaLinhaEAltMaisMenosNaoVaoParaAPesquisa)
{
    // As observações na legenda (MostrarObsF3F4) e uma observação no GAR600.
    sqlNaPasta(pasta.path(), "DELETE FROM Tabela_Habilita WHERE Codigo = 9012 AND Funcionario = 0");
    sqlNaPasta(pasta.path(), "INSERT INTO Tabela_Habilita (Codigo, Funcionario, Habilitado) VALUES (9012, 0, TRUE)");
    sqlNaPasta(pasta.path(), "UPDATE TABELA_PRO SET Observacoes = 'Garrafa retornável' WHERE Codigo = 'GAR600'");
    app::Principal janela(sessao);
    EXPECT_EQ(sessao.configuracaoIni().OPER_F4LegendaAltura, 870);  // o padrão
    bool conferiu = false;
    quandoAbrir<pickers::SeletorCodigo>([&](pickers::SeletorCodigo &j) {
        QTest::keyClicks(j.TextoPesquisa, "GAR6");
        ASSERT_TRUE(j.txtObservacoes->isVisible());
        EXPECT_EQ(j.txtObservacoes->toPlainText(), "Garrafa retornável");
        // Uma linha inteira cabe na caixa, na fonte que ela usa.
        const int margens = 2 * static_cast<int>(j.txtObservacoes->document()->documentMargin());
        EXPECT_GE(j.txtObservacoes->viewport()->height(), j.txtObservacoes->fontMetrics().lineSpacing() + margens);

        // Alt com + e - do teclado numérico, com o foco na pesquisa: a legenda muda e a pesquisa não.
        const int antes = j.txtObservacoes->parentWidget()->height();
        QTest::keyClick(j.TextoPesquisa, Qt::Key_Plus, Qt::AltModifier | Qt::KeypadModifier);
        EXPECT_EQ(j.TextoPesquisa->text(), "GAR6");
        EXPECT_EQ(j.txtObservacoes->parentWidget()->height(), antes + ui::twips(240));
        QTest::keyClick(j.TextoPesquisa, Qt::Key_Minus, Qt::AltModifier | Qt::KeypadModifier);
        EXPECT_EQ(j.TextoPesquisa->text(), "GAR6");
        EXPECT_EQ(j.txtObservacoes->parentWidget()->height(), antes);
        // Menos no mínimo não some com a linha.
        QTest::keyClick(j.TextoPesquisa, Qt::Key_Minus, Qt::AltModifier | Qt::KeypadModifier);
        EXPECT_EQ(j.txtObservacoes->parentWidget()->height(), antes);
        conferiu = true;
        QTest::keyClick(j.TextoPesquisa, Qt::Key_Escape);
    });
    pickers::Seletores::de(&janela, sessao).escolher(false);
    EXPECT_TRUE(conferiu);
    EXPECT_TRUE(mensagens.mostradas.empty()) << ultimaMensagem().toStdString();
}
