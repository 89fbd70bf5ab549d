/*
 * Derives minimum widths from the fonts actually in use. A line edit fits its widest sample, any
 * control fits its size hint, and a column fits its header or its widest sample. Each width is the
 * larger of the twips width and the font-based one, so nothing becomes narrower than designed.
 */
#include "Medidas.h"

#include "Estilo.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>

namespace ui {

void caberTexto(QLineEdit *caixa, const QStringList &amostras, int larguraTwips)
{
    const QFontMetrics medida(caixa->font());
    int texto = 0;
    for (const QString &a : amostras)
        texto = std::max(texto, medida.horizontalAdvance(a));
    // As margens do texto na caixa (2 de cada lado), a moldura e o cursor.
    const QMargins margens = caixa->textMargins();
    const int moldura = caixa->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, caixa);
    // Example: an 80 px sample, zero text margins and a 1 px frame give 80 + 4 + 0 + 2 + 2 = 88
    // px.
    const int pedida = texto + 2 * 2 + margens.left() + margens.right() + 2 * moldura + 2;
    caixa->setMinimumWidth(std::max(twips(larguraTwips), pedida));
}

void caberNoTexto(QWidget *controle, int larguraTwips)
{
    controle->setMinimumWidth(std::max(twips(larguraTwips), controle->sizeHint().width()));
}

int larguraColuna(const QTableView *grade, int coluna, const QStringList &amostras)
{
    int largura = grade->horizontalHeader()->sectionSizeHint(coluna);
    const QFontMetrics medida(grade->font());
    // Example: a focus margin of 2 gives 2 × (2 + 1) + 2 = 8 px added to each sample's width. The
    // result is compared with the header's own hint.
    const int margem = 2 * (grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1) + 2;
    for (const QString &a : amostras)
        largura = std::max(largura, medida.horizontalAdvance(a) + margem);
    return largura;
}

}  // namespace ui
