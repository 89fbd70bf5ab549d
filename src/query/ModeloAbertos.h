#pragma once
// O modelo da grade dos vasilhames em aberto: os textos da tabela, com o
// alinhamento do tipo de cada coluna. A janela o mostra e a exportação o lê.
#include "VasilhamesEmAberto.h"

#include <QAbstractTableModel>

namespace query {

class ModeloAbertos : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void definir(TabelaAbertos tabela);
    const TabelaAbertos &tabela() const { return tabela_; }

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    TabelaAbertos tabela_;
};

// Números à direita, datas no centro, textos à esquerda.
Qt::Alignment alinhamentoAbertos(TipoColunaAbertos tipo);

}  // namespace query
