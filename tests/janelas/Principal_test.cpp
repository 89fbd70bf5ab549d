/*
 * Tests of the main window, covering password start-up, container entry and return, command
 * guards, menu items limited by role and the guard against escaping errors. JanelaPrincipal builds
 * the demo data in the test folder and clears the theme before each test. Dialogs opened by the
 * window are modal, so the answers are scheduled with QTimer::singleShot before the call that
 * opens them. The timers then fire inside the dialog's own event loop. JanelaNaTela shows and
 * activates the window so that keystrokes reach whichever control has focus, as in real use.
 */
#include "Auxiliar.h"

#include "app/janelas/Principal.h"
#include "config/ConfiguracoesPrograma.h"
#include "containers/janelas/Senha.h"
#include "query/janelas/Abertos.h"
#include "sessao/Sessao.h"
#include "ui/Temas.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

class JanelaPrincipal : public NaPastaDoTeste {
protected:
    void SetUp() override
    {
        NaPastaDoTeste::SetUp();
        // Runs after the base SetUp because it needs the test folder the base creates.
        criarDemo(pasta.path());
        ui::TemaAplicado = 0;  // cada janela começa sem tema, como na partida
    }
    // Responde ao diálogo de senha quando ele abrir.
    void digitarSenhaQuandoAbrir(const QString &senha)
    {
        // Scheduled before abrirSenha, since the 50 ms timer can only fire inside the modal loop
        // that call starts. Only a visible Senha dialog receives the typing; if none is open,
        // nothing happens.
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
    // "2222" is expected to log in operator 2, shown as MARIA.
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
    // Ok must stay disabled for an empty entry and for an entry of only spaces, and become enabled
    // once real characters are typed.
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
                // The wrong password stays selected, so whatever is typed next replaces it.
                EXPECT_EQ(texto->selectedText(), "9191");
                EXPECT_TRUE(d->isVisible());
                // Esc cancels the dialog, and abrirSenha then throws ProgramaEncerrado instead of
                // returning.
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
    // Closing with no pending lines asks nothing and closes the local database.
    EXPECT_FALSE(sessao.bancoLocal.aberto());
    delete janela;
}

namespace {
// Fecha (com o botão pedido) o próximo diálogo modal que abrir.
void responderDialogo(std::function<void(QDialog *)> acao)
{
    // The dialog is looked up when the timer fires. If no modal dialog is active by then, acao is
    // silently skipped and the calling test sees its captured values unchanged.
    QTimer::singleShot(50, [acao] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            acao(d);
    });
}

void incluirLinha(app::Principal &j, const QString &codigo, int quantidade)
{
    // Return in the code field validates the code before the quantity is set and Incluir is
    // clicked.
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
    // The lowercase code merges into the ENG600 row, so row 0 shows 3 + 1 = 4 and the grid keeps 2
    // rows.
    incluirLinha(janela, "eng600", 1);
    // The rejected code adds no row, which is why the grid still has 2 rows below.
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
    // Every label other than the caption is taken as the receipt number, which is 1 for the first
    // receipt in a fresh database.
    responderDialogo([&](QDialog *d) {
        for (auto *l : d->findChildren<QLabel *>())
            if (l->text() != QStringLiteral("Número do Recibo"))
                numeroMostrado = l->text();
        d->accept();
    });
    // F5 pressed in the code field saves the receipt, then clears the grid and disables saving.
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
    // Saving in return mode finishes the return and switches the window back to entry mode.
    janela.gravar();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Devolução concluída com sucesso."));
    EXPECT_FALSE(janela.ModoDevolucao);
    EXPECT_EQ(janela.lblSituacao->text(), "Entrada de Vasilhames");
    // Exactly one movement with that Tipo must exist after the return.
    EXPECT_EQ(sessao.bancoLocal.OpenRecordset("SELECT COUNT(*) FROM TABELA_MOV WHERE Tipo = 7", jet::dbOpenSnapshot).Fields(0).toInt(), 1);
}

TEST_F(JanelaPrincipal, ReimpressaoCanceladaGuardaONumero)
{
    app::Principal janela(sessao);
    // The first call types 4242 and cancels. The second call then checks that the field comes back
    // filled with 4242.
    responderDialogo([](QDialog *d) {
        QTest::keyClicks(d->findChild<QLineEdit *>(), "4242");
        QTest::keyClick(d, Qt::Key_Escape);
    });
    janela.Executar_Comando(74);
    QString texto;
    responderDialogo([&](QDialog *d) {
        texto = d->findChild<QLineEdit *>()->text();
        // Return with a receipt that does not exist reports "Recibo não encontrado!". The reject
        // afterwards closes the dialog if it is still open.
        QTest::keyClick(d->findChild<QLineEdit *>(), Qt::Key_Return);  // 4242 não existe
        d->reject();
    });
    janela.Executar_Comando(74);
    EXPECT_EQ(texto, "4242");
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Recibo não encontrado!"));
}

// A janela na tela, ativa e com MARIA na operação: as teclas vão, como no
// uso real, ao controle que tem o foco.
class JanelaNaTela : public JanelaPrincipal {
protected:
    void SetUp() override
    {
        JanelaPrincipal::SetUp();
        // The operator is set directly, which skips the password dialog.
        sessao.operador = {2, "MARIA", 0};
        janela = std::make_unique<app::Principal>(sessao);
        janela->show();
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        // Waits until the code field owns focus, because every helper below sends its keys to the
        // focused widget.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == janela->txtCodigo; }));
    }
    void TearDown() override
    {
        // Destroys the window before the base teardown runs.
        janela.reset();
        JanelaPrincipal::TearDown();
    }
    static QWidget *foco() { return QApplication::focusWidget(); }
    static void digitar(const QString &texto) { QTest::keyClicks(foco(), texto); }
    static void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(foco(), k, m); }
    // Row count of the main grid, used to check whether an inclusion happened.
    int linhas() const { return janela->Grid->model()->rowCount(); }
    std::unique_ptr<app::Principal> janela;
};

TEST_F(JanelaNaTela, CodigoTrocadoDepoisDoEnterEValidadoEmTodaViaDeInclusao)
{
    struct Via {
        const char *nome;
        std::function<void(app::Principal &)> incluir;
    };
    // Four ways to include a line. Each one must reject the replaced code and leave the window as
    // it was.
    const Via vias[] = {
        {"Alt+I", [](app::Principal &) { tecla(Qt::Key_I, Qt::AltModifier); }},
        {"clique em Incluir", [](app::Principal &j) { QTest::mouseClick(j.botIncluir, Qt::LeftButton); }},
        {"Enter", [](app::Principal &) { tecla(Qt::Key_Return); }},
        {"Tab para sair do campo", [](app::Principal &) { tecla(Qt::Key_Tab); }},
    };
    for (const Via &via : vias) {
        SCOPED_TRACE(via.nome);
        // Cleared on every pass so the wait below stops on this pass's message, not an earlier
        // one.
        mensagens.mostradas.clear();
        digitar("GAR600");
        // Return moves focus to the quantity and fills in the GAR600 description.
        tecla(Qt::Key_Return);
        ASSERT_EQ(foco(), janela->txtQuantidade);
        EXPECT_FALSE(janela->txtDescricao->toPlainText().isEmpty());
        digitar("3");
        // De volta ao código, outro produto (uma cerveja, não um vasilhame).
        QTest::mouseClick(janela->txtCodigo, Qt::LeftButton);
        tecla(Qt::Key_A, Qt::ControlModifier);
        // Editing the code after Enter must clear the description that had been filled in for
        // GAR600.
        digitar("0001");
        EXPECT_TRUE(janela->txtDescricao->toPlainText().isEmpty()) << "a descrição do GAR600 ficou";
        EXPECT_TRUE(janela->botIncluir->isEnabled());
        via.incluir(*janela);
        // Waits, because some ways, such as the Alt shortcut, act a moment later instead of at
        // once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !mensagens.mostradas.empty(); }));
        EXPECT_EQ(ultimaMensagem(), QStringLiteral("O código informado não pertence a um vasilhame!"));
        EXPECT_EQ(linhas(), 0);
        EXPECT_TRUE(janela->Itens.vazia());
        EXPECT_TRUE(janela->txtCodigo->text().isEmpty());
        EXPECT_TRUE(janela->txtDescricao->toPlainText().isEmpty());
        EXPECT_FALSE(janela->botGravar->isEnabled());
        EXPECT_EQ(foco(), janela->txtCodigo);
    }
    // Sem Enter, "Incluir" valida e a linha leva a descrição do próprio código.
    mensagens.mostradas.clear();
    // The code is never confirmed with Enter here; the click and Ctrl+A replace the quantity with
    // 2.
    digitar("GAR600");
    QTest::mouseClick(janela->txtQuantidade, Qt::LeftButton);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar("2");
    tecla(Qt::Key_I, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return linhas() == 1; }));
    EXPECT_TRUE(mensagens.mostradas.empty());
    EXPECT_EQ(janela->Grid->model()->index(0, 0).data().toString(), "GAR600");
    EXPECT_EQ(janela->Grid->model()->index(0, 1).data().toString(),
              containers::fDescricaoVasilhame(sessao.camada(), "GAR600"));
    EXPECT_EQ(janela->Grid->model()->index(0, 2).data().toString(), "2");
}

TEST_F(JanelaNaTela, SoComTecladoEnterApertaOBotaoComFoco)
{
    digitar("ENG600");
    // The keyboard-only path goes code, Return, quantity, Return, Incluir; after the inclusion,
    // focus returns to the code field.
    tecla(Qt::Key_Return);
    digitar("4");
    tecla(Qt::Key_Return);
    ASSERT_EQ(foco(), janela->botIncluir);
    tecla(Qt::Key_Return);
    ASSERT_EQ(linhas(), 1);
    ASSERT_EQ(foco(), janela->txtCodigo);
    // Código em branco: Enter leva a "Gravar", e Enter grava.
    tecla(Qt::Key_Return);
    ASSERT_EQ(foco(), janela->botGravar);
    QString numero;
    responderDialogo([&](QDialog *d) {
        for (auto *l : d->findChildren<QLabel *>())
            if (l->text() != QStringLiteral("Número do Recibo"))
                numero = l->text();
        // O "Ok" do recibo também se aperta com Enter.
        EXPECT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }));
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr, d);
        // The key is sent to the focused widget, so this passes only if the dialog's Ok holds
        // focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(d->isVisible());
        // Runs whether or not Return worked, so a failure cannot leave the modal dialog open and
        // block the test.
        d->reject();  // se o Enter falhou, o teste segue
    });
    tecla(Qt::Key_Return);
    EXPECT_EQ(numero, "1");
    EXPECT_EQ(linhas(), 0);
    // Receipt 1 holds the single ENG600 line, so its quantities add up to 4.
    EXPECT_EQ(sessao.bancoLocal.OpenRecordset("SELECT SUM(Quantidade) FROM Tabela_Vasilhames WHERE Codigo = 1", jet::dbOpenSnapshot)
                  .Fields(0)
                  .toInt(),
              4);
}

TEST_F(JanelaNaTela, BotaoComFocoMostraAMarcaDeFoco)
{
    digitar("ENG600");
    tecla(Qt::Key_Return);
    digitar("1");
    // The image is taken before focus moves to the button, so the comparison below shows only the
    // focus mark.
    const QImage semFoco = janela->botIncluir->grab().toImage();
    tecla(Qt::Key_Return);  // o programa leva o foco a "Incluir"
    ASSERT_EQ(foco(), janela->botIncluir);
    EXPECT_NE(janela->botIncluir->grab().toImage(), semFoco);
}

TEST_F(JanelaPrincipal, EscFechaOsDialogosComoCancelar)
{
    app::Principal janela(sessao);
    // Senha: Esc no campo da senha encerra o programa, como "Cancelar".
    responderDialogo([](QDialog *d) {
        EXPECT_TRUE(qobject_cast<containers::Senha *>(d));
        QTest::keyClicks(QApplication::focusWidget(), "12");
        // Esc pressed in the password field has to behave like Cancel and end the program.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        if (d->isVisible()) {
            ADD_FAILURE() << "Esc não fechou a senha";
            d->reject();
        }
    });
    EXPECT_THROW(janela.abrirSenha(), ProgramaEncerrado);
    EXPECT_EQ(sessao.operador.Codigo, 0);

    // Número do recibo: Esc no campo do número cancela.
    bool fechou = false;
    responderDialogo([&](QDialog *d) {
        QTest::keyClicks(QApplication::focusWidget(), "1");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Read right after the Esc; the reject afterwards only closes the dialog if the Esc did
        // not.
        fechou = !d->isVisible();
        d->reject();  // se o Esc falhou, o teste segue
    });
    janela.Executar_Comando(169);
    EXPECT_TRUE(fechou);
    EXPECT_FALSE(janela.ModoDevolucao);
    // A cancelled number dialog keeps NumeroRecibo at 0 and shows no message.
    EXPECT_EQ(janela.NumeroRecibo, 0);
    EXPECT_TRUE(mensagens.mostradas.empty());
}

TEST_F(JanelaPrincipal, NomeDoOperadorCabeNaBarraSemEncostarNaBorda)
{
    app::Principal janela(sessao);
    QLabel *nome = janela.lblVendedor;
    // The long sample name must fit the label. The label must keep at least a 4-pixel margin from
    // its parent's right edge, and the version label must end left of it.
    EXPECT_LE(nome->fontMetrics().horizontalAdvance("CARLOS EDUARDO DOS SANTOS PEREIRA"), nome->width());
    EXPECT_LE(nome->geometry().right(), nome->parentWidget()->width() - 4);
    EXPECT_LT(janela.lblVersao->geometry().right(), nome->geometry().left());
}

TEST_F(JanelaPrincipal, VasilhamesEmAbertoPeloMenuF1)
{
    app::Principal janela(sessao);
    const ui::Botao &ultimo = *janela.menu.botao(app::Principal::kVasilhamesEmAberto);
    EXPECT_EQ(ultimo.legenda, "Vasilhames em Aberto");
    EXPECT_TRUE(ultimo.iniciaGrupo);
    // Five received and two returned leave 3 open, the total expected in the first view.
    sessao.bancoLocal.Execute("INSERT INTO Tabela_Vasilhames (Codigo, Dia, Funcionario, Codigo_Vasilhame, Quantidade, "
                              "QuantidadeBaixada) VALUES (1, Now(), 2, 'GAR600', 5, 2)");
    QStringList vistas;
    bool fechou = false;
    responderDialogo([&](QDialog *d) {
        auto *j = qobject_cast<query::Abertos *>(d);
        ASSERT_TRUE(j);
        vistas << j->tabela().legendas.first() + "=" + j->tabela().totais.first();
        QApplication::setActiveWindow(j);  // os atalhos Alt só valem na janela ativa
        QTest::qWait(20);
        // O atalho de um botão é um clique animado: a visão troca um instante depois.
        QTest::keyClick(j->txtAte, Qt::Key_R, Qt::AltModifier);
        QTest::qWait(200);
        vistas << j->tabela().legendas.first();
        // Alt+F switches to the view by employee, which has one row for the single inserted
        // record.
        QTest::keyClick(j->Grid, Qt::Key_F, Qt::AltModifier);
        QTest::qWait(200);
        vistas << j->tabela().legendas.first() + "/" + QString::number(j->Grid->model()->rowCount());
        QTest::keyClick(j, Qt::Key_Escape);
        fechou = !j->isVisible();
    });
    janela.Executar_Comando(app::Principal::kVasilhamesEmAberto);
    EXPECT_EQ(vistas, (QStringList{"Vasilhame=Total em aberto nos recibos 3", "Recibo", "Funcionário/1"}));
    EXPECT_TRUE(fechou);
}

// F1 > "Cópia de Segurança": só para a função administrativa; a cópia
// conferida vai para a pasta das configurações.
TEST_F(JanelaPrincipal, CopiaDeSegurancaPeloMenuSoParaAdministrador)
{
    // Set before the window is built so the copy lands inside the test folder.
    config::configuracoesPrograma().setValue("Copias/Pasta", pasta.filePath("copias"));
    app::Principal janela(sessao);
    EXPECT_EQ(janela.menu.botoes.back().legenda, "Cópia de Segurança");
    sessao.operador.Codigo = 2;  // MARIA: operadora
    // The menu is recomputed after each operator change; for operator 2 the item is hidden and
    // running the command is refused.
    janela.AjustarMenu();
    EXPECT_FALSE(janela.menu.botao(app::Principal::kCopiaDeSeguranca)->visivel);
    janela.Executar_Comando(app::Principal::kCopiaDeSeguranca);
    EXPECT_TRUE(ultimaMensagem().startsWith("Só um funcionário com a função administrativa"))
        << ultimaMensagem().toStdString();
    sessao.operador.Codigo = 1;  // ADMINISTRADOR
    janela.AjustarMenu();
    EXPECT_TRUE(janela.menu.botao(app::Principal::kCopiaDeSeguranca)->visivel);
    janela.Executar_Comando(app::Principal::kCopiaDeSeguranca);
    EXPECT_TRUE(
        ultimaMensagem().startsWith("Cópia de segurança feita e conferida:\n" + pasta.filePath("copias/Zelta-copia-")))
        << ultimaMensagem().toStdString();
    EXPECT_EQ(mensagens.mostradas.back().estilo, msg::vbInformation);
    // A successful copy leaves two files: the copy and its summary.
    EXPECT_EQ(QDir(pasta.filePath("copias")).entryList({"Zelta-copia-*"}).size(), 2);  // a cópia e o resumo
    // The wait cursor must be gone once the copy ends.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Um erro do motor que escapa de um tratador de eventos (o servidor reiniciou
// e a janela estava parada) vira a mensagem de erro do programa; nada cai.
TEST_F(JanelaPrincipal, ErroQueEscapaDeUmaJanelaViraMensagemEOProgramaSegue)
{
    struct Lanca : QObject {
        // Throws from every event, standing in for a database error raised inside a handler.
        bool event(QEvent *) override { throw jet::ErroJet(jet::erro::ConexaoOdbc, QStringLiteral("ODBC--falha na conexão com 'x'.")); }
    } receptor;
    // A wait cursor is set first so the test can see that the guard also clears it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QEvent evento(QEvent::User);
    // sendEvent goes through the application object created in main. The exception is caught
    // there, shown as a message and sendEvent returns false, so it never reaches the test.
    EXPECT_FALSE(QCoreApplication::sendEvent(&receptor, &evento));
    ASSERT_FALSE(mensagens.mostradas.empty());
    EXPECT_TRUE(ultimaMensagem().startsWith(QStringLiteral("Ocorreu o erro 3151 - ODBC--falha na conexão com 'x'.")))
        << ultimaMensagem().toStdString();
    EXPECT_EQ(mensagens.mostradas.back().estilo, msg::vbCritical);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
