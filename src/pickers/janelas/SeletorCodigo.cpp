/*
 * A product picker window that lists products by code and moves the grid to the matching row as
 * the operator types. The constructor lays out three controls: the search box, a combo that picks
 * which code to match, and a supplier combo. Label widths in the screen font can push these
 * controls right of their minimum twip positions. carregarLista loads rows for the chosen code
 * kind and optional supplier, and ajustarColumnas builds columns from the price captions that load
 * returns. The combos' change handlers reload, search again and save the code choice. eventFilter
 * sends digits typed in the grid to the search box, with manterSelecaoPesquisa_ telling the next
 * focus-in not to select everything.
 */
#include "SeletorCodigo.h"

#include "config/configINI.h"
#include "pickers/CargaLista.h"
#include "sessao/Sessao.h"
#include "ui/janelas/ComboColunas.h"
#include "ui/janelas/Estilo.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

namespace pickers {

namespace {

// Rótulo à esquerda do controle, alinhado a ele.
void rotular(QWidget *controle, const QString &texto)
{
    // The label is parented to the control's parent, so it shares the control's coordinate system.
    auto *l = new QLabel(texto, controle->parentWidget());
    l->adjustSize();
    // The label sits 90 twips left of the control and is centred vertically; a 21 px control with
    // a 15 px label puts the label 3 px below the control's top.
    l->move(controle->x() - l->width() - ui::twips(90), controle->y() + (controle->height() - l->height()) / 2);
}

}  // namespace

SeletorCodigo::SeletorCodigo(Sessao &sessao, QWidget *pai)
    : JanelaSeletor(sessao, kPosicoesPorCodigo, QStringLiteral("Produtos em Ordem de Código"), 40, pai)
{
    setObjectName(QStringLiteral("frm_Selecionar_Produto_Codigo"));
    QualCodigo = new QComboBox(this);
    QualCodigo->addItems({QStringLiteral("Código do Produto"), QStringLiteral("Código no Fornecedor Principal"),
                          QStringLiteral("Todos Códigos dos Fornecedores")});
    TxFornecedor = new QComboBox(this);
    // As posições em twips são o mínimo: os rótulos inteiros na fonte da tela
    // empurram as caixas para a direita, e a altura é a que as caixas pedem.
    const QFontMetrics medida(font());
    const int rotulos = std::max(medida.horizontalAdvance(QStringLiteral("Pesquisa código")),
                                 medida.horizontalAdvance(QStringLiteral("Fornecedor")));
    // The first column starts at 1650 twips, or further right when the widest label plus a 90-twip
    // margin on each side needs more room.
    const int x = std::max(ui::twips(1650), ui::twips(90) + rotulos + ui::twips(90));
    // One height is shared by both rows so the search box and combos line up; it is at least 315
    // twips.
    const int altura = std::max({ui::twips(315), TextoPesquisa->sizeHint().height(), QualCodigo->sizeHint().height()});
    TextoPesquisa->setGeometry(x, ui::twips(90), ui::twips(2550), altura);
    rotular(TextoPesquisa, QStringLiteral("Pesquisa código"));
    // The code combo starts at least at 4600 twips, or else after the search box's right edge plus
    // a 180-twip gap and room for the "no" label.
    const int xQual = std::max(ui::twips(4600), TextoPesquisa->geometry().right() + ui::twips(180)
                                                    + medida.horizontalAdvance(QStringLiteral("no")));
    QualCodigo->setGeometry(xQual, ui::twips(90), std::max(ui::twips(3000), QualCodigo->sizeHint().width()), altura);
    rotular(QualCodigo, QStringLiteral("no"));
    const int qual = sessao.configuracaoIni().OPER_F4QualCodigo;
    // A stored index outside the combo's range falls back to 0; with three items, a stored 5 or -1
    // selects the first one.
    QualCodigo->setCurrentIndex(qual >= 0 && qual < QualCodigo->count() ? qual : 0);
    QualCodigo->installEventFilter(this);
    // The supplier row starts one step below the first row; the step is 360 twips or the control
    // height plus 45 twips, whichever is larger.
    TxFornecedor->setGeometry(x, ui::twips(90) + std::max(ui::twips(360), altura + ui::twips(45)), ui::twips(2550),
                              altura);
    rotular(TxFornecedor, QStringLiteral("Fornecedor"));
    // geometry().bottom() is the last pixel row, so +1 gives the lower edge; the list starts 90
    // twips below it.
    topoLista = ui::emTwips(TxFornecedor->geometry().bottom() + 1) + 90;
    TxFornecedor->installEventFilter(this);
    encherFiltros();
    Lista->installEventFilter(this);
    TextoPesquisa->installEventFilter(this);
    connect(TextoPesquisa, &QLineEdit::textChanged, this, &SeletorCodigo::buscar);
    connect(QualCodigo, &QComboBox::activated, this, &SeletorCodigo::trocarQualCodigo);
    connect(TxFornecedor, &QComboBox::activated, this, &SeletorCodigo::trocarFornecedor);
}

void SeletorCodigo::encherFiltros()
{
    ui::encherCombo(TxFornecedor, pCarregarFornecedores(sessao_.camada()));
    // Index 0 is read by carregarLista as "no supplier filter".
    TxFornecedor->setCurrentIndex(TxFornecedor->count() > 0 ? 0 : -1);
}

void SeletorCodigo::carregarLista()
{
    std::optional<int> fornecedor;
    // With no selection, the combo is set back to the first item and no supplier filter is used;
    // any later item passes its item data as the supplier id.
    if (TxFornecedor->currentIndex() < 0)
        TxFornecedor->setCurrentIndex(0);
    else if (TxFornecedor->currentIndex() > 0)
        fornecedor = TxFornecedor->currentData().toInt();
    // The captions are kept so ajustarColunas can build columns without reloading.
    legendas_ = carregarPorCodigo(sessao_, lista_, QualCodigo->currentIndex(), fornecedor, larguraGradeTwips(),
                                  QDate::currentDate());
}

void SeletorCodigo::ajustarColunas()
{
    lista_.definirColunas(colunasPorCodigo(legendas_, QualCodigo->currentIndex(), opcoesColunas(sessao_), larguraGradeTwips()));
    aplicarColunas();
}

void SeletorCodigo::buscar()
{
    // While a reload is pending the search is skipped, because the rows it would search are about
    // to be replaced.
    if (recargaPendente_)
        return;
    Lista->clearSelection();
    if (lista_.linhas() == 0)
        return;
    // Only the product-code kind translates the typed text through codigoDasBarras.
    if (QualCodigo->currentIndex() == kCodigoProduto) {
        const auto codigo = codigoDasBarras(sessao_, TextoPesquisa->text());
        // When the translated code differs from the text, setting it fires textChanged, which
        // calls buscar again with the code. The second call finds them equal and positions the
        // grid, so positioning happens only once.
        if (codigo && *codigo != TextoPesquisa->text()) {
            TextoPesquisa->setText(*codigo);  // a troca busca de novo
            TextoPesquisa->setCursorPosition(static_cast<int>(codigo->size()));
            return;
        }
    }
    posicionar(linhaPorCodigo(lista_, QualCodigo->currentIndex(), TextoPesquisa->text()), true);
}

void SeletorCodigo::trocarQualCodigo()
{
    configINI &ini = sessao_.configuracaoIni();
    // While a reload is pending, the reload and search are skipped, but the new choice below is
    // still saved to the configuration.
    if (!recargaPendente_) {
        carregar();
        if (TextoPesquisa->isVisible())
            TextoPesquisa->setFocus();
        buscar();
    }
    // The choice is stored as the combo index, which the constructor reads back with range
    // checking.
    ini.OPER_F4QualCodigo = static_cast<qint16>(QualCodigo->currentIndex());
    ini.SalvarF4();
}

void SeletorCodigo::trocarFornecedor()
{
    carregar();
    buscar();
}


bool SeletorCodigo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && objeto == Lista) {
        const QString texto = static_cast<QKeyEvent *>(evento)->text();
        // isDigit accepts digits from any script, so the code-point check limits this to ASCII
        // 0–9.
        if (texto.size() == 1 && texto.at(0).isDigit() && texto.at(0).unicode() < 0x80) {
            // Um algarismo na grade começa uma busca nova na caixa.
            manterSelecaoPesquisa_ = true;
            TextoPesquisa->setText(texto);
            TextoPesquisa->setCursorPosition(1);
            TextoPesquisa->setFocus();
            // The key is consumed so the grid does not also handle it.
            return true;
        }
    }
    if (evento->type() == QEvent::KeyRelease && (objeto == QualCodigo || objeto == TxFornecedor)) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (objeto == QualCodigo) {
                trocarQualCodigo();
            } else {
                QApplication::processEvents();
                trocarFornecedor();
            }
            return true;
        }
    }
    // Each focus-in either clears the flag set by a grid digit or selects all the text.
    if (evento->type() == QEvent::FocusIn && objeto == TextoPesquisa) {
        if (manterSelecaoPesquisa_)
            manterSelecaoPesquisa_ = false;
        else
            QTimer::singleShot(0, TextoPesquisa, &QLineEdit::selectAll);
    }
    return JanelaSeletor::eventFilter(objeto, evento);
}

}  // namespace pickers
