/*
 * Table model behind both picker grids. comecar opens a forward-only recordset and resets the
 * model. lerLote appends rows in batches and computes each row's promotion flag once. carregar
 * loops batches until the source ends. Raw rows stay in dados_ in read order; ordem_ maps view
 * rows to raw rows, so ordenar only reorders indices. Captions and formats come from
 * definirColunas, and the positions of the price and promotion columns come from PosicoesLista.
 */
#include "ListaProdutos.h"

#include "Promocao.h"
#include "data/motor/dao/Motor.h"
#include "util/DobraTexto.h"
#include "util/Formatos.h"

#include <QColor>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace pickers {

namespace {

QString textoPreco(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

QString textoQuantidade(double v)
{
    // Inteiros como a grade mostra; os outros com três casas.
    return v == std::floor(v) ? QString::number(v, 'f', 0) : util::fFormatarQuantidade(v);
}

}  // namespace

ListaProdutos::ListaProdutos(PosicoesLista posicoes, QObject *pai) : QAbstractTableModel(pai), posicoes_(posicoes) {}

void ListaProdutos::carregar(jet::Database &banco, const QString &sql, const QDate &hoje)
{
    comecar(banco, sql, hoje);
    while (lerLote(1 << 20)) {
    }
}

void ListaProdutos::comecar(jet::Database &banco, const QString &sql, const QDate &hoje)
{
    // The recordset opens before beginResetModel, so if opening throws, the current list stays as
    // it was.
    auto fonte = std::make_unique<query::FonteRecordset>(banco.OpenRecordset(sql, jet::dbOpenForwardOnly));
    beginResetModel();
    fonte_ = std::move(fonte);
    dados_ = query::LinhasCompactas(*fonte_);
    nColunas_ = fonte_->FieldCount();
    ordem_.clear();
    promocao_.clear();
    hoje_ = hoje;
    // A new load drops the sort mark.
    colunaOrdem_ = -1;
    endResetModel();
}

bool ListaProdutos::lerLote(long maximo)
{
    if (!fonte_)
        return false;
    const long antes = dados_.linhas();
    const long lidas = dados_.ler(*fonte_, maximo);
    if (lidas > 0) {
        // New raw rows go to the end of ordem_ in read order, after any earlier sort.
        beginInsertRows({}, static_cast<int>(antes), static_cast<int>(antes + lidas - 1));
        for (long i = antes; i < antes + lidas; ++i) {
            ordem_.push_back(i);
            // promocao_ is indexed by raw row; null days are passed as empty text.
            const query::Valor dias = dados_.valor(i, posicoes_.diasPromocao);
            promocao_.push_back(promocaoDoDia(numero(i, posicoes_.inicioPromocao), numero(i, posicoes_.fimPromocao),
                                              dias.tipo == query::Valor::Nulo ? QString() : dias.texto, hoje_));
        }
        endInsertRows();
    }
    // The source is released at the end, so later calls return false at once.
    if (fonte_->EOF_()) {
        fonte_.reset();
        return false;
    }
    return true;
}

void ListaProdutos::limpar()
{
    beginResetModel();
    fonte_.reset();
    dados_ = query::LinhasCompactas();
    ordem_.clear();
    promocao_.clear();
    nColunas_ = 0;
    colunaOrdem_ = -1;
    endResetModel();
}

void ListaProdutos::definirColunas(std::vector<ColunaLista> colunas)
{
    colunas_ = std::move(colunas);
    // Refreshes headers over the data's columns; with no data the range is 0..0.
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, nColunas_ - 1));
}

double ListaProdutos::numero(long bruta, int coluna) const
{
    const query::Valor v = dados_.valor(bruta, coluna);
    return v.tipo == query::Valor::Numero ? v.numero : 0;
}

QString ListaProdutos::texto(long linha, int coluna) const
{
    const query::Valor v = valor(linha, coluna);
    if (v.tipo == query::Valor::Texto)
        return v.texto;
    if (v.tipo == query::Valor::Numero)
        return QString::number(v.numero, 'g', 15);
    return {};
}

QString ListaProdutos::textoMostrado(long linha, int coluna) const
{
    int origem = coluna;
    // In the price column, a row on promotion shows the promotion price instead.
    if (coluna == posicoes_.preco && emPromocao(linha))
        origem = posicoes_.precoPromocao;
    const query::Valor v = valor(linha, origem);
    const auto formato = coluna < static_cast<int>(colunas_.size()) ? colunas_[coluna].formato : ColunaLista::Texto;
    // Non-numbers and Texto columns fall back to texto, which prints numbers with up to 15
    // significant digits.
    if (v.tipo != query::Valor::Numero || formato == ColunaLista::Texto)
        return texto(linha, origem);
    return formato == ColunaLista::Preco ? textoPreco(v.numero) : textoQuantidade(v.numero);
}

void ListaProdutos::ordenar(int coluna, bool crescente)
{
    // Nulos primeiro, números pelo valor e textos como o banco os ordena.
    auto chave = [&](long bruta) {
        const query::Valor v = dados_.valor(bruta, coluna);
        if (v.tipo == query::Valor::Texto)
            return std::make_pair(v.numero, util::maiusculoSemAcentos(v.texto));
        // Nulls get -HUGE_VAL, so they come before every number ascending and after them
        // descending.
        return std::make_pair(v.tipo == query::Valor::Nulo ? -HUGE_VAL : v.numero, QString());
    };
    std::vector<std::pair<std::pair<double, QString>, long>> chaves;
    chaves.reserve(ordem_.size());
    for (long bruta : ordem_)
        chaves.emplace_back(chave(bruta), bruta);
    // The stable sort keeps read order among equal keys.
    std::stable_sort(chaves.begin(), chaves.end(), [&](const auto &a, const auto &b) {
        return crescente ? a.first < b.first : b.first < a.first;
    });
    beginResetModel();
    // Every row may move, so the whole model is reset.
    for (size_t i = 0; i < chaves.size(); ++i)
        ordem_[i] = chaves[i].second;
    endResetModel();
    marcarColuna(coluna);
}

void ListaProdutos::marcarColuna(int coluna)
{
    const int anterior = colunaOrdem_;
    colunaOrdem_ = coluna;
    // Both the old and the new section are refreshed, so only the sorted column's caption stays
    // red.
    if (anterior >= 0)
        emit headerDataChanged(Qt::Horizontal, anterior, anterior);
    if (coluna >= 0)
        emit headerDataChanged(Qt::Horizontal, coluna, coluna);
}

int ListaProdutos::rowCount(const QModelIndex &pai) const
{
    // Flat table: a valid parent has no children.
    return pai.isValid() ? 0 : static_cast<int>(ordem_.size());
}

int ListaProdutos::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : nColunas_;
}

QVariant ListaProdutos::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid())
        return {};
    const int coluna = indice.column();
    switch (papel) {
    case Qt::DisplayRole:
        return textoMostrado(indice.row(), coluna);
    case Qt::ForegroundRole:
        // "Linha_Vermelha": a promoção do dia pinta o texto da linha inteira.
        return emPromocao(indice.row()) ? QVariant(QColor(255, 0, 0)) : QVariant();
    case Qt::TextAlignmentRole: {
        // Preco and Quantidade columns align right; Texto columns and columns beyond colunas_
        // align left.
        const bool numero = coluna < static_cast<int>(colunas_.size()) && colunas_[coluna].formato != ColunaLista::Texto;
        return QVariant::fromValue((numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant ListaProdutos::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    // Vertical headers and sections beyond colunas_ get the default header.
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= static_cast<int>(colunas_.size()))
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    if (papel == Qt::DisplayRole)
        return colunas_[secao].legenda;
    if (papel == Qt::ForegroundRole && secao == colunaOrdem_)
        return QColor(255, 0, 0);
    return {};
}

}  // namespace pickers
