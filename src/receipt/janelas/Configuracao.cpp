/*
 * Settings dialog for the receipt of one program name. The constructor places the widgets at fixed
 * positions, carregar fills them from ConfiguracaoRecibo, and habilitar disables what does not
 * apply to the current choice. gravar reads every widget back into a ConfiguracaoRecibo, checks
 * the two byte strings with conferirStrings, and only then saves and accepts; a failed check keeps
 * the dialog open with the field selected. Check boxes map to "1" and "0" in both directions.
 */
#include "Configuracao.h"

#include "receipt/ConfiguracaoRecibo.h"
#include "util/Mensagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace receipt {

namespace {
// Every check box sits at the same x inside its group and has the same size; only the vertical
// position changes.
QCheckBox *caixa(QWidget *pai, const QString &texto, int y)
{
    auto *c = new QCheckBox(texto, pai);
    c->setGeometry(ui::twips(90, y, 4920, 255));
    return c;
}

// Checked is stored as "1" and unchecked as "0", the same values that carregar and the layout
// compare with.
QString marcado(const QCheckBox *c)
{
    return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}
}  // namespace

Configuracao::Configuracao(const QString &programa, QWidget *dono) : QDialog(dono), programa_(programa)
{
    setWindowTitle(QStringLiteral("Configuração da Impressão"));
    // A fonte livre é mais larga que a MS Sans Serif: a janela ganha largura.
    QFont fonte(QStringLiteral("MS Sans Serif"), 8);
    // The style hint lets Qt substitute a sans-serif face when the named font is missing.
    fonte.setStyleHint(QFont::SansSerif);
    setFont(fonte);
    setFixedSize(ui::twips(5300), ui::twips(6100));
    setProperty("contextoAjuda", 10044);

    auto *Label11 = new QLabel(QStringLiteral("Impressora"), this);
    Label11->setGeometry(ui::twips(135, 180, 1000, 255));
    cboImpressora = new QComboBox(this);
    cboImpressora->setGeometry(ui::twips(1200, 135, 3965, 315));
    cboImpressora->setEditable(true);  // aceita um endereço direto digitado
    lblColunas = new QLabel(QStringLiteral("Colunas"), this);
    lblColunas->setGeometry(ui::twips(330, 540, 850, 255));
    cboTamanho = new QComboBox(this);
    cboTamanho->addItems({QStringLiteral("40"), QStringLiteral("48")});
    cboTamanho->setGeometry(ui::twips(1200, 495, 745, 315));

    fraTituloCabecalho = new QGroupBox(QStringLiteral("Cabeçalho"), this);
    fraTituloCabecalho->setGeometry(ui::twips(135, 900, 5030, 1140));
    chkCabEndereco = caixa(fraTituloCabecalho, QStringLiteral("Imprimir o endereço da empresa"), 255);
    chkCabTelefone = caixa(fraTituloCabecalho, QStringLiteral("Imprimir o telefone da empresa"), 540);
    chkCabCNPJ = caixa(fraTituloCabecalho, QStringLiteral("Imprimir o CNPJ e IE da empresa"), 825);

    fraTituloNumero = new QGroupBox(QStringLiteral("Número do Recibo (Entrada)"), this);
    fraTituloNumero->setGeometry(ui::twips(135, 2115, 5030, 1050));
    chkCodigoBarras = caixa(fraTituloNumero, QStringLiteral("Imprimir Código de Barras do número do recibo"), 255);
    lblStringBarras = new QLabel(QStringLiteral("String Código de Barras"), fraTituloNumero);
    lblStringBarras->setGeometry(ui::twips(120, 600, 2200, 255));
    txtStringBarras = new QLineEdit(fraTituloNumero);
    txtStringBarras->setMaxLength(100);
    txtStringBarras->setGeometry(ui::twips(2400, 560, 2500, 315));

    fraTituloVasilhame = new QGroupBox(QStringLiteral("Vasilhames"), this);
    // Mais alto que o original: a segunda caixa não encosta na moldura.
    fraTituloVasilhame->setGeometry(ui::twips(135, 3240, 5030, 930));
    chkVasilhamesEntrada = caixa(fraTituloVasilhame, QStringLiteral("Descriminar os Vasilhames no recibo de Entrada"), 255);
    chkVasilhamesDevolucao = caixa(fraTituloVasilhame, QStringLiteral("Descriminar os Vasilhames no recibo de Devolução"), 540);

    fraTituloRodape = new QGroupBox(QStringLiteral("Rodapé"), this);
    fraTituloRodape->setGeometry(ui::twips(135, 4185, 5030, 1320));
    lblLinhas = new QLabel(QStringLiteral("Linhas para salto no final do recibo"), fraTituloRodape);
    lblLinhas->setGeometry(ui::twips(120, 300, 3300, 255));
    txtLinhas = new QSpinBox(fraTituloRodape);
    txtLinhas->setRange(0, 999);
    txtLinhas->setGeometry(ui::twips(3900, 255, 1000, 315));
    lblStringGuilhotina = new QLabel(QStringLiteral("String Guilhotina"), fraTituloRodape);
    lblStringGuilhotina->setGeometry(ui::twips(120, 660, 2200, 255));
    txtStringGuilhotina = new QLineEdit(fraTituloRodape);
    txtStringGuilhotina->setMaxLength(50);
    txtStringGuilhotina->setGeometry(ui::twips(2400, 615, 2500, 315));
    chk2Vias = caixa(fraTituloRodape, QStringLiteral("Imprimir a Devolução em 2 vias"), 990);

    auto *botOk = new QPushButton(QStringLiteral("&Gravar"), this);
    botOk->setGeometry(ui::twips(2200, 5625, 1335, 375));
    auto *botCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    botCancelar->setGeometry(ui::twips(3700, 5625, 1335, 375));
    connect(botOk, &QPushButton::clicked, this, &Configuracao::gravar);
    connect(botCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Editing the printer text or toggling the barcode box reruns habilitar, so the enabled state
    // follows the choice.
    connect(cboImpressora, &QComboBox::currentTextChanged, this, &Configuracao::habilitar);
    connect(chkCodigoBarras, &QCheckBox::toggled, this, &Configuracao::habilitar);

    inicializador_.Inicializar(this);
    // These connections already exist, so the setters in carregar also fire habilitar; the
    // explicit call covers a load that changes nothing.
    carregar();
    habilitar();
    cboImpressora->setFocus();
    // With an owner, the dialog is centred over it.
    if (dono)
        move(dono->geometry().center() - rect().center());
}

void Configuracao::carregar()
{
    cboImpressora->addItems(listarImpressoras());
    {
        const ConfiguracaoRecibo c = ConfiguracaoRecibo::carregar(programa_);
        // An empty stored printer leaves the combo on its first item.
        if (!c.Impressora.trimmed().isEmpty()) {
            // Um endereço direto guardado aparece como está, selecionado.
            if (cboImpressora->findText(c.Impressora) < 0 && c.Impressora != kNenhumaImpressora
                && (c.Impressora.startsWith(QLatin1String("socket://")) || c.Impressora.startsWith(QLatin1Char('/'))))
                cboImpressora->addItem(c.Impressora);
            cboImpressora->setCurrentIndex(std::max(0, cboImpressora->findText(c.Impressora)));
        }
        // On this non-editable combo only "40" or "48" can be selected; any other Tamanho leaves
        // the current item.
        cboTamanho->setCurrentText(c.Tamanho);
        const std::pair<QCheckBox *, QString> caixas[] = {
            {chkCabEndereco, c.CabEndereco},     {chkCabTelefone, c.CabTelefone},
            {chkCabCNPJ, c.CabCNPJ},             {chkCodigoBarras, c.CodigoBarras},
            {chkVasilhamesEntrada, c.VasilhamesEntrada}, {chkVasilhamesDevolucao, c.VasilhamesDevolucao},
            {chk2Vias, c.DuasVias},
        };
        for (const auto &[chk, valor] : caixas)
            chk->setChecked(valor == QLatin1String("1"));
        txtStringBarras->setText(c.StringBarras);
        // A Linhas value that is not a number becomes 0, and the spin box keeps values within 0 to
        // 999.
        txtLinhas->setValue(c.Linhas.toInt());
        txtStringGuilhotina->setText(c.StringGuilhotina);
    }
}

void Configuracao::habilitar()
{
    const bool comImpressora = cboImpressora->currentIndex() > 0
                               || (cboImpressora->currentText() != kNenhumaImpressora && !cboImpressora->currentText().isEmpty());
    for (QWidget *w : std::initializer_list<QWidget *>{lblColunas, cboTamanho, fraTituloCabecalho, fraTituloNumero,
                                                       fraTituloVasilhame, fraTituloRodape})
        w->setEnabled(comImpressora);
    // The barcode string is editable only when a printer is chosen and the barcode box is checked.
    const bool barras = comImpressora && chkCodigoBarras->isChecked();
    lblStringBarras->setEnabled(barras);
    txtStringBarras->setEnabled(barras);
}

void Configuracao::gravar()
{
    ConfiguracaoRecibo c;
    // The text is saved as shown, so an address typed into the editable combo is kept.
    c.Impressora = cboImpressora->currentText();
    c.Tamanho = cboTamanho->currentText();
    c.CabEndereco = marcado(chkCabEndereco);
    c.CabTelefone = marcado(chkCabTelefone);
    c.CabCNPJ = marcado(chkCabCNPJ);
    c.CodigoBarras = marcado(chkCodigoBarras);
    c.VasilhamesEntrada = marcado(chkVasilhamesEntrada);
    c.VasilhamesDevolucao = marcado(chkVasilhamesDevolucao);
    c.DuasVias = marcado(chk2Vias);
    c.StringBarras = txtStringBarras->text();
    c.Linhas = QString::number(txtLinhas->value());
    c.StringGuilhotina = txtStringGuilhotina->text();
    // O que não poderia ser impresso não é gravado: o operador corrige o campo.
    if (const auto invalida = c.conferirStrings()) {
        fMensagem(invalida->mensagem, msg::vbExclamation);
        // Any key other than StringBarras puts the focus on the cutter field.
        QLineEdit *errado = invalida->chave == QLatin1String("StringBarras") ? txtStringBarras : txtStringGuilhotina;
        errado->setFocus();
        errado->selectAll();
        return;
    }
    // Saved under the program name given to the constructor, the same one carregar read.
    c.gravar(programa_);
    accept();
}

}  // namespace receipt
