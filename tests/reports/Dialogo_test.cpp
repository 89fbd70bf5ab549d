// O diálogo "Imprimir" na plataforma offscreen, com as filas de um cupsd
// particular: o Zelta PDF como padrão do operador (chave 1070199), os
// controles do resumo e da grade, o separador negativo, a orientação
// lembrada, a bandeja que a fila não tem e a saída ligada ao confirmar.
#include "Auxiliar.h"
#include "Escuta.h"
#include "LeituraPdf.h"
#include "ServidorCups.h"

#include "config/configBASE.h"
#include "janelas/TextosCortados.h"
#include "reports/janelas/frm_Ope_Impressao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

constexpr int kChave = 1070199;

class DialogoImpressao : public ComProgramaDemo {
protected:
    void SetUp() override
    {
        ComProgramaDemo::SetUp();
        servidor = std::make_unique<ServidorCups>("laser", escuta.porta());
        ASSERT_TRUE(servidor->pronto()) << servidor->erro.toStdString();
        // Uma segunda fila, e "laser" como a padrão do sistema.
        QProcess::execute("lpadmin", {"-h", servidor->socket(), "-p", "etiquetas", "-E", "-v", "socket://127.0.0.1:9", "-m", "raw"});
        QProcess::execute("lpadmin", {"-h", servidor->socket(), "-d", "laser"});
        copiarComponentes(pasta.path());
        sessao.operador.Codigo = 2;
    }
    void TearDown() override
    {
        servidor.reset();
        ComProgramaDemo::TearDown();
    }
    std::unique_ptr<reports::frm_Ope_Impressao> abrir(bool resumo)
    {
        reports::ContextoDialogoImpressao c{&sessao, &estado, nullptr, {nullptr, pasta.path() + "/", {}}};
        auto d = std::make_unique<reports::frm_Ope_Impressao>(c, !resumo ? false : true, resumo, resumo, false, nullptr);
        d->show();
        QApplication::setActiveWindow(d.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
        return d;
    }
    bool preferencia(int operador)
    {
        return configBASE::fHabilitado(sessao.bancoLocal, kChave, operador, false, false);
    }
    static QStringList itens(const reports::frm_Ope_Impressao &d)
    {
        QStringList r;
        for (int i = 0; i < d.ListView->count(); ++i)
            r << d.ListView->item(i)->text() + ":" + d.ListView->item(i)->data(reports::frm_Ope_Impressao::kPapelIcone).toString()
                     + (d.ListView->item(i)->isSelected() ? "*" : "");
        return r;
    }

    Escuta escuta;
    std::unique_ptr<ServidorCups> servidor;
    reports::EstadoImpressao estado;
};

}  // namespace

TEST_F(DialogoImpressao, ResumoOfereceOPdfEGuardaOPadraoPorOperador)
{
    EXPECT_FALSE(preferencia(2));
    {
        auto d = abrir(true);
        // Resumo: orientação e separador cinzas, o Zelta PDF oferecido.
        EXPECT_FALSE(d->fraOrientacao->isEnabled());
        EXPECT_FALSE(d->fraLinhaSeparadora->isEnabled());
        EXPECT_FALSE(d->ckZeltaPDF->isHidden());
        EXPECT_TRUE(d->lbPadrao->isHidden());
        EXPECT_EQ(itens(*d), QStringList({"etiquetas:74", "laser:88*", "Zelta PDF:504"}));
        QTest::keyClick(d->ckZeltaPDF, Qt::Key_Space);
        EXPECT_EQ(itens(*d), QStringList({"etiquetas:74", "laser:74", "Zelta PDF:505*"}));
    }
    EXPECT_TRUE(preferencia(2));
    EXPECT_FALSE(preferencia(3));  // a chave é de cada operador
    {
        // O PDF padrão abre selecionado; a padrão do sistema com o ícone comum.
        auto d = abrir(true);
        EXPECT_TRUE(d->ckZeltaPDF->isChecked());
        EXPECT_EQ(itens(*d), QStringList({"etiquetas:74", "laser:74", "Zelta PDF:505*"}));
        QTest::keyClick(d->botImprimir, Qt::Key_Space);
        EXPECT_EQ(d->Tag, "OK");
        EXPECT_TRUE(estado.ImpressoraRelatorio.IsPdfPrinter());
    }
    sessao.operador.Codigo = 3;
    {
        auto d = abrir(true);
        EXPECT_FALSE(d->ckZeltaPDF->isChecked());
        EXPECT_EQ(itens(*d), QStringList({"etiquetas:74", "laser:88*", "Zelta PDF:504"}));
    }
    // Sem o componente na pasta do programa, o ícone avisa.
    QFile::remove(caminho("Dlls/ZeltaPDF.so"));
    auto d = abrir(true);
    EXPECT_EQ(d->itemPdf()->data(reports::frm_Ope_Impressao::kPapelIcone).toInt(), reports::kIconePdfFaltando);
}

TEST_F(DialogoImpressao, GradeSeparadorOrientacaoEBandeja)
{
    {
        auto d = abrir(false);
        EXPECT_TRUE(d->fraOrientacao->isEnabled());
        EXPECT_TRUE(d->fraLinhaSeparadora->isEnabled());
        EXPECT_FALSE(d->lbPadrao->isHidden());
        EXPECT_EQ(d->lbPadrao->text(), "Não disponível");
        EXPECT_TRUE(d->ckZeltaPDF->isHidden());
        EXPECT_EQ(itens(*d), QStringList({"etiquetas:74", "laser:88*"}));
        EXPECT_TRUE(d->OptOrientacao1->isChecked());

        // -3 vira 0 ao sair da caixa.
        d->txtLinhaSeparadora->setFocus();
        QTest::keyClicks(d->txtLinhaSeparadora, "-3");
        QTest::keyClick(d->txtLinhaSeparadora, Qt::Key_Tab);
        EXPECT_EQ(d->txtLinhaSeparadora->text(), "0");

        // A fila crua não tem bandejas: a mensagem, a bandeja volta à padrão e o diálogo fica.
        d->CbBandeja->setCurrentIndex(2);
        QTest::keyClick(d->botImprimir, Qt::Key_Space);
        EXPECT_EQ(ultimaMensagem(), "A alimentação do papel não está disponível nesta impressora.");
        EXPECT_EQ(mensagens.mostradas.back().icone(), msg::vbCritical);
        EXPECT_EQ(d->CbBandeja->currentIndex(), 0);
        EXPECT_EQ(d->Tag, "CANCELADO");

        QTest::keyClick(d->OptOrientacao2, Qt::Key_Space);
        QTest::keyClicks(d->txtLinhaSeparadora, "7");
        d->ListView->setCurrentRow(0);
        QTest::keyClick(d->botImprimir, Qt::Key_Space);
        EXPECT_EQ(d->Tag, "OK");
    }
    EXPECT_EQ(estado.OrientacaoImpressao, 2);
    EXPECT_EQ(estado.LinhaSeparadoraCada, 7);
    EXPECT_EQ(estado.impressoraAtual, "etiquetas");
    EXPECT_TRUE(estado.ImpressoraRelatorio.IsPrinter());
    EXPECT_FALSE(estado.ImpressoraRelatorio.IsPdfPrinter());
    {
        // A escolha volta na próxima vez; Cancelar não muda nada.
        auto d = abrir(false);
        EXPECT_TRUE(d->OptOrientacao2->isChecked());
        EXPECT_EQ(d->txtLinhaSeparadora->text(), "7");
        QTest::keyClick(d->OptOrientacao1, Qt::Key_Space);
        QTest::keyClick(d->botCancelar, Qt::Key_Space);
        EXPECT_EQ(d->Tag, "CANCELADO");
    }
    EXPECT_EQ(estado.OrientacaoImpressao, 2);
}

TEST_F(DialogoImpressao, NenhumTextoCortado)
{
    for (bool resumo : {false, true}) {
        SCOPED_TRACE(resumo ? "resumo" : "grade");
        auto d = abrir(resumo);
        EXPECT_EQ(textosCortados(d.get()), QStringList());
        // A caixa do separador entre os dois textos, sem cobrir nenhum.
        EXPECT_GE(d->txtLinhaSeparadora->width(), d->txtLinhaSeparadora->fontMetrics().horizontalAdvance("0000"));
        // Os botões dentro do diálogo.
        EXPECT_TRUE(d->rect().contains(d->botCancelar->geometry()));
        EXPECT_TRUE(d->rect().contains(d->Tab->geometry()));
        EXPECT_LT(d->Tab->geometry().bottom(), d->botImprimir->geometry().top());
        d->grab().save(QDir::temp().filePath(resumo ? "zelta-imprimir-resumo.png" : "zelta-imprimir-grade.png"));
    }
}
