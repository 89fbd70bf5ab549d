#pragma once
// "Produtos em Ordem Alfabética": vasilhames pela descrição, com filtros e a
// "Consulta completa", que pergunta ao banco 0,3 s depois da última tecla,
// em lotes, sem congelar a janela.
#include "JanelaSeletor.h"
#include "pickers/ColunasSeletor.h"

class QCheckBox;
class QComboBox;
class QTimer;

namespace pickers {

class SeletorDescricao : public JanelaSeletor {
    Q_OBJECT
public:
    SeletorDescricao(Sessao &sessao, QWidget *pai);

    QCheckBox *chkConsultaRapida = nullptr;
    QComboBox *cbGrupo = nullptr, *cbSubGrupo = nullptr, *cbCategoria = nullptr, *cbFornecedor = nullptr,
              *cbCadastro = nullptr;
    QLineEdit *txtFiltrarObservacoes = nullptr, *txtFiltrarLocalizacao = nullptr;
    // Há uma consulta esperando a pausa da digitação ou sendo lida.
    bool consultando() const;

protected:
    void carregarLista() override;
    void ajustarColunas() override;
    double limiteArrasto() const override { return 0.3; }
    void encherFiltros() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    FiltrosDescricao filtros() const;
    void digitando();
    void consultar();
    void lerLote(int geracao);
    void trocarFiltro();

    QTimer *espera_ = nullptr;  // a pausa depois da última tecla
    int geracao_ = 0;           // uma tecla nova deixa a leitura em curso velha
    bool lendo_ = false;
    LegendasPreco legendas_;
};

}  // namespace pickers
