#pragma once
// "Produtos em Ordem de Código": vasilhames pelo código do produto ou do
// fornecedor, com a busca que posiciona a lista enquanto se digita.
#include "JanelaSeletor.h"
#include "pickers/ColunasSeletor.h"

class QComboBox;

namespace pickers {

class SeletorCodigo : public JanelaSeletor {
    Q_OBJECT
public:
    SeletorCodigo(Sessao &sessao, QWidget *pai);

    QComboBox *QualCodigo = nullptr;
    QComboBox *TxFornecedor = nullptr;

protected:
    void carregarLista() override;
    void ajustarColunas() override;
    double limiteArrasto() const override { return 0.35; }
    void encherFiltros() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void buscar();
    void trocarQualCodigo();
    void trocarFornecedor();

    bool manterSelecaoPesquisa_ = false;
    LegendasPreco legendas_;
};

}  // namespace pickers
