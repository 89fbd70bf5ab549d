/*
 * Table model that loads rows lazily. abrir takes ownership of the source and stores the first
 * kLote rows in a LinhasCompactas. Views then pull more through canFetchMore and fetchMore, and
 * each batch is announced with beginInsertRows. visiveis_ counts rows both stored and announced.
 * percorrer walks the stored rows and then the rest of the source without storing them.
 */
#include "ModeloConsulta.h"

#include "PapelValor.h"

#include <QColor>

namespace query {

void ModeloConsulta::abrir(std::unique_ptr<FonteLinhas> fonte)
{
    beginResetModel();
    fonte_ = std::move(fonte);
    // Column kinds are built from the new source before the first batch is read, and everything
    // happens inside the reset, so views never see a mix of old and new rows.
    linhas_ = LinhasCompactas(*fonte_);
    visiveis_ = linhas_.ler(*fonte_, kLote);
    endResetModel();
}

void ModeloConsulta::fechar()
{
    beginResetModel();
    fonte_.reset();
    linhas_ = LinhasCompactas();
    visiveis_ = 0;
    endResetModel();
}

void ModeloConsulta::lerTudo()
{
    // Each fetchMore adds up to kLote rows, until the source reaches EOF.
    while (canFetchMore({}))
        fetchMore({});
}

void ModeloConsulta::percorrer(const std::function<void(const Valor *linha)> &linha)
{
    // One buffer is reused for every row, so the pointer handed to the callback holds that row
    // only during the call.
    Valor valores[kColunas];
    for (long r = 0; r < visiveis_; ++r) {
        for (int c = 0; c < kColunas; ++c)
            valores[c] = linhas_.valor(r, c);
        linha(valores);
    }
    // The source is left at EOF, so canFetchMore turns false and the rows read here never enter
    // the model.
    for (; fonte_ && !fonte_->EOF_(); fonte_->MoveNext()) {
        for (int c = 0; c < kColunas; ++c)
            valores[c] = linhas_.valorDaFonte(*fonte_, c);
        linha(valores);
    }
}

void ModeloConsulta::marcarColuna(int coluna)
{
    // Both the old and the new header sections are refreshed, so the red title moves; -1 on either
    // side skips that signal.
    const int anterior = colunaMarcada_;
    colunaMarcada_ = coluna;
    if (anterior >= 0)
        emit headerDataChanged(Qt::Horizontal, anterior, anterior);
    if (coluna >= 0)
        emit headerDataChanged(Qt::Horizontal, coluna, coluna);
}

int ModeloConsulta::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : static_cast<int>(visiveis_);
}

int ModeloConsulta::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : kColunas;
}

QVariant ModeloConsulta::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid())
        return {};
    if (papel == Qt::DisplayRole)
        return textoCelula(indice.column(), linhas_.valor(indice.row(), indice.column()));
    if (papel == kPapelValor) {
        const Valor v = linhas_.valor(indice.row(), indice.column());
        if (v.tipo == Valor::Nulo)
            return {};
        // A number comes back only when it is stored as a number and the column is a number
        // column; otherwise the stored text is returned.
        if (v.tipo == Valor::Numero && colunaDeNumero(indice.column()))
            return v.numero;
        return textoGuardado(indice.column(), v);
    }
    if (papel == Qt::TextAlignmentRole)
        return QVariant::fromValue(kColunasConsulta[indice.column()].alinhamento | Qt::AlignVCenter);
    return {};
}

QVariant ModeloConsulta::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= kColunas)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    if (papel == Qt::DisplayRole)
        return QString::fromUtf8(kColunasConsulta[secao].legenda);
    // Red only for the marked column; other roles for valid horizontal sections return an empty
    // QVariant.
    if (papel == Qt::ForegroundRole && secao == colunaMarcada_)
        return QColor(Qt::red);
    return {};
}

bool ModeloConsulta::canFetchMore(const QModelIndex &pai) const
{
    return !pai.isValid() && fonte_ && !fonte_->EOF_();
}

void ModeloConsulta::fetchMore(const QModelIndex &pai)
{
    if (!canFetchMore(pai))
        return;
    // Quantas linhas vêm só se sabe lendo: a grade as vê depois de lidas.
    const long lidas = linhas_.ler(*fonte_, kLote);
    // With nothing read, no insert is announced, which avoids an empty range. Example: visiveis_
    // 256 and lidas 100 insert rows 256 to 355.
    if (lidas == 0)
        return;
    beginInsertRows({}, static_cast<int>(visiveis_), static_cast<int>(visiveis_ + lidas - 1));
    visiveis_ += lidas;
    endInsertRows();
}

}  // namespace query
