/*
 * Fills a combo either as a plain text list or, when any item has a code, as a two-column tree
 * view over the combo's own model. In the two-column form the code is stored as item data. The
 * tree view is created once and reused on later fills, and the open list is widened to fit both
 * columns.
 */
#include "ComboColunas.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>

namespace ui {

namespace {

QVariant dadoDoCodigo(const QString &codigo)
{
    // Codes that parse as int are stored as int, and others as text. For example, "007" becomes 7
    // and "A1" stays text.
    bool numero = false;
    const int n = codigo.toInt(&numero);
    return numero ? QVariant(n) : QVariant(codigo);
}

// A lista aberta como uma tabela de duas colunas, sem títulos.
QTreeView *vistaDeColunas(QComboBox *combo)
{
    // Reuses the view from an earlier fill instead of creating another.
    if (auto *vista = qobject_cast<QTreeView *>(combo->view()))
        return vista;
    auto *vista = new QTreeView(combo);
    vista->setHeaderHidden(true);
    vista->setRootIsDecorated(false);
    vista->setItemsExpandable(false);
    vista->setUniformRowHeights(true);
    vista->setAllColumnsShowFocus(true);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    combo->setView(vista);
    return vista;
}

}  // namespace

void encherCombo(QComboBox *combo, const ItensLista &itens)
{
    // One non-empty code is enough for the two-column form. Items without a code then get an empty
    // second column.
    const bool comCodigo =
        std::any_of(itens.itens.begin(), itens.itens.end(), [](const ItemLista &i) { return !i.codigo.isEmpty(); });
    combo->clear();
    if (!comCodigo) {
        for (const ItemLista &item : itens.itens)
            combo->addItem(item.texto);
        return;
    }
    QTreeView *vista = vistaDeColunas(combo);
    // Relies on the combo's model being a QStandardItemModel, which QComboBox creates by default.
    auto *modelo = qobject_cast<QStandardItemModel *>(combo->model());
    modelo->setColumnCount(2);
    for (const ItemLista &item : itens.itens) {
        auto *texto = new QStandardItem(item.texto);
        const QVariant codigo = dadoDoCodigo(item.codigo);
        // The code goes into UserRole of column 0, so the combo's currentData() returns it.
        texto->setData(codigo, Qt::UserRole);
        // A linha "(Todos)" tem o código -1, que não é de ninguém: coluna vazia.
        auto *coluna = new QStandardItem(codigo.toInt() < 0 ? QString() : item.codigo);
        coluna->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        modelo->appendRow({texto, coluna});
    }
    // Columns are sized to their contents before the last-section stretch is turned off, so they
    // keep their text widths.
    vista->resizeColumnToContents(0);
    vista->resizeColumnToContents(1);
    vista->header()->setStretchLastSection(false);
    // As duas colunas inteiras na lista aberta, mesmo com o combo mais estreito.
    vista->setMinimumWidth(vista->columnWidth(0) + vista->columnWidth(1)
                           + vista->verticalScrollBar()->sizeHint().width() + 2 * vista->frameWidth() + 8);
}

}  // namespace ui
