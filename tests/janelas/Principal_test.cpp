#include "Auxiliar.h"

#include "app/Globais.h"
#include "app/Inicializacao.h"
#include "app/janelas/Principal.h"
#include "config/configBASE.h"
#include "containers/janelas/Senha.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class JanelaPrincipal : public ComMensagens {
protected:
    QString anterior;
    void SetUp() override
    {
        ComMensagens::SetUp();
        anterior = QDir::currentPath();
        criarDemo(pasta.path());
        QDir::setCurrent(pasta.path());
        app::FuncionarioAtual = {};
    }
    void TearDown() override
    {
        configBASE::liberar();
        app::fecharBancos();
        QDir::setCurrent(anterior);
        ComMensagens::TearDown();
    }
    // Responde ao diálogo de senha quando ele abrir.
    void digitarSenhaQuandoAbrir(const QString &senha)
    {
        QTimer::singleShot(50, [senha] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<containers::Senha *>(w); d && d->isVisible()) {
                    auto *texto = d->findChild<QLineEdit *>();
                    QTest::keyClicks(texto, senha);
                    QTest::keyClick(texto, Qt::Key_Return);
                }
        });
    }
};

TEST_F(JanelaPrincipal, PartidaMostraVersaoEOperadorEntra)
{
    app::Principal janela;
    EXPECT_TRUE(janela.lblVersao->text().startsWith("Controle de Vasilhames v10.01.001   -  "));
    EXPECT_EQ(app::FuncionarioAtual.Tema, 2902);  // sem Dlls/Office2013.dll na pasta
    EXPECT_EQ(janela.lblVendedor->text(), "#");
    digitarSenhaQuandoAbrir("2222");
    janela.abrirSenha();
    EXPECT_EQ(app::FuncionarioAtual.Codigo, 2);
    EXPECT_EQ(janela.lblVendedor->text(), "MARIA");
    EXPECT_TRUE(mensagens.mostradas.empty());
    // A tabela própria foi criada na partida.
    EXPECT_TRUE(app::BancoLocal.tableDef("Tabela_Vasilhames").has_value());
    janela.show();
    janela.grab().save(QDir::temp().filePath("zelta-principal.png"));
    janela.close();
}

TEST_F(JanelaPrincipal, SenhaErradaFicaSelecionadaECancelarEncerra)
{
    app::Principal janela;
    QTimer::singleShot(50, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<containers::Senha *>(w); d && d->isVisible()) {
                auto *texto = d->findChild<QLineEdit *>();
                QPushButton *ok = nullptr;
                for (auto *b : d->findChildren<QPushButton *>())
                    if (b->text() == "&Ok")
                        ok = b;
                EXPECT_FALSE(ok->isEnabled());
                QTest::keyClicks(texto, "   ");
                EXPECT_FALSE(ok->isEnabled());
                texto->clear();
                QTest::keyClicks(texto, "9191");
                EXPECT_TRUE(ok->isEnabled());
                QTest::keyClick(texto, Qt::Key_Return);
                EXPECT_EQ(ultimaMensagem(), "Senha inválida!");
                EXPECT_EQ(mensagens.mostradas.back().estilo, msg::vbInformation);
                EXPECT_EQ(texto->selectedText(), "9191");
                EXPECT_TRUE(d->isVisible());
                QTest::keyClick(d, Qt::Key_Escape);
            }
    });
    EXPECT_THROW(janela.abrirSenha(), ProgramaEncerrado);
    EXPECT_EQ(app::FuncionarioAtual.Codigo, 0);
}

TEST_F(JanelaPrincipal, FecharComListaVaziaNaoPergunta)
{
    auto *janela = new app::Principal;
    janela->show();
    janela->close();
    EXPECT_TRUE(mensagens.mostradas.empty());
    EXPECT_FALSE(app::BancoLocal.aberto());
    delete janela;
}
