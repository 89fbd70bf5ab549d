#include "Configuracao.h"

#include "receipt/ConfiguracaoRecibo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace receipt {

namespace {
QCheckBox *caixa(QWidget *pai, const QString &texto, int y)
{
    auto *c = new QCheckBox(texto, pai);
    c->setGeometry(ui::twips(120, y, 4000, 255));
    return c;
}

QString marcado(const QCheckBox *c)
{
    return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}
}  // namespace

Configuracao::Configuracao(QWidget *dono) : QDialog(dono)
{
    setWindowTitle(QStringLiteral("Configuração da Impressão"));
    setFixedSize(ui::twips(4530), ui::twips(5700));
    setProperty("contextoAjuda", 10044);

    auto *Label11 = new QLabel(QStringLiteral("Impressora"), this);
    Label11->setGeometry(ui::twips(135, 180, 900, 255));
    cboImpressora = new QComboBox(this);
    cboImpressora->setGeometry(ui::twips(1035, 135, 3375, 315));
    cboImpressora->setEditable(true);  // aceita um endereço direto digitado
    lblColunas = new QLabel(QStringLiteral("Colunas"), this);
    lblColunas->setGeometry(ui::twips(330, 540, 700, 255));
    cboTamanho = new QComboBox(this);
    cboTamanho->addItems({QStringLiteral("40"), QStringLiteral("48")});
    cboTamanho->setGeometry(ui::twips(1035, 495, 645, 315));

    fraTituloCabecalho = new QGroupBox(QStringLiteral("Cabeçalho"), this);
    fraTituloCabecalho->setGeometry(ui::twips(135, 900, 4260, 1140));
    chkCabEndereco = caixa(fraTituloCabecalho, QStringLiteral("Imprimir o endereço da empresa"), 255);
    chkCabTelefone = caixa(fraTituloCabecalho, QStringLiteral("Imprimir o telefone da empresa"), 540);
    chkCabCNPJ = caixa(fraTituloCabecalho, QStringLiteral("Imprimir o CNPJ e IE da empresa"), 825);

    fraTituloNumero = new QGroupBox(QStringLiteral("Número do Recibo (Entrada)"), this);
    fraTituloNumero->setGeometry(ui::twips(135, 2115, 4260, 1050));
    chkCodigoBarras = caixa(fraTituloNumero, QStringLiteral("Imprimir Código de Barras do número do recibo"), 255);
    lblStringBarras = new QLabel(QStringLiteral("String Código de Barras"), fraTituloNumero);
    lblStringBarras->setGeometry(ui::twips(120, 600, 1900, 255));
    txtStringBarras = new QLineEdit(fraTituloNumero);
    txtStringBarras->setMaxLength(100);
    txtStringBarras->setGeometry(ui::twips(2040, 560, 2100, 315));

    fraTituloVasilhame = new QGroupBox(QStringLiteral("Vasilhames"), this);
    fraTituloVasilhame->setGeometry(ui::twips(135, 3240, 4260, 870));
    chkVasilhamesEntrada = caixa(fraTituloVasilhame, QStringLiteral("Descriminar os Vasilhames no recibo de Entrada"), 255);
    chkVasilhamesDevolucao = caixa(fraTituloVasilhame, QStringLiteral("Descriminar os Vasilhames no recibo de Devolução"), 540);

    fraTituloRodape = new QGroupBox(QStringLiteral("Rodapé"), this);
    fraTituloRodape->setGeometry(ui::twips(135, 4185, 4260, 1320));
    lblLinhas = new QLabel(QStringLiteral("Linhas para salto no final do recibo"), fraTituloRodape);
    lblLinhas->setGeometry(ui::twips(120, 300, 2900, 255));
    txtLinhas = new QSpinBox(fraTituloRodape);
    txtLinhas->setRange(0, 999);
    txtLinhas->setGeometry(ui::twips(3200, 255, 900, 315));
    lblStringGuilhotina = new QLabel(QStringLiteral("String Guilhotina"), fraTituloRodape);
    lblStringGuilhotina->setGeometry(ui::twips(120, 660, 1900, 255));
    txtStringGuilhotina = new QLineEdit(fraTituloRodape);
    txtStringGuilhotina->setMaxLength(50);
    txtStringGuilhotina->setGeometry(ui::twips(2040, 615, 2100, 315));
    chk2Vias = caixa(fraTituloRodape, QStringLiteral("Imprimir a Devolução em 2 vias"), 990);

    auto *botOk = new QPushButton(QStringLiteral("&Gravar"), this);
    botOk->setGeometry(ui::twips(1485, 5625 - 360, 1335, 375));
    auto *botCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    botCancelar->setGeometry(ui::twips(2985, 5625 - 360, 1335, 375));
    connect(botOk, &QPushButton::clicked, this, &Configuracao::gravar);
    connect(botCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(cboImpressora, &QComboBox::currentTextChanged, this, &Configuracao::habilitar);
    connect(chkCodigoBarras, &QCheckBox::toggled, this, &Configuracao::habilitar);

    inicializador_.Inicializar(this);
    carregar();
    habilitar();
    cboImpressora->setFocus();
    if (dono)
        move(dono->geometry().center() - rect().center());
}

void Configuracao::carregar()
{
    cboImpressora->addItems(listarImpressoras());
    {
        const ConfiguracaoRecibo c = ConfiguracaoRecibo::carregar();
        if (!c.Impressora.trimmed().isEmpty()) {
            // Um endereço direto guardado aparece como está, selecionado.
            if (cboImpressora->findText(c.Impressora) < 0 && c.Impressora != kNenhumaImpressora
                && (c.Impressora.startsWith(QLatin1String("socket://")) || c.Impressora.startsWith(QLatin1Char('/'))))
                cboImpressora->addItem(c.Impressora);
            cboImpressora->setCurrentIndex(std::max(0, cboImpressora->findText(c.Impressora)));
        }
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
    const bool barras = comImpressora && chkCodigoBarras->isChecked();
    lblStringBarras->setEnabled(barras);
    txtStringBarras->setEnabled(barras);
}

void Configuracao::gravar()
{
    ConfiguracaoRecibo c;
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
    c.gravar();
    accept();
}

}  // namespace receipt
