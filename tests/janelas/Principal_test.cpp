#include "Auxiliar.h"

#include "app/janelas/Principal.h"
#include "containers/janelas/Senha.h"
#include "sessao/Sessao.h"
#include "ui/Temas.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

class JanelaPrincipal : public NaPastaDoTeste {
protected:
    void SetUp() override
    {
        NaPastaDoTeste::SetUp();
        criarDemo(pasta.path());
        ui::TemaAplicado = 0;  // cada janela começa sem tema, como na partida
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
    app::Principal janela(sessao);
    EXPECT_TRUE(janela.lblVersao->text().startsWith("Controle de Vasilhames v10.01.001   -  "));
    EXPECT_EQ(sessao.operador.Tema, 2902);  // sem Dlls/Office2013.dll na pasta
    EXPECT_EQ(janela.lblVendedor->text(), "#");
    digitarSenhaQuandoAbrir("2222");
    janela.abrirSenha();
    EXPECT_EQ(sessao.operador.Codigo, 2);
    EXPECT_EQ(janela.lblVendedor->text(), "MARIA");
    EXPECT_TRUE(mensagens.mostradas.empty());
    // A tabela própria foi criada na partida.
    EXPECT_TRUE(sessao.bancoLocal.tableDef("Tabela_Vasilhames").has_value());
    janela.show();
    janela.grab().save(QDir::temp().filePath("zelta-principal.png"));
    janela.close();
}

TEST_F(JanelaPrincipal, SenhaErradaFicaSelecionadaECancelarEncerra)
{
    app::Principal janela(sessao);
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
    EXPECT_EQ(sessao.operador.Codigo, 0);
}

TEST_F(JanelaPrincipal, FecharComListaVaziaNaoPergunta)
{
    auto *janela = new app::Principal(sessao);
    janela->show();
    janela->close();
    EXPECT_TRUE(mensagens.mostradas.empty());
    EXPECT_FALSE(sessao.bancoLocal.aberto());
    delete janela;
}

namespace {
// Fecha (com o botão pedido) o próximo diálogo modal que abrir.
void responderDialogo(std::function<void(QDialog *)> acao)
{
    QTimer::singleShot(50, [acao] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            acao(d);
    });
}

void incluirLinha(app::Principal &j, const QString &codigo, int quantidade)
{
    j.txtCodigo->setFocus();
    QTest::keyClicks(j.txtCodigo, codigo);
    QTest::keyClick(j.txtCodigo, Qt::Key_Return);
    j.txtQuantidade->setValue(quantidade);
    QTest::mouseClick(j.botIncluir, Qt::LeftButton);
}
}  // namespace

TEST_F(JanelaPrincipal, EntradaDevolucaoEGuardaDosComandos)
{
    app::Principal janela(sessao);
    digitarSenhaQuandoAbrir("2222");
    janela.abrirSenha();
    incluirLinha(janela, "ENG600", 3);
    incluirLinha(janela, "GAL20", 2);
    incluirLinha(janela, "eng600", 1);
    incluirLinha(janela, "0001", 5);  // não é vasilhame
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("O código informado não pertence a um vasilhame!"));
    ASSERT_EQ(janela.Grid->model()->rowCount(), 2);
    EXPECT_EQ(janela.Grid->model()->index(0, 2).data().toString(), "4");
    EXPECT_TRUE(janela.botGravar->isEnabled());
    // Com linhas pendentes a devolução é recusada.
    janela.Executar_Comando(169);
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Operação inválida. Entrada de Vasilhames em curso."));
    // Remove GAL20 e grava com F5.
    janela.Grid->setCurrentIndex(janela.Grid->model()->index(1, 0));
    QTest::keyClick(janela.Grid, Qt::Key_Delete);
    ASSERT_EQ(janela.Grid->model()->rowCount(), 1);
    QString numeroMostrado;
    responderDialogo([&](QDialog *d) {
        for (auto *l : d->findChildren<QLabel *>())
            if (l->text() != QStringLiteral("Número do Recibo"))
                numeroMostrado = l->text();
        d->accept();
    });
    QTest::keyClick(janela.txtCodigo, Qt::Key_F5);
    EXPECT_EQ(numeroMostrado, "1");
    EXPECT_FALSE(janela.botGravar->isEnabled());
    EXPECT_EQ(janela.Grid->model()->rowCount(), 0);

    // Devolução do recibo 1 pelo menu.
    responderDialogo([](QDialog *d) {
        auto *numero = d->findChild<QLineEdit *>();
        QTest::keyClicks(numero, "1");
        QTest::keyClick(numero, Qt::Key_Return);
    });
    janela.Executar_Comando(169);
    EXPECT_TRUE(janela.ModoDevolucao);
    EXPECT_EQ(janela.botGravar->text(), "&Devolver (F5)");
    EXPECT_EQ(janela.lblSituacao->text(), QStringLiteral("Devolução de Vasilhames"));
    EXPECT_FALSE(janela.txtCodigo->isEnabled());
    janela.gravar();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Devolução concluída com sucesso."));
    EXPECT_FALSE(janela.ModoDevolucao);
    EXPECT_EQ(janela.lblSituacao->text(), "Entrada de Vasilhames");
    EXPECT_EQ(sessao.bancoLocal.OpenRecordset("SELECT COUNT(*) FROM TABELA_MOV WHERE Tipo = 7", jet::dbOpenSnapshot).Fields(0).toInt(), 1);
}

TEST_F(JanelaPrincipal, ReimpressaoCanceladaGuardaONumero)
{
    app::Principal janela(sessao);
    responderDialogo([](QDialog *d) {
        QTest::keyClicks(d->findChild<QLineEdit *>(), "4242");
        QTest::keyClick(d, Qt::Key_Escape);
    });
    janela.Executar_Comando(74);
    QString texto;
    responderDialogo([&](QDialog *d) {
        texto = d->findChild<QLineEdit *>()->text();
        QTest::keyClick(d->findChild<QLineEdit *>(), Qt::Key_Return);  // 4242 não existe
        d->reject();
    });
    janela.Executar_Comando(74);
    EXPECT_EQ(texto, "4242");
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Recibo não encontrado!"));
}
