#pragma once
// A lista de um seletor de produtos: as linhas da instrução, lidas do motor
// para a frente e guardadas compactas (milhares de vasilhames sem um
// QVariant por célula), com legendas, formatos, linhas de promoção em
// vermelho e a ordenação por coluna.
#include "query/LinhasCompactas.h"

#include <QAbstractTableModel>
#include <QDate>
#include <vector>

namespace jet {
class Database;
}

namespace pickers {

struct ColunaLista {
    QString legenda;
    bool visivel = true;
    int largura = 0;  // twips
    enum Formato { Texto, Quantidade, Preco } formato = Texto;
};

// Onde ficam, na instrução, as colunas que a formatação das linhas usa.
struct PosicoesLista {
    int codigo = 0;
    int preco = 0, precoPromocao = 0, inicioPromocao = 0, fimPromocao = 0, diasPromocao = 0;
};

class ListaProdutos : public QAbstractTableModel {
    Q_OBJECT
public:
    ListaProdutos(PosicoesLista posicoes, QObject *pai = nullptr);

    // Roda a instrução e lê todas as linhas; hoje decide as promoções.
    void carregar(jet::Database &banco, const QString &sql, const QDate &hoje);
    // A mesma leitura em lotes: devolve falso quando não há mais linhas.
    // Quem chama pode parar no meio (uma consulta que ficou velha).
    void comecar(jet::Database &banco, const QString &sql, const QDate &hoje);
    bool lerLote(long maximo);
    void limpar();

    void definirColunas(std::vector<ColunaLista> colunas);
    const std::vector<ColunaLista> &colunas() const { return colunas_; }

    long linhas() const { return static_cast<long>(ordem_.size()); }
    // Texto guardado (nulo: vazio), na ordem atual das linhas.
    QString texto(long linha, int coluna) const;
    QString codigo(long linha) const { return texto(linha, posicoes_.codigo).trimmed(); }
    // O texto como a grade mostra (formatos e preço de promoção).
    QString textoMostrado(long linha, int coluna) const;
    bool emPromocao(long linha) const { return promocao_[ordem_[linha]]; }

    // Ordena pela coluna (crescente ou não) e põe o título dela em vermelho.
    void ordenar(int coluna, bool crescente);
    // Só o título vermelho (a lista já veio do banco nessa ordem).
    void marcarColuna(int coluna);
    int colunaOrdem() const { return colunaOrdem_; }

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    query::Valor valor(long linha, int coluna) const { return dados_.valor(ordem_[linha], coluna); }
    double numero(long bruta, int coluna) const;

    PosicoesLista posicoes_;
    std::vector<ColunaLista> colunas_;
    std::unique_ptr<query::FonteLinhas> fonte_;
    query::LinhasCompactas dados_;
    std::vector<long> ordem_;      // linha mostrada -> linha lida
    std::vector<bool> promocao_;   // por linha lida
    QDate hoje_;
    int colunaOrdem_ = -1;
    int nColunas_ = 0;
};

}  // namespace pickers
