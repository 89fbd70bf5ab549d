/*
 * The print dialog. It builds one tab with the output list, orientation, paper tray, separator
 * line or copies, and the PDF-default box, then fills them from the system printers and the shared
 * EstadoImpressao. On Imprimir it writes the choices back into that state and re-initializes
 * ImpressoraRelatorio with a paper or PDF destination. The PDF entry appears only when requested;
 * its icon shows whether the component file is missing, pending, or the operator's default, and
 * toggling the box stores that preference per operator in the local database. The caller reads the
 * outcome from Tag.
 */
#include "frm_Ope_Impressao.h"

#include "config/configBASE.h"
#include "reports/DestinoPapel.h"
#include "reports/DestinoPdf.h"
#include "reports/ErroImpressao.h"
#include "sessao/Sessao.h"
#include "ui/janelas/Medidas.h"
#include "updates/ClassAtualizacoes.h"
#include "updates/Pastas.h"
#include "updates/VerificarComponentePDF.h"
#include "updates/janelas/frm_Atualizacoes.h"
#include "util/Mensagem.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>

namespace reports {

namespace {

// This is the list text of the PDF entry; botImprimir_Click compares the chosen item's text with
// it.
const QString kZeltaPdf = QStringLiteral("Zelta PDF");
// This is the per-operator preference key that lerPreferencia and gravarPreferencia pass to
// configBASE::fHabilitado.
constexpr int kChaveZeltaPdfPadrao = 1070199;

// Maps the icon number stored on an item to a standard style icon; kIconeImpressora and any
// unknown number fall through to the computer icon.
QIcon imagem(int icone)
{
    // As figuras da lista: impressora, impressora padrão e as do PDF.
    QStyle *estilo = QApplication::style();
    switch (icone) {
    case kIconePadrao: return estilo->standardIcon(QStyle::SP_DialogApplyButton);
    case kIconePdf:
    // The plain PDF entry and the default PDF entry share one image; only the number stored in the
    // item tells them apart.
    case kIconePdfPadrao: return estilo->standardIcon(QStyle::SP_FileIcon);
    case kIconePdfFaltando: return estilo->standardIcon(QStyle::SP_MessageBoxCritical);
    case kIconePdfPendente: return estilo->standardIcon(QStyle::SP_BrowserReload);
    default: return estilo->standardIcon(QStyle::SP_ComputerIcon);
    }
}

// Um grupo com os controles em linha.
QGroupBox *grupo(QWidget *pai, const QString &titulo)
{
    auto *g = new QGroupBox(titulo, pai);
    // The layout is installed on the group itself, so callers reach it through layout() and cast
    // it to QBoxLayout to change its direction or add a stretch.
    auto *linha = new QHBoxLayout(g);
    linha->setContentsMargins(ui::twips(120), ui::twips(60), ui::twips(120), ui::twips(90));
    linha->setSpacing(ui::twips(90));
    return g;
}

}  // namespace

// The order matters: montar creates the widgets, the initializer styles them, carregar fills them
// from the state and printers, and dimensionar runs last because the size hint depends on that
// content.
frm_Ope_Impressao::frm_Ope_Impressao(ContextoDialogoImpressao contexto, bool vNaoMostrarLinhaSeparadora,
                                     bool vNaoMostrarOrientacao, bool vMostrarImpressoraPDF, bool vMostrarNumeroCopias,
                                     QWidget *dono)
    : QDialog(dono), contexto_(std::move(contexto)), naoMostrarLinhaSeparadora_(vNaoMostrarLinhaSeparadora),
      naoMostrarOrientacao_(vNaoMostrarOrientacao), mostrarImpressoraPDF_(vMostrarImpressoraPDF),
      mostrarNumeroCopias_(vMostrarNumeroCopias)
{
    setWindowTitle(QStringLiteral("Imprimir"));
    montar();
    inicializador_.Inicializar(this);
    carregar();
    dimensionar();
}

void frm_Ope_Impressao::montar()
{
    // Os grupos numa grade e os controles de cada um em linha: as medidas em
    // twips são o mínimo, e cada texto recebe a largura que pede na fonte da tela.
    Tab = new QTabWidget(this);
    auto *geral = new QWidget;
    Tab->addTab(geral, QStringLiteral("Geral"));
    auto *grade = new QGridLayout(geral);
    grade->setContentsMargins(ui::twips(135), ui::twips(90), ui::twips(135), ui::twips(90));
    grade->setHorizontalSpacing(ui::twips(165));
    grade->setVerticalSpacing(ui::twips(75));

    auto *fraImpressoras = grupo(geral, QStringLiteral("Selecionar Impressora"));
    ListView = new QListWidget(fraImpressoras);
    // Icon mode with static movement places the outputs in a grid the operator cannot drag, and
    // single selection keeps at most one output chosen.
    ListView->setViewMode(QListView::IconMode);
    ListView->setMovement(QListView::Static);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setMinimumSize(ui::twips(7305), ui::twips(1350));
    fraImpressoras->layout()->addWidget(ListView);

    fraOrientacao = grupo(geral, QStringLiteral("Orientação"));
    // grupo always installs a QHBoxLayout; turning it top-to-bottom stacks the two radio buttons.
    auto *orientacao = static_cast<QBoxLayout *>(fraOrientacao->layout());
    orientacao->setDirection(QBoxLayout::TopToBottom);
    OptOrientacao1 = new QRadioButton(QStringLiteral("Retrato"), fraOrientacao);
    OptOrientacao2 = new QRadioButton(QStringLiteral("Paisagem"), fraOrientacao);
    // Portrait is the default; carregar may switch it from EstadoImpressao.
    OptOrientacao1->setChecked(true);
    orientacao->addWidget(OptOrientacao1);
    orientacao->addWidget(OptOrientacao2);
    orientacao->addStretch();
    fraOrientacao->setMinimumWidth(ui::twips(1455));

    FraAlimentacao = grupo(geral, QStringLiteral("Alimentação do papel"));
    CbBandeja = new QComboBox(FraAlimentacao);
    CbBandeja->setMinimumWidth(ui::twips(4695));
    FraAlimentacao->layout()->addWidget(new QLabel(QStringLiteral("Alimentação"), FraAlimentacao));
    FraAlimentacao->layout()->addWidget(CbBandeja);

    // "Impressa a cada [  ] linhas": dois rótulos em volta da caixa.
    fraLinhaSeparadora = grupo(geral, QStringLiteral("Linha separadora"));
    txtLinhaSeparadora = new QLineEdit(fraLinhaSeparadora);
    ui::caberTexto(txtLinhaSeparadora, {QStringLiteral("-0000")}, 465);
    // Capping the maximum at the minimum fixes the box at the width of four digits plus a sign.
    txtLinhaSeparadora->setMaximumWidth(txtLinhaSeparadora->minimumWidth());
    // An optional minus and up to four digits are accepted while typing; the editingFinished
    // handler below turns negatives into 0.
    txtLinhaSeparadora->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,4}")), this));
    auto *separador = static_cast<QBoxLayout *>(fraLinhaSeparadora->layout());
    separador->addWidget(new QLabel(QStringLiteral("Impressa a cada"), fraLinhaSeparadora));
    separador->addWidget(txtLinhaSeparadora);
    separador->addWidget(new QLabel(QStringLiteral("linhas"), fraLinhaSeparadora));
    separador->addStretch();

    FraCopias = grupo(geral, QStringLiteral("Cópias"));
    txtCopias = new QLineEdit(FraCopias);
    ui::caberTexto(txtCopias, {QStringLiteral("0000")}, 465);
    txtCopias->setMaximumWidth(txtCopias->minimumWidth());
    txtCopias->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), this));
    FraCopias->layout()->addWidget(new QLabel(QStringLiteral("Número de Cópias"), FraCopias));
    FraCopias->layout()->addWidget(txtCopias);
    static_cast<QBoxLayout *>(FraCopias->layout())->addStretch();
    // The copies group starts hidden; it shares grid cell (2,1) with the separator group, and
    // carregar shows exactly one of them.
    FraCopias->hide();

    FraPadrao = grupo(geral, QStringLiteral("Impressora padrão"));
    ckZeltaPDF = new QCheckBox(QStringLiteral("Definir Zelta PDF"), FraPadrao);
    lbPadrao = new QLabel(QStringLiteral("Não disponível"), FraPadrao);
    FraPadrao->layout()->addWidget(ckZeltaPDF);
    FraPadrao->layout()->addWidget(lbPadrao);
    static_cast<QBoxLayout *>(FraPadrao->layout())->addStretch();

    // Row 0 holds the list across all columns. Orientation spans rows 1 and 2 in column 0, the
    // tray takes row 1 in columns 1 and 2, and row 2 puts separator or copies in column 1 and the
    // default box in column 2. Only column 2 stretches.
    grade->addWidget(fraImpressoras, 0, 0, 1, 3);
    grade->addWidget(fraOrientacao, 1, 0, 2, 1);
    grade->addWidget(FraAlimentacao, 1, 1, 1, 2);
    grade->addWidget(fraLinhaSeparadora, 2, 1);
    grade->addWidget(FraCopias, 2, 1);
    grade->addWidget(FraPadrao, 2, 2);
    grade->setColumnStretch(2, 1);

    botImprimir = new QPushButton(QStringLiteral("Im&primir"), this);
    botCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    // The buttons are not in a layout: each one gets at least its twips minimum or its size hint,
    // and resizeEvent positions it.
    for (QPushButton *b : {botImprimir, botCancelar})
        b->resize(std::max(ui::twips(1410), b->sizeHint().width()), std::max(ui::twips(315), b->sizeHint().height()));

    connect(botImprimir, &QPushButton::clicked, this, &frm_Ope_Impressao::botImprimir_Click);
    connect(botCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // For example, "-12" becomes "0" when focus leaves the box. A lone "-" stays as typed, because
    // toInt gives 0 for it, and botImprimir_Click then reads it as 0.
    connect(txtLinhaSeparadora, &QLineEdit::editingFinished, this, [this] {
        if (txtLinhaSeparadora->text().toInt() < 0)
            txtLinhaSeparadora->setText(QStringLiteral("0"));
    });
}

void frm_Ope_Impressao::dimensionar()
{
    // 7920 x 4515 twips, ou o que a página pede; os botões embaixo, à direita.
    const int margem = ui::twips(15);
    // The size hint is taken after carregar has filled the list and the tray box, so long names
    // can widen the dialog past 7920 twips.
    const QSize pagina = Tab->sizeHint();
    // The height adds the same 105-twip gaps above and below the buttons that resizeEvent uses, so
    // the tab is never squeezed below its hint.
    setFixedSize(
        std::max(ui::twips(7920), pagina.width() + 2 * margem),
        std::max(ui::twips(4515), margem + pagina.height() + ui::twips(105) + botCancelar->height() + ui::twips(105)));
}

void frm_Ope_Impressao::carregar()
{
    // With copies requested, the copies group replaces the separator group in their shared cell.
    if (mostrarNumeroCopias_) {
        FraCopias->show();
        fraLinhaSeparadora->hide();
    }
    // The preference is read only when the PDF entry is offered; otherwise the box stays unchecked
    // and the database is not touched.
    const bool pdfPadrao = mostrarImpressoraPDF_ && lerPreferencia();
    ckZeltaPDF->setChecked(pdfPadrao);
    const QString padrao = QPrinterInfo::defaultPrinterName();
    for (const QString &nome : QPrinterInfo::availablePrinterNames()) {
        auto *item = new QListWidgetItem(nome, ListView);
        // The system default printer is always selected and made current. It loses the default
        // icon when the PDF is the operator's default.
        if (nome == padrao) {
            itemPadrao_ = item;
            definirIcone(item, pdfPadrao ? kIconeImpressora : kIconePadrao);
            item->setSelected(true);
            ListView->setCurrentItem(item);
        } else
            definirIcone(item, kIconeImpressora);
    }
    // The tray index (0 to 4) is what filaTemBandeja and DestinoPapel receive, so this order must
    // match theirs.
    CbBandeja->addItems({QStringLiteral("(Padrão) Usa papel da bandeja padrão atual"),
                         QStringLiteral("Usa papel da bandeja superior"), QStringLiteral("Usa papel da bandeja inferior"),
                         QStringLiteral("Usa papel da bandeja central"),
                         QStringLiteral("Aguarda a inserção manual de cada folha de papel")});
    CbBandeja->setCurrentIndex(0);
    fraOrientacao->setEnabled(!naoMostrarOrientacao_);
    fraLinhaSeparadora->setEnabled(!naoMostrarLinhaSeparadora_);
    const EstadoImpressao &estado = *contexto_.estado;
    // An OrientacaoImpressao of 2 picks landscape and any other positive value picks portrait; 0
    // or less leaves the default. A disabled group ignores the state entirely.
    if (fraOrientacao->isEnabled() && estado.OrientacaoImpressao > 0)
        (estado.OrientacaoImpressao == 2 ? OptOrientacao2 : OptOrientacao1)->setChecked(true);
    if (fraLinhaSeparadora->isEnabled() && estado.LinhaSeparadoraCada > 0)
        txtLinhaSeparadora->setText(QString::number(estado.LinhaSeparadoraCada));
    // Without the PDF entry, the label shows instead of the box, and itemPdf_ stays null with
    // nothing connected.
    if (!mostrarImpressoraPDF_) {
        ckZeltaPDF->hide();
        lbPadrao->show();
        return;
    }
    ckZeltaPDF->show();
    lbPadrao->hide();
    // The PDF entry is added after all the system printers.
    itemPdf_ = new QListWidgetItem(kZeltaPdf, ListView);
    definirIcone(itemPdf_, fIconePDF());
    // With single selection, selecting the PDF entry moves the selection off the system default
    // printer.
    if (ckZeltaPDF->isChecked()) {
        ListView->setCurrentItem(itemPdf_);
        itemPdf_->setSelected(true);
    }
    // The signal is connected only after setChecked above, so loading the initial state never runs
    // marcarPadraoPdf or rewrites the preference.
    connect(ckZeltaPDF, &QCheckBox::toggled, this, &frm_Ope_Impressao::marcarPadraoPdf);
}

void frm_Ope_Impressao::definirIcone(QListWidgetItem *item, int icone)
{
    // The number is stored in the item so that marcarPadraoPdf can read back which of the PDF
    // states is shown, even when two states share an image.
    item->setData(kPapelIcone, icone);
    item->setIcon(imagem(icone));
}

bool frm_Ope_Impressao::existeZeltaPDF() const
{
    // With a registry its folders are used; otherwise the system folders are derived from the PDF
    // context's caminhoSistema. The file is looked for under "Dlls/".
    const updates::PastasComponentes pastas =
        contexto_.registro ? contexto_.registro->pastas() : updates::pastasDoSistema(contexto_.pdf.caminhoSistema);
    return QFileInfo::exists(
        updates::arquivoDoComponente(pastas, QStringLiteral("Dlls/") + QLatin1String(updates::kArquivoZeltaPDF)));
}

int frm_Ope_Impressao::fIconePDF() const
{
    // Precedence: missing beats pending, and pending beats the default or plain state. Pending can
    // only be reported when a registry is present.
    if (!existeZeltaPDF())
        return kIconePdfFaltando;
    if (contexto_.registro && contexto_.registro->Pendente(QLatin1String(updates::kArquivoZeltaPDF)))
        return kIconePdfPendente;
    return ckZeltaPDF->isChecked() ? kIconePdfPadrao : kIconePdf;
}

void frm_Ope_Impressao::marcarPadraoPdf(bool marcado)
{
    // Returns at once when there is no PDF entry.
    if (!itemPdf_)
        return;
    const int iconePdf = itemPdf_->data(kPapelIcone).toInt();
    // When checked, the system default loses its default icon. The PDF entry gets the default icon
    // only from the plain state, so a missing or pending icon stays as it is.
    if (marcado) {
        if (itemPadrao_)
            definirIcone(itemPadrao_, kIconeImpressora);
        if (iconePdf == kIconePdf)
            definirIcone(itemPdf_, kIconePdfPadrao);
    } else {
        if (iconePdf == kIconePdfPadrao)
            definirIcone(itemPdf_, kIconePdf);
        if (itemPadrao_)
            definirIcone(itemPadrao_, kIconePadrao);
    }
    // A missing or pending icon triggers verification, which may open the updates dialog. If
    // verification passes, the icon is recomputed; for example, a file now present with the box
    // checked gives kIconePdfPadrao.
    const int agora = itemPdf_->data(kPapelIcone).toInt();
    if ((agora == kIconePdfFaltando || agora == kIconePdfPendente) && verificarComponente())
        definirIcone(itemPdf_, fIconePDF());
    // A seleção volta a quem estava selecionado; marcado, vai para o PDF.
    QListWidgetItem *selecionado = ListView->currentItem();
    // With single selection each setSelected(true) clears the others, so the last non-null item in
    // this list ends up selected. That is the item that was current, or, when none was, the system
    // default.
    for (QListWidgetItem *item : {itemPdf_, itemPadrao_, selecionado})
        if (item) {
            item->setSelected(false);
            item->setSelected(true);
        }
    if (selecionado)
        ListView->setCurrentItem(selecionado);
    // When the box is checked and the previously current item was another printer, the PDF entry
    // takes over the selection.
    if (marcado && !itemPdf_->isSelected()) {
        ListView->setCurrentItem(itemPdf_);
        itemPdf_->setSelected(true);
    }
    // The preference is saved on every toggle, even when verification has failed.
    gravarPreferencia(marcado);
}

bool frm_Ope_Impressao::lerPreferencia()
{
    try {
        // This is the same call as in gravarPreferencia but with false, false; a jet::ErroJet
        // counts as "not default".
        return configBASE::fHabilitado(contexto_.sessao->bancoLocal, kChaveZeltaPdfPadrao,
                                       contexto_.sessao->operador.Codigo, false, false);
    } catch (const jet::ErroJet &) {
        return false;
    }
}

void frm_Ope_Impressao::gravarPreferencia(bool marcado)
{
    try {
        configBASE::fHabilitado(contexto_.sessao->bancoLocal, kChaveZeltaPdfPadrao, contexto_.sessao->operador.Codigo,
                                true, marcado);
    } catch (const jet::ErroJet &) {
        // a preferência fica como estava
    }
}

bool frm_Ope_Impressao::verificarComponente()
{
    // Without a registry only the file's presence counts. With one, fVerificarComponentePDF
    // decides and can run the updates dialog modally over this one.
    if (!contexto_.registro)
        return existeZeltaPDF();
    return updates::fVerificarComponentePDF(*contexto_.registro, [this] {
        updates::frm_Atualizacoes(*contexto_.registro, this).exec();
    });
}

void frm_Ope_Impressao::botImprimir_Click()
{
    QListWidgetItem *item = ListView->currentItem();
    // The current item may have been deselected, for example by a Ctrl-click; it only counts while
    // it is selected, otherwise the text is empty.
    if (item && !item->isSelected())
        item = nullptr;
    const QString texto = item ? item->text() : QString();
    EstadoImpressao &estado = *contexto_.estado;
    try {
        // Only names found in the system printer list change the paper destination; an empty text
        // and the PDF entry skip this branch.
        if (!texto.isEmpty() && QPrinterInfo::availablePrinterNames().contains(texto)) {
            const int bandeja = CbBandeja->currentIndex();
            // For a tray the printer lacks, a message is shown, the tray goes back to default and
            // the dialog stays open with Tag still "CANCELADO".
            if (!filaTemBandeja(texto, bandeja)) {
                fMensagem(QStringLiteral("A alimentação do papel não está disponível nesta impressora."),
                          msg::vbCritical);
                CbBandeja->setCurrentIndex(0);
                return;
            }
            estado.impressoraAtual = texto;
            estado.bandejaAtual = bandeja;
            // The state keeps the printer and tray, and ImpressoraRelatorio is rebuilt around a
            // paper destination that uses its own Nome.
            estado.ImpressoraRelatorio.Inicializar(std::make_unique<DestinoPapel>(texto, bandeja, estado.ImpressoraRelatorio.Nome));
        }
        // Orientation and separator are saved for any choice, even with nothing selected and
        // before the PDF check below. The copies box is not read here.
        estado.OrientacaoImpressao = OptOrientacao1->isChecked() ? 1 : 2;
        // Both an empty box and a lone "-" give 0.
        estado.LinhaSeparadoraCada = std::max(0, txtLinhaSeparadora->text().toInt());
        if (mostrarImpressoraPDF_ && texto == kZeltaPdf) {
            // When verification fails the dialog stays open, but the orientation and separator
            // written above remain in the state.
            if (!verificarComponente())
                return;
            estado.ImpressoraRelatorio.Inicializar(std::make_unique<DestinoPdf>(contexto_.pdf));
        }
    } catch (const ErroImpressao &e) {
        // An ErroImpressao from either Inicializar is logged under this method's name, and the
        // dialog stays open.
        mod_TratamentoErro::Sub_MsgErr_GravaLog(contexto_.sessao->destinoLog(), textoErro(e.numero, e.descricao),
                                                QStringLiteral("frm_Ope_Impressao.botImprimir_Click"));
        return;
    }
    // "OK" is the only value fEscolherImpressora treats as confirmed.
    Tag = QStringLiteral("OK");
    accept();
}

void frm_Ope_Impressao::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Focus on the list lets the arrow keys move between outputs at once.
    ListView->setFocus();
    // Reset on every show, so closing the window or pressing Cancelar leaves "CANCELADO".
    Tag = QStringLiteral("CANCELADO");
    // Pops one level of the application override cursor, so a wait cursor the caller pushed does
    // not stay over the dialog.
    QApplication::restoreOverrideCursor();
}

void frm_Ope_Impressao::resizeEvent(QResizeEvent *evento)
{
    QDialog::resizeEvent(evento);
    const int margem = ui::twips(15);
    // Cancelar sits 105 twips from the right and bottom edges, Imprimir sits 90 twips to its left,
    // and the tab fills the rest with a 15-twip margin above the buttons' 105-twip gap.
    botCancelar->move(width() - botCancelar->width() - ui::twips(105), height() - botCancelar->height() - ui::twips(105));
    botImprimir->move(botCancelar->x() - botImprimir->width() - ui::twips(90), botCancelar->y());
    Tab->setGeometry(margem, margem, width() - 2 * margem, botCancelar->y() - ui::twips(105) - margem);
}

bool Func_Existe_Alguma_Impressora()
{
    // A name that is empty or only whitespace does not count as a printer.
    for (const QString &nome : QPrinterInfo::availablePrinterNames())
        if (!nome.trimmed().isEmpty())
            return true;
    return false;
}

bool fEscolherImpressora(const ContextoDialogoImpressao &contexto, bool vNaoMostrarLinhaSeparadora,
                         bool vNaoMostrarOrientacao, bool vMostrarImpressoraPDF, bool vMostrarNumeroCopias,
                         QWidget *dono)
{
    // With no system printer, the dialog is never built, even when the PDF entry would have been
    // offered.
    if (!Func_Existe_Alguma_Impressora()) {
        fMensagem(QStringLiteral("Não foi localizada nenhuma impressora na lista de impressoras."), msg::vbInformation);
        return false;
    }
    frm_Ope_Impressao dialogo(contexto, vNaoMostrarLinhaSeparadora, vNaoMostrarOrientacao, vMostrarImpressoraPDF,
                              vMostrarNumeroCopias, dono);
    // The exec() result is ignored; Tag decides the answer.
    dialogo.exec();
    return dialogo.Tag == QLatin1String("OK");
}

}  // namespace reports
