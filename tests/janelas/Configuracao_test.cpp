#include "Auxiliar.h"

#include "receipt/ConfiguracaoRecibo.h"
#include "receipt/janelas/Configuracao.h"
#include "util/Ambiente.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTest>

class DialogoConfiguracao : public ComMensagens {
protected:
    const QString programa = util::Ambiente().nomeExecutavel;
};

TEST_F(DialogoConfiguracao, PrimeiroUsoHabilitacaoEGravacao)
{
    {
        receipt::Configuracao d(programa, nullptr);
        EXPECT_EQ(d.cboImpressora->currentText(), "Nenhuma Impressora");
        EXPECT_FALSE(d.fraTituloCabecalho->isEnabled());
        EXPECT_FALSE(d.cboTamanho->isEnabled());
        EXPECT_FALSE(d.txtStringBarras->isEnabled());
        d.gravar();  // grava os padrões como valores explícitos
    }
    QSettings s(programa, programa);
    EXPECT_EQ(s.value("Vasilhames/2Vias").toString(), "1");
    EXPECT_EQ(s.value("Vasilhames/Linhas").toString(), "10");
    EXPECT_EQ(s.value("Vasilhames/Tamanho").toString(), "48");

    receipt::Configuracao d(programa, nullptr);
    d.cboImpressora->setEditText("socket://127.0.0.1:9100");
    EXPECT_TRUE(d.fraTituloRodape->isEnabled());
    EXPECT_FALSE(d.txtStringBarras->isEnabled());
    d.chkCodigoBarras->setChecked(true);
    EXPECT_TRUE(d.txtStringBarras->isEnabled());
    d.txtStringBarras->setText("27;98");
    d.cboTamanho->setCurrentText("40");
    d.txtLinhas->setValue(0);
    d.cboImpressora->setCurrentIndex(0);  // de volta a nenhuma: tudo cinza, valores mantidos
    EXPECT_FALSE(d.txtStringBarras->isEnabled());
    EXPECT_TRUE(d.chkCodigoBarras->isChecked());
    d.cboImpressora->setEditText("socket://127.0.0.1:9100");
    d.gravar();
    const receipt::ConfiguracaoRecibo c = receipt::ConfiguracaoRecibo::carregar(programa);
    EXPECT_EQ(c.Impressora, "socket://127.0.0.1:9100");
    EXPECT_EQ(c.StringBarras, "27;98");
    EXPECT_EQ(c.CodigoBarras, "1");
    EXPECT_EQ(c.Tamanho, "40");
    EXPECT_EQ(c.Linhas, "0");
    // Reaberto, o endereço direto aparece selecionado.
    receipt::Configuracao outra(programa, nullptr);
    EXPECT_EQ(outra.cboImpressora->currentText(), "socket://127.0.0.1:9100");
    EXPECT_TRUE(outra.txtStringBarras->isEnabled());
}

TEST_F(DialogoConfiguracao, StringDeBytesQueNaoImprimiriaNaoEGravada)
{
    struct Caso {
        QString barras, guilhotina;
        const char *campoErrado;  // nulo: grava
    } casos[] = {
        // Os recusados antes: até ali nada foi gravado.
        {"27;98", "27;300", "String Guilhotina"},
        {"27;b", "", "String Código de Barras"},
        {"27;;98", "29;86;0", "String Código de Barras"},
        {"", "  ", nullptr},
        {"27;98", "29,86,0", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.barras.toStdString() + " / " + c.guilhotina.toStdString());
        mensagens.mostradas.clear();
        receipt::Configuracao d(programa, nullptr);
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.cboImpressora->setEditText("socket://127.0.0.1:9100");
        d.chkCodigoBarras->setChecked(true);
        for (auto [campo, texto] : {std::pair{d.txtStringBarras, c.barras}, {d.txtStringGuilhotina, c.guilhotina}}) {
            campo->setFocus();
            campo->clear();
            QTest::keyClicks(campo, texto);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !d.isVisible() || !mensagens.mostradas.empty(); }));
        const receipt::ConfiguracaoRecibo gravada = receipt::ConfiguracaoRecibo::carregar(programa);
        if (!c.campoErrado) {
            EXPECT_TRUE(mensagens.mostradas.empty());
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_EQ(gravada.StringGuilhotina, c.guilhotina);
            continue;
        }
        EXPECT_EQ(ultimaMensagem(), QStringLiteral("\"%1\" inválida: use códigos de 0 a 255 separados por \";\" ou \",\".")
                                        .arg(QString::fromUtf8(c.campoErrado)));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(gravada.Impressora, receipt::kNenhumaImpressora);  // nada foi gravado
        QLineEdit *errado = QString::fromUtf8(c.campoErrado).contains("Barras") ? d.txtStringBarras : d.txtStringGuilhotina;
        EXPECT_EQ(QApplication::focusWidget(), errado);
    }
}
