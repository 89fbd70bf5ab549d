#pragma once
// O modelo da grade da consulta: lê as linhas da fonte aos lotes, quando a
// grade pede mais (canFetchMore/fetchMore), e as guarda compactas.
#include "FonteLinhas.h"
#include "LinhasCompactas.h"

#include <QAbstractTableModel>
#include <functional>
#include <memory>

namespace query {

class ModeloConsulta : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Troca as linhas pelas da fonte nova e lê o primeiro lote.
    void abrir(std::unique_ptr<FonteLinhas> fonte);
    void fechar();
    // Lê o que falta (inverter a seleção e quem lê todas as linhas).
    void lerTudo();
    Valor valor(long linha, int coluna) const { return linhas_.valor(linha, coluna); }
    // Cada linha, as já lidas e as por ler, sem guardar as por ler: quem só
    // escreve as linhas (o zelta-cli) não cresce com elas. Depois, o modelo
    // fica só com as que já tinha.
    void percorrer(const std::function<void(const Valor *linha)> &linha);

    // Coluna da ordenação, com o título em vermelho (-1: nenhuma).
    void marcarColuna(int coluna);
    int colunaMarcada() const { return colunaMarcada_; }

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &pai) const override;
    void fetchMore(const QModelIndex &pai) override;

    static constexpr long kLote = 256;

private:
    std::unique_ptr<FonteLinhas> fonte_;
    LinhasCompactas linhas_;
    long visiveis_ = 0;  // as que a grade já conhece
    int colunaMarcada_ = -1;
};

}  // namespace query
