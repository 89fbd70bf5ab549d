#pragma once
// O que os dois seletores de produtos têm em comum: caixa de pesquisa,
// grade, legenda com divisor, botões, tamanhos guardados no zelta.ini,
// confirmar e cancelar. A janela é carregada uma vez e depois só escondida
// e mostrada; a lista sobrevive entre os usos.
#include "pickers/Leiaute.h"
#include "pickers/ListaProdutos.h"
#include "pickers/Legenda.h"

#include <QDialog>
#include <QDateTime>

class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class Sessao;

namespace pickers {

class AreaLegenda;

class JanelaSeletor : public QDialog {
    Q_OBJECT
public:
    // Mostra a janela (modal) e devolve o código escolhido, aparado; vazio
    // quando nada foi escolhido.
    QString escolher();

    QLineEdit *TextoPesquisa = nullptr;
    QTableView *Lista = nullptr;
    QPushButton *Botao_Ok = nullptr, *Botao_Cancela = nullptr, *Botao_Atualiza = nullptr, *Botao_Fotos = nullptr;
    QPlainTextEdit *txtObservacoes = nullptr;
    QFrame *Divisor = nullptr;
    QString CodigoEscolhido;  // 40 caracteres, brancos quando nada foi escolhido
    ListaProdutos &lista() { return lista_; }
    long linhaAtual() const;

protected:
    JanelaSeletor(Sessao &sessao, PosicoesLista posicoes, const QString &titulo, int maximoPesquisa, QWidget *pai);

    // Roda a instrução da lista (cada seletor a sua).
    virtual void carregarLista() = 0;
    // As colunas na largura atual da grade.
    virtual void ajustarColunas() = 0;
    virtual double limiteArrasto() const = 0;  // fração da altura da janela
    // As listas de filtro, lidas de novo em "&Atualizar".
    virtual void encherFiltros() = 0;
    // Onde a grade começa (twips), abaixo dos filtros.
    int topoLista = 450;

    // A carga com o cursor de espera e a mensagem numa falha.
    void carregar();
    void posicionar(long linha, bool selecionar);
    void redesenharLegenda();
    void ativar();
    void organizar(int novaAltura = 0);
    int larguraGradeTwips() const;
    // Larguras e colunas escondidas conforme a lista diz.
    void aplicarColunas();
    // "&Atualizar": filtros de novo e a lista recarregada.
    void atualizar();

    void showEvent(QShowEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

    Sessao &sessao_;
    ListaProdutos lista_;
    bool recargaPendente_ = true;
    int colunaOrdem_ = 0;
    bool crescente_ = false;
    QDateTime proximaAtualizacao_;  // ProximaAtualizacaoEstoque (inválida: ainda não)

private:
    void confirmar();
    void cancelar();
    // Alt + o + ou o - do teclado numérico: redimensiona a legenda.
    bool teclaDaLegenda(const QKeyEvent *tecla, bool &mais) const;
    void ordenarPelaColuna(int coluna);
    void pProgramarAtualizacaoEstoque();

    AreaLegenda *Legenda = nullptr;
    RegrasLegenda regras_;
    bool organizando_ = false;
    bool arrastando_ = false;
};

}  // namespace pickers
