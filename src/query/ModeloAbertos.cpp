/*
 * Qt table model over a TabelaAbertos held by value. definir swaps the table inside a model reset,
 * so views reload everything. The display role gives the table's text. kPapelValor gives a number
 * for date and count columns and text for the others, and the alignment comes from the column
 * type.
 */
#include "ModeloAbertos.h"

#include "PapelValor.h"

#include <cmath>

namespace query {

Qt::Alignment alinhamentoAbertos(TipoColunaAbertos tipo)
{
    switch (tipo) {
    case TipoColunaAbertos::Contagem:
    case TipoColunaAbertos::Quantidade: return Qt::AlignRight;
    case TipoColunaAbertos::Data: return Qt::AlignHCenter;
    case TipoColunaAbertos::Numero:
    case TipoColunaAbertos::Texto: break;
    }
    // Numero and Texto columns fall through to left alignment.
    return Qt::AlignLeft;
}

void ModeloAbertos::definir(TabelaAbertos tabela)
{
    beginResetModel();
    tabela_ = std::move(tabela);
    endResetModel();
}

int ModeloAbertos::rowCount(const QModelIndex &pai) const
{
    // The table is flat: a valid parent has no children.
    return pai.isValid() ? 0 : static_cast<int>(tabela_.linhas.size());
}

int ModeloAbertos::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : static_cast<int>(tabela_.legendas.size());
}

QVariant ModeloAbertos::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid())
        return {};
    if (papel == Qt::DisplayRole)
        return tabela_.linhas.texto(static_cast<size_t>(indice.row()), indice.column());
    if (papel == kPapelValor) {
        const auto linha = static_cast<size_t>(indice.row());
        // This type comes from tabela_.linhas, while the alignment below uses tabela_.tipos. A NaN
        // number is returned as an invalid QVariant, marking the cell empty.
        const TipoColunaAbertos tipo = tabela_.linhas.tipo(indice.column());
        if (tipo == TipoColunaAbertos::Texto || tipo == TipoColunaAbertos::Numero)
            return tabela_.linhas.texto(linha, indice.column());
        const double n = tabela_.linhas.numero(linha, indice.column());
        return std::isnan(n) ? QVariant() : QVariant(n);
    }
    if (papel == Qt::TextAlignmentRole)
        return QVariant::fromValue(alinhamentoAbertos(tabela_.tipos[static_cast<size_t>(indice.column())])
                                   | Qt::AlignVCenter);
    return {};
}

QVariant ModeloAbertos::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    // Only horizontal display headers within the legend count come from the table; everything else
    // goes to the base class.
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao < tabela_.legendas.size())
        return tabela_.legendas[secao];
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

}  // namespace query
