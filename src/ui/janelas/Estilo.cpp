/*
 * Converts twips to pixels at the screen's logical dpi and back, shrinks label fonts until the
 * text fits, and applies theme colours to Qt windows. pAplicarTema resolves a theme id and gives
 * the menu and toolbar container a style sheet built from the theme's INI resource.
 * pEstilizarJanela paints the window, group boxes, check boxes and radio buttons with the colour
 * of the theme currently applied, and turns on alternating rows in table views.
 * Objetos_Inicializar::Inicializar styles the top-level window and then calls prepararTeclado, so
 * every push button in it answers Enter.
 */
#include "Estilo.h"

#include "ui/Temas.h"
#include "util/PastasDoPrograma.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTableView>

namespace ui {

namespace {

// Colours are packed ints with red in the low byte, green in the next and blue in the third:
// 0x00FF00 gives (0, 255, 0). The marker kCorFaceBotao maps instead to the application palette's
// button colour.
QColor corVb(int valor)
{
    if (valor == kCorFaceBotao)
        return QApplication::palette().color(QPalette::Button);
    return QColor(valor & 0xff, (valor >> 8) & 0xff, (valor >> 16) & 0xff);
}

// Cores do tema, lidas do arquivo de recurso (um INI nosso em Dlls/).
QString folhaDoTema(const LinhaTema &linha, const QString &caminhoSistema)
{
    // A theme without a resource yields an empty sheet, so pAplicarTema clears whatever sheet the
    // bars had before.
    if (linha.recurso.isEmpty())
        return {};
    QSettings recurso(util::recursoDaLojaOuDoPrograma(caminhoSistema, linha.recurso), QSettings::IniFormat);
    // Keys are read from the group named by the theme's configuracao. Each missing key falls back
    // to its own default colour.
    recurso.beginGroup(linha.configuracao);
    const QString fundo = recurso.value(QStringLiteral("fundo"), QStringLiteral("#ffffff")).toString();
    const QString texto = recurso.value(QStringLiteral("texto"), QStringLiteral("#202020")).toString();
    const QString destaque = recurso.value(QStringLiteral("destaque"), QStringLiteral("#cde6f7")).toString();
    const QString borda = recurso.value(QStringLiteral("borda"), QStringLiteral("#a0a0a0")).toString();
    // The four arguments fill %1 to %4 in order. The border colour (%4) is used by both the menu
    // and the toolbar rules.
    return QStringLiteral("QMenu { background: %1; color: %2; border: 1px solid %4; }"
                          "QMenu::item:selected { background: %3; color: %2; }"
                          "QMenu::item:disabled { color: #909090; }"
                          "QToolBar { background: %1; border-bottom: 1px solid %4; }"
                          "QToolButton:checked, QToolButton:hover { background: %3; }")
        .arg(fundo, texto, destaque, borda);
}

}  // namespace

int twips(int valor)
{
    const QScreen *tela = QApplication::primaryScreen();
    const double dpi = tela ? tela->logicalDotsPerInch() : 96.0;
    // Example: 1500 twips is 100 px at 96 dpi and 125 px at 120 dpi. Without a primary screen, 96
    // dpi is assumed.
    return qRound(valor / 15.0 * dpi / 96.0);
}

int emTwips(int pixels)
{
    const QScreen *tela = QApplication::primaryScreen();
    const double dpi = tela ? tela->logicalDotsPerInch() : 96.0;
    // Example: 100 px at 120 dpi gives 1200 twips, because the dpi ratio is inverted from twips().
    return qRound(pixels * 15.0 * 96.0 / dpi);
}

QRect twips(int x, int y, int largura, int altura)
{
    return QRect(twips(x), twips(y), twips(largura), twips(altura));
}

void caberNaLargura(QLabel *rotulo)
{
    QFont f = rotulo->font();
    // Shrinks the font in 0.5 pt steps while the text is wider than the label minus 4 px, and
    // stops at 6 pt. QFont reports -1 for a size set in pixels, so such fonts are left alone.
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(rotulo->text()) > rotulo->width() - 4)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    rotulo->setFont(f);
}

void pAplicarTema(int &id, QWidget *barras, const QString &caminhoSistema)
{
    // id is passed by reference, so whatever resolverTema writes into it reaches the caller.
    const LinhaTema linha = resolverTema(id, caminhoSistema);
    if (barras)
        barras->setStyleSheet(folhaDoTema(linha, caminhoSistema));
}

void pEstilizarJanela(QWidget *janela, bool manterFundo, bool manterGrades, bool semMoldura)
{
    (void)semMoldura;  // as molduras seguem o gerenciador de janelas
    // The colour comes from TemaAplicado, not from any id given to pAplicarTema. The theme must
    // therefore be applied before windows are styled.
    const QColor fundo = corVb(fundoTematico(TemaAplicado));
    if (!manterFundo) {
        QPalette p = janela->palette();
        p.setColor(QPalette::Window, fundo);
        janela->setPalette(p);
        janela->setAutoFillBackground(true);
    }
    // Labels stop filling their own background, so the window colour shows through them.
    for (QLabel *l : janela->findChildren<QLabel *>())
        l->setAutoFillBackground(false);
    // Group boxes, check boxes and radio buttons get the theme colour even when manterFundo keeps
    // the form's own background.
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (qobject_cast<QGroupBox *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            QPalette p = w->palette();
            p.setColor(QPalette::Window, fundo);
            w->setPalette(p);
        }
    }
    if (!manterGrades)
        for (QTableView *g : janela->findChildren<QTableView *>()) {
            g->setAlternatingRowColors(true);
            QPalette p = g->palette();
            // A nonzero CorLinhaAlternada overrides the theme; zero means the theme's
            // alternate-row colour is used.
            p.setColor(QPalette::AlternateBase, corVb(CorLinhaAlternada ? CorLinhaAlternada : corLinhaAlternadaDoTema(0)));
            g->setPalette(p);
            g->setSelectionBehavior(QAbstractItemView::SelectRows);
            g->setDragEnabled(false);
        }
}

void Objetos_Inicializar::Inicializar(QWidget *janela, bool vMostrarEditaveis, bool vSemJanela, bool vNaoAlterarGrids,
                                      bool vNaoTrocarFundoForm)
{
    (void)vMostrarEditaveis;  // falso em todas as chamadas: nada a anexar
    // The widget's top-level window is used, so passing any child still styles the whole window
    // and stores that window in cForm.
    cForm = janela->window();
    // vNaoTrocarFundoForm becomes manterFundo and vNaoAlterarGrids becomes manterGrades. The
    // argument order differs from Inicializar's.
    pEstilizarJanela(cForm, vNaoTrocarFundoForm, vNaoAlterarGrids, vSemJanela);
    prepararTeclado(cForm);
}

void molduraFixa(QWidget *janela)
{
    auto *moldura = new QFrame(janela);
    moldura->setFrameStyle(QFrame::WinPanel | QFrame::Raised);
    // The frame takes the window's current rect once and does not follow later resizes.
    moldura->setGeometry(janela->rect());
    // The frame lets clicks through to the widgets beneath it. lower() then stacks it behind its
    // siblings.
    moldura->setAttribute(Qt::WA_TransparentForMouseEvents);
    moldura->lower();
}

void prepararTeclado(QWidget *janela)
{
    // Enter aperta o botão com o foco, como no sistema de origem, em qualquer
    // janela (o Qt só faz isso nos diálogos). Com foco, esse botão também se
    // desenha marcado, venha o foco de um Tab ou do programa (Qt só marca o foco
    // de teclado, e o programa leva o foco a "Incluir" e a "Gravar").
    for (QPushButton *b : janela->findChildren<QPushButton *>())
        b->setAutoDefault(true);
}

}  // namespace ui
