/*
 * Drives the update window frm_Atualizacoes with real key presses. The window lists controlled
 * components in title order, with the required ones checked. The update button fills each row's
 * situation, then shows "Processo concluído!" and stays open to show the results. With nothing
 * listed, it closes after the update. The last test opens the window from the print-dialog check,
 * as a modal dialog.
 */
#include "ServidorComponentes.h"
#include "janelas/TextosCortados.h"
#include "updates/InformacoesVersao.h"
#include "updates/VerificarComponentePDF.h"
#include "updates/janelas/frm_Atualizacoes.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

class JanelaAtualizacoes : public ComServidorDeComponentes {};

// With two rows checked, one failing and one updating, each row gets its own message. The
// unchecked row is left alone.
TEST_F(JanelaAtualizacoes, DoisMarcadosOPrimeiroInalcancavelOSegundoAtualizado)
{
    // Tessela at its minimum version is left out of the list.
    instalar("10_1_3_0", "Tessela.so");  // na mínima: fora da lista
    instalar("10_1_1_9");
    publicar(componenteTeste("10_1_3_0"), "ZeltaPDF.so", chave.get());
    updates::ClassAtualizacoes r = registro();
    const QString fechado = QStringLiteral("http://127.0.0.1:%1/Outro.so").arg(portaFechada());
    // A row whose site URL is on a closed port. Its file is not installed, so it is listed and
    // checked.
    r.registrarComponente(true, "A Inalcançável", "Dlls/Outro.so", fechado, "10.1.2.0", false, false, {});
    // Controlado, acima da mínima: listado sem marca.
    instalar("10_1_3_0", "Opcional.so");
    r.registrarComponente(true, "Opcional", "Dlls/Opcional.so", servidor() + "Opcional.so", "10.1.2.0", false, false, {});

    updates::frm_Atualizacoes janela(r, nullptr);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    QTreeWidget *lista = janela.ListView;
    ASSERT_EQ(lista->topLevelItemCount(), 3);
    EXPECT_EQ(lista->headerItem()->text(0), "Título");
    EXPECT_EQ(lista->headerItem()->text(1), "Situação");
    // Em ordem de título; marcados os obrigatórios.
    EXPECT_EQ(lista->topLevelItem(0)->text(0), "A Inalcançável");
    EXPECT_EQ(lista->topLevelItem(1)->text(0), "EX Zelta PDF");
    EXPECT_EQ(lista->topLevelItem(2)->text(0), "Opcional");
    EXPECT_EQ(lista->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(lista->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(lista->topLevelItem(2)->checkState(0), Qt::Unchecked);
    // The update button has focus, so Return in the next step presses it.
    EXPECT_EQ(QApplication::focusWidget(), janela.Botao_Atualizar);

    QTest::keyClick(janela.Botao_Atualizar, Qt::Key_Return);
    EXPECT_EQ(lista->topLevelItem(0)->text(1), "Não foi possível conectar-se: " + servidor());
    EXPECT_EQ(lista->topLevelItem(1)->text(1), "EX Zelta PDF foi atualizado para versão (10.01.003).");
    // The unchecked row gets no situation text.
    EXPECT_EQ(lista->topLevelItem(2)->text(1), "");
    EXPECT_EQ(updates::fVersaoProduto(sistema() + "Dlls/ZeltaPDF.so"), "10.01.003");
    EXPECT_FALSE(QFile::exists(sistema() + "Dlls/Outro.so"));
    // Only the completion message is shown; the row failures appear in the list rather than as
    // dialogs.
    ASSERT_EQ(mensagens.mostradas.size(), 1u);
    EXPECT_EQ(mensagens.mostradas[0].texto, "Processo concluído!");
    EXPECT_EQ(mensagens.mostradas[0].estilo, msg::vbInformation);
    // Os resultados ficam na janela até o operador fechá-la.
    EXPECT_TRUE(janela.isVisible());
    // O registro: o atualizado não é mais pendente; o que falhou continua controlado.
    EXPECT_FALSE(r.Pendente("ZeltaPDF.so"));
    // The failed row stays controlled, so it is offered again on the next run.
    EXPECT_TRUE(r.Informacoes(0, "Outro.so")->Controlar);
}

TEST_F(JanelaAtualizacoes, SemServidorConfiguradoDizOndeConfigurar)
{
    instalar("10_1_3_0", "Tessela.so");
    instalar("10_1_1_9");
    // A null server URL with a valid key; Registrar fills the rows.
    updates::ClassAtualizacoes r(pastas(), {QString(), chave->publica}, sistema() + "zelta-vasilhames");
    r.Registrar();
    updates::frm_Atualizacoes janela(r, nullptr);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    // Only the PDF row is listed, because Tessela is at its minimum.
    ASSERT_EQ(janela.ListView->topLevelItemCount(), 1);
    QTest::keyClick(janela.Botao_Atualizar, Qt::Key_Return);
    const QString falta =
        "Nenhum servidor de atualizações está configurado (zelta.conf, [Atualizacoes] Servidor): nada foi baixado.";
    EXPECT_EQ(janela.ListView->topLevelItem(0)->text(1), falta);
    // O texto inteiro também na dica, para a coluna estreita.
    EXPECT_EQ(janela.ListView->topLevelItem(0)->toolTip(1), falta);
    // The file stays at 10.01.001, since nothing was downloaded.
    EXPECT_EQ(updates::fVersaoProduto(sistema() + "Dlls/ZeltaPDF.so"), "10.01.001");
    EXPECT_EQ(textosCortados(&janela), QStringList());
}

// With the only pending component taken out of control the list is empty, and the update just
// reports completion and hides the window.
TEST_F(JanelaAtualizacoes, SemComponenteControladoFechaDepoisDoAtualizar)
{
    instalar("10_1_3_0", "Tessela.so");
    instalar("10_1_2_0");
    updates::ClassAtualizacoes r = registro();
    // Turning every flag off removes the PDF from control.
    r.Controlar("ZeltaPDF.so", false, false, false, false);
    updates::frm_Atualizacoes janela(r, nullptr);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    EXPECT_EQ(janela.ListView->topLevelItemCount(), 0);
    QTest::keyClick(janela.Botao_Atualizar, Qt::Key_Return);
    ASSERT_EQ(mensagens.mostradas.size(), 1u);
    EXPECT_EQ(mensagens.mostradas[0].texto, "Processo concluído!");
    EXPECT_FALSE(janela.isVisible());
}

// Both an outdated and a missing PDF component go through the question and a yes opens the window,
// where one press updates it.
TEST_F(JanelaAtualizacoes, DialogoDeImpressaoAbreAJanelaParaOComponentePDF)
{
    instalar("10_1_3_0", "Tessela.so");
    publicar(componenteTeste("10_1_3_0"), "ZeltaPDF.so", chave.get());
    // The outdated case runs first; the missing case relies on the remove below to delete its
    // file.
    for (const char *instalado : {"10_1_1_9", static_cast<const char *>(nullptr)}) {
        SCOPED_TRACE(instalado ? instalado : "sem arquivo");
        QFile::remove(sistema() + "Dlls/ZeltaPDF.so");
        if (instalado)
            instalar(instalado);
        updates::ClassAtualizacoes r = registro();
        mensagens.mostradas.clear();
        mensagens.respostas = {msg::vbYes};
        QString situacao;
        const bool usavel = updates::fVerificarComponentePDF(r, [&] {
            updates::frm_Atualizacoes janela(r, nullptr);
            // A zero timer runs once exec() has started the modal loop. It presses the button,
            // reads the row's situation and closes the window so exec() returns.
            QTimer::singleShot(0, &janela, [&] {
                QTest::keyClick(janela.Botao_Atualizar, Qt::Key_Return);
                situacao = janela.ListView->topLevelItem(0)->text(1);
                janela.close();
            });
            janela.exec();
        });
        EXPECT_TRUE(usavel);
        EXPECT_EQ(situacao, "EX Zelta PDF foi atualizado para versão (10.01.003).");
        // The question from fVerificarComponentePDF comes first, then the window's completion
        // message.
        ASSERT_EQ(mensagens.mostradas.size(), 2u);
        EXPECT_EQ(mensagens.mostradas[0].texto,
                  instalado ? "O componente (EX Zelta PDF) está desatualizado, deseja atualizá-lo agora?"
                            : "O componente (EX Zelta PDF) não está instalado, deseja realizar o download dele agora?");
        EXPECT_EQ(mensagens.mostradas[1].texto, "Processo concluído!");
    }
}
