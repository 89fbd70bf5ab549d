#include "frm_Ope_Impressao.h"

#include "config/configBASE.h"
#include "reports/DestinoPapel.h"
#include "reports/DestinoPdf.h"
#include "reports/ErroImpressao.h"
#include "sessao/Sessao.h"
#include "updates/ClassAtualizacoes.h"
#include "updates/Pastas.h"
#include "updates/VerificarComponentePDF.h"
#include "updates/janelas/frm_Atualizacoes.h"
#include "util/Mensagem.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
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

const QString kZeltaPdf = QStringLiteral("Zelta PDF");
constexpr int kChaveZeltaPdfPadrao = 1070199;

QIcon imagem(int icone)
{
    // As figuras da lista: impressora, impressora padrão e as do PDF.
    QStyle *estilo = QApplication::style();
    switch (icone) {
    case kIconePadrao: return estilo->standardIcon(QStyle::SP_DialogApplyButton);
    case kIconePdf:
    case kIconePdfPadrao: return estilo->standardIcon(QStyle::SP_FileIcon);
    case kIconePdfFaltando: return estilo->standardIcon(QStyle::SP_MessageBoxCritical);
    case kIconePdfPendente: return estilo->standardIcon(QStyle::SP_BrowserReload);
    default: return estilo->standardIcon(QStyle::SP_ComputerIcon);
    }
}

QGroupBox *grupo(QWidget *pai, const QString &titulo, QRect onde)
{
    auto *g = new QGroupBox(titulo, pai);
    g->setGeometry(onde);
    return g;
}

}  // namespace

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
}

void frm_Ope_Impressao::montar()
{
    setFixedSize(ui::twips(7920), ui::twips(4515));
    Tab = new QTabWidget(this);
    auto *geral = new QWidget;
    Tab->addTab(geral, QStringLiteral("Geral"));
    auto *fraImpressoras = grupo(geral, QStringLiteral("Selecionar Impressora"), ui::twips(135, 90, 7575, 1770));
    ListView = new QListWidget(fraImpressoras);
    ListView->setGeometry(ui::twips(135, 270, 7305, 1350));
    ListView->setViewMode(QListView::IconMode);
    ListView->setMovement(QListView::Static);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    fraOrientacao = grupo(geral, QStringLiteral("Orientação"), ui::twips(135, 1935, 1455, 1455));
    OptOrientacao1 = new QRadioButton(QStringLiteral("Retrato"), fraOrientacao);
    OptOrientacao1->setGeometry(ui::twips(135, 360, 1200, 300));
    OptOrientacao2 = new QRadioButton(QStringLiteral("Paisagem"), fraOrientacao);
    OptOrientacao2->setGeometry(ui::twips(135, 810, 1200, 300));
    OptOrientacao1->setChecked(true);
    FraAlimentacao = grupo(geral, QStringLiteral("Alimentação do papel"), ui::twips(1755, 1935, 5955, 690));
    (new QLabel(QStringLiteral("Alimentação"), FraAlimentacao))->setGeometry(ui::twips(120, 300, 1000, 255));
    CbBandeja = new QComboBox(FraAlimentacao);
    CbBandeja->setGeometry(ui::twips(1140, 270, 4695, 315));
    fraLinhaSeparadora = grupo(geral, QStringLiteral("Linha separadora"), ui::twips(1755, 2700, 2445, 690));
    (new QLabel(QStringLiteral("Impressa a cada              linhas"), fraLinhaSeparadora))
        ->setGeometry(ui::twips(120, 300, 2250, 255));
    txtLinhaSeparadora = new QLineEdit(fraLinhaSeparadora);
    txtLinhaSeparadora->setGeometry(ui::twips(1395, 270, 465, 315));
    txtLinhaSeparadora->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,4}")), this));
    FraCopias = grupo(geral, QStringLiteral("Cópias"), ui::twips(1755, 2700, 2445, 690));
    (new QLabel(QStringLiteral("Número de Cópias"), FraCopias))->setGeometry(ui::twips(120, 300, 1300, 255));
    txtCopias = new QLineEdit(FraCopias);
    txtCopias->setGeometry(ui::twips(1395, 270, 465, 315));
    txtCopias->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), this));
    FraCopias->hide();
    FraPadrao = grupo(geral, QStringLiteral("Impressora padrão"), ui::twips(4365, 2700, 3345, 690));
    ckZeltaPDF = new QCheckBox(QStringLiteral("Definir Zelta PDF"), FraPadrao);
    ckZeltaPDF->setGeometry(ui::twips(135, 300, 3000, 255));
    lbPadrao = new QLabel(QStringLiteral("Não disponível"), FraPadrao);
    lbPadrao->setGeometry(ui::twips(135, 300, 3000, 255));
    botImprimir = new QPushButton(QStringLiteral("Im&primir"), this);
    botImprimir->resize(ui::twips(1410), ui::twips(315));
    botCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    botCancelar->resize(ui::twips(1410), ui::twips(315));

    connect(botImprimir, &QPushButton::clicked, this, &frm_Ope_Impressao::botImprimir_Click);
    connect(botCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtLinhaSeparadora, &QLineEdit::editingFinished, this, [this] {
        if (txtLinhaSeparadora->text().toInt() < 0)
            txtLinhaSeparadora->setText(QStringLiteral("0"));
    });
}

void frm_Ope_Impressao::carregar()
{
    if (mostrarNumeroCopias_) {
        FraCopias->show();
        fraLinhaSeparadora->hide();
    }
    const bool pdfPadrao = mostrarImpressoraPDF_ && lerPreferencia();
    ckZeltaPDF->setChecked(pdfPadrao);
    const QString padrao = QPrinterInfo::defaultPrinterName();
    for (const QString &nome : QPrinterInfo::availablePrinterNames()) {
        auto *item = new QListWidgetItem(nome, ListView);
        if (nome == padrao) {
            itemPadrao_ = item;
            definirIcone(item, pdfPadrao ? kIconeImpressora : kIconePadrao);
            item->setSelected(true);
            ListView->setCurrentItem(item);
        } else
            definirIcone(item, kIconeImpressora);
    }
    CbBandeja->addItems({QStringLiteral("(Padrão) Usa papel da bandeja padrão atual"),
                         QStringLiteral("Usa papel da bandeja superior"), QStringLiteral("Usa papel da bandeja inferior"),
                         QStringLiteral("Usa papel da bandeja central"),
                         QStringLiteral("Aguarda a inserção manual de cada folha de papel")});
    CbBandeja->setCurrentIndex(0);
    fraOrientacao->setEnabled(!naoMostrarOrientacao_);
    fraLinhaSeparadora->setEnabled(!naoMostrarLinhaSeparadora_);
    const EstadoImpressao &estado = *contexto_.estado;
    if (fraOrientacao->isEnabled() && estado.OrientacaoImpressao > 0)
        (estado.OrientacaoImpressao == 2 ? OptOrientacao2 : OptOrientacao1)->setChecked(true);
    if (fraLinhaSeparadora->isEnabled() && estado.LinhaSeparadoraCada > 0)
        txtLinhaSeparadora->setText(QString::number(estado.LinhaSeparadoraCada));
    if (!mostrarImpressoraPDF_) {
        ckZeltaPDF->hide();
        lbPadrao->show();
        return;
    }
    ckZeltaPDF->show();
    lbPadrao->hide();
    itemPdf_ = new QListWidgetItem(kZeltaPdf, ListView);
    definirIcone(itemPdf_, fIconePDF());
    if (ckZeltaPDF->isChecked()) {
        ListView->setCurrentItem(itemPdf_);
        itemPdf_->setSelected(true);
    }
    connect(ckZeltaPDF, &QCheckBox::toggled, this, &frm_Ope_Impressao::marcarPadraoPdf);
}

void frm_Ope_Impressao::definirIcone(QListWidgetItem *item, int icone)
{
    item->setData(kPapelIcone, icone);
    item->setIcon(imagem(icone));
}

int frm_Ope_Impressao::fIconePDF() const
{
    const QString caminho = contexto_.pdf.caminhoSistema + QStringLiteral("Dlls/") + QLatin1String(updates::kArquivoZeltaPDF);
    if (!QFileInfo::exists(updates::arquivoNoDisco(caminho)))
        return kIconePdfFaltando;
    if (contexto_.registro && contexto_.registro->Pendente(QLatin1String(updates::kArquivoZeltaPDF)))
        return kIconePdfPendente;
    return ckZeltaPDF->isChecked() ? kIconePdfPadrao : kIconePdf;
}

void frm_Ope_Impressao::marcarPadraoPdf(bool marcado)
{
    if (!itemPdf_)
        return;
    const int iconePdf = itemPdf_->data(kPapelIcone).toInt();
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
    const int agora = itemPdf_->data(kPapelIcone).toInt();
    if ((agora == kIconePdfFaltando || agora == kIconePdfPendente) && verificarComponente())
        definirIcone(itemPdf_, fIconePDF());
    // A seleção volta a quem estava selecionado; marcado, vai para o PDF.
    QListWidgetItem *selecionado = ListView->currentItem();
    for (QListWidgetItem *item : {itemPdf_, itemPadrao_, selecionado})
        if (item) {
            item->setSelected(false);
            item->setSelected(true);
        }
    if (selecionado)
        ListView->setCurrentItem(selecionado);
    if (marcado && !itemPdf_->isSelected()) {
        ListView->setCurrentItem(itemPdf_);
        itemPdf_->setSelected(true);
    }
    gravarPreferencia(marcado);
}

bool frm_Ope_Impressao::lerPreferencia()
{
    try {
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
    if (!contexto_.registro)
        return QFileInfo::exists(updates::arquivoNoDisco(contexto_.pdf.caminhoSistema + QStringLiteral("Dlls/")
                                                         + QLatin1String(updates::kArquivoZeltaPDF)));
    return updates::fVerificarComponentePDF(*contexto_.registro, [this] {
        updates::frm_Atualizacoes(*contexto_.registro, this).exec();
    });
}

void frm_Ope_Impressao::botImprimir_Click()
{
    QListWidgetItem *item = ListView->currentItem();
    if (item && !item->isSelected())
        item = nullptr;
    const QString texto = item ? item->text() : QString();
    EstadoImpressao &estado = *contexto_.estado;
    try {
        if (!texto.isEmpty() && QPrinterInfo::availablePrinterNames().contains(texto)) {
            const int bandeja = CbBandeja->currentIndex();
            if (!filaTemBandeja(texto, bandeja)) {
                fMensagem(QStringLiteral("A alimentação do papel não está disponível nesta impressora."),
                          msg::vbCritical);
                CbBandeja->setCurrentIndex(0);
                return;
            }
            estado.impressoraAtual = texto;
            estado.bandejaAtual = bandeja;
            estado.ImpressoraRelatorio.Inicializar(std::make_unique<DestinoPapel>(texto, bandeja, estado.ImpressoraRelatorio.Nome));
        }
        estado.OrientacaoImpressao = OptOrientacao1->isChecked() ? 1 : 2;
        estado.LinhaSeparadoraCada = std::max(0, txtLinhaSeparadora->text().toInt());
        if (mostrarImpressoraPDF_ && texto == kZeltaPdf) {
            if (!verificarComponente())
                return;
            estado.ImpressoraRelatorio.Inicializar(std::make_unique<DestinoPdf>(contexto_.pdf));
        }
    } catch (const ErroImpressao &e) {
        mod_TratamentoErro::Sub_MsgErr_GravaLog(contexto_.sessao->destinoLog(), textoErro(e.numero, e.descricao),
                                                QStringLiteral("frm_Ope_Impressao.botImprimir_Click"));
        return;
    }
    Tag = QStringLiteral("OK");
    accept();
}

void frm_Ope_Impressao::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    ListView->setFocus();
    Tag = QStringLiteral("CANCELADO");
    QApplication::restoreOverrideCursor();
}

void frm_Ope_Impressao::resizeEvent(QResizeEvent *evento)
{
    QDialog::resizeEvent(evento);
    const int margem = ui::twips(15);
    botCancelar->move(width() - botCancelar->width() - ui::twips(105), height() - botCancelar->height() - ui::twips(105));
    botImprimir->move(botCancelar->x() - botImprimir->width() - ui::twips(90), botCancelar->y());
    Tab->setGeometry(margem, margem, width() - 2 * margem, botCancelar->y() - ui::twips(105) - margem);
}

bool Func_Existe_Alguma_Impressora()
{
    for (const QString &nome : QPrinterInfo::availablePrinterNames())
        if (!nome.trimmed().isEmpty())
            return true;
    return false;
}

bool fEscolherImpressora(const ContextoDialogoImpressao &contexto, bool vNaoMostrarLinhaSeparadora,
                         bool vNaoMostrarOrientacao, bool vMostrarImpressoraPDF, bool vMostrarNumeroCopias,
                         QWidget *dono)
{
    if (!Func_Existe_Alguma_Impressora()) {
        fMensagem(QStringLiteral("Não foi localizada nenhuma impressora na lista de impressoras."), msg::vbInformation);
        return false;
    }
    frm_Ope_Impressao dialogo(contexto, vNaoMostrarLinhaSeparadora, vNaoMostrarOrientacao, vMostrarImpressoraPDF,
                              vMostrarNumeroCopias, dono);
    dialogo.exec();
    return dialogo.Tag == QLatin1String("OK");
}

}  // namespace reports
