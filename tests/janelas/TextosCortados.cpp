/*
 * Walks the visible widgets of one window and collects text-clipping problems as readable strings.
 * textosCortados sends each table view to conferirGrade and every other widget to conferirTexto,
 * and both add to one shared problemas list, which comes back empty when nothing is cut. Texts are
 * measured against their size hint and one font line; labels, check boxes and radio buttons are
 * also checked for staying inside their parent and not overlapping visible siblings. Grids compare
 * each visible column's width with its header hint, and with its cell hint only for the titles
 * given in colunasInteiras.
 */
#include "TextosCortados.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>

namespace {

// Prefix for each problem, for example a QLabel showing "Total" gives "QLabel 'Total'".
QString nome(const QWidget *w, const QString &texto)
{
    return QString("%1 '%2'").arg(w->metaObject()->className(), texto);
}

// Only labels and buttons have text here. A label showing a pixmap counts as textless, so images
// are never measured, and other widgets return empty so the caller skips them.
QString textoDe(const QWidget *w)
{
    if (const auto *l = qobject_cast<const QLabel *>(w))
        return l->pixmap().isNull() ? l->text() : QString();
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    return {};
}

void conferirTexto(const QWidget *w, QStringList &problemas)
{
    const QString texto = textoDe(w);
    if (texto.trimmed().isEmpty())
        return;
    const auto *rotulo = qobject_cast<const QLabel *>(w);
    // A word-wrapping label can break its text over lines, so only non-wrapping widgets must be as
    // wide as their size hint.
    if (!(rotulo && rotulo->wordWrap()) && w->width() < w->sizeHint().width())
        problemas << nome(w, texto) + QString(": largura %1 < %2").arg(w->width()).arg(w->sizeHint().width());
    // The contents rect leaves out frames and margins, so this asks whether one full line of the
    // widget's own font fits inside.
    if (w->contentsRect().height() < w->fontMetrics().height())
        problemas << nome(w, texto)
                         + QString(": altura %1 < %2").arg(w->contentsRect().height()).arg(w->fontMetrics().height());
    // Plain buttons stop after the size checks. Containment and overlap are checked only for
    // text-only widgets that have a parent.
    const bool soTexto = rotulo || qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w);
    const QWidget *pai = w->parentWidget();
    if (!soTexto || !pai)
        return;
    // Geometry is in parent coordinates, so it is compared with the parent's own rect.
    if (!pai->rect().contains(w->geometry()))
        problemas << nome(w, texto) + QString(": sai de %1").arg(pai->metaObject()->className());
    for (const QObject *o : pai->children()) {
        const auto *vizinho = qobject_cast<const QWidget *>(o);
        // Skips itself, separate windows, hidden siblings and siblings that let mouse events
        // through. Each remaining overlapping sibling adds its own problem line.
        if (!vizinho || vizinho == w || vizinho->isWindow() || !vizinho->isVisible()
            || vizinho->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        if (w->geometry().intersects(vizinho->geometry()))
            problemas << nome(w, texto) + QString(": coberto por %1").arg(nome(vizinho, textoDe(vizinho)));
    }
}

void conferirGrade(const QTableView *g, const QStringList &colunasInteiras, QStringList &problemas)
{
    const QAbstractItemModel *modelo = g->model();
    if (!modelo)
        return;
    for (int c = 0; c < modelo->columnCount(); ++c) {
        if (g->isColumnHidden(c))
            continue;
        const QString titulo = modelo->headerData(c, Qt::Horizontal).toString();
        const int pedida = g->horizontalHeader()->sectionSizeHint(c);
        // The header section's size hint is the width the column title needs.
        if (g->columnWidth(c) < pedida)
            problemas << QString("título '%1': largura %2 < %3").arg(titulo).arg(g->columnWidth(c)).arg(pedida);
        // Pela vista de itens: na tabela a função é protegida.
        const int celulas = static_cast<const QAbstractItemView *>(g)->sizeHintForColumn(c);
        // Cell contents are checked only for the listed titles, so any other column may be
        // narrower than its cells.
        if (colunasInteiras.contains(titulo) && g->columnWidth(c) < celulas)
            problemas << QString("células de '%1': largura %2 < %3").arg(titulo).arg(g->columnWidth(c)).arg(celulas);
    }
}

}  // namespace

QStringList textosCortados(const QWidget *janela, const QStringList &colunasInteiras)
{
    QStringList problemas;
    // findChildren searches recursively, so widgets belonging to another window, such as child
    // dialogs, are filtered out by comparing window().
    for (const QWidget *w : janela->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != janela)
            continue;
        if (const auto *g = qobject_cast<const QTableView *>(w))
            conferirGrade(g, colunasInteiras, problemas);
        else
            conferirTexto(w, problemas);
    }
    return problemas;
}
