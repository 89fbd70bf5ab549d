#pragma once
// A janela principal: a partida, o relógio, o operador e o encerramento.
#include "containers/ListaItens.h"
#include "reports/EstadoImpressao.h"
#include "ui/BarraComandos.h"
#include "ui/janelas/Estilo.h"
#include "updates/ClassAtualizacoes.h"

#include <QMainWindow>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QTextEdit;
class QTimer;
class Sessao;

namespace containers {
class Reimprimir;
}

namespace app {

class Principal : public QMainWindow {
    Q_OBJECT
public:
    // Entrada acrescentada ao fim do menu F1, depois de uma linha.
    static constexpr int kVasilhamesEmAberto = 10020;
    // A cópia de segurança, no fim do menu, só para a função administrativa.
    static constexpr int kCopiaDeSeguranca = 10021;

    // A janela faz a partida na sessão dada e trabalha nela até fechar.
    explicit Principal(Sessao &sessao);

    // Abre a entrada do operador (clique no nome, comando 10002, primeira ativação).
    void abrirSenha();
    void AplicarTema();
    void Executar_Comando(int vQual);
    // Grava a operação em preparo (F5 / "&Gravar" ou "&Devolver").
    void gravar();
    // Abandona a operação em preparo (F11 / "&Cancelar").
    void abandonar();
    void AjustarModo();
    void AtualizarGrade();
    // O que o menu F1 mostra para esta estação e este operador.
    void AjustarMenu();

    containers::ListaItens Itens;
    qint32 NumeroRecibo = 0;
    bool ModoDevolucao = false;
    bool AjudaPendente = false;
    ui::Barra menu;  // o menu de comandos (F1)
    // O registro de componentes, preenchido na partida; o diálogo de impressão o consulta.
    updates::ClassAtualizacoes atualizacoes;
    // A impressora dos relatórios e as últimas escolhas do diálogo de impressão.
    reports::EstadoImpressao impressao;
    QLineEdit *txtCodigo = nullptr;
    QSpinBox *txtQuantidade = nullptr;
    QPushButton *botIncluir = nullptr;
    QTextEdit *txtDescricao = nullptr;
    QTableView *Grid = nullptr;
    QPushButton *botLimpar = nullptr;
    QLabel *lblSituacao = nullptr;
    QLabel *lblVendedor = nullptr;
    QLabel *lblVersao = nullptr;
    QPushButton *botGravar = nullptr;
    QMenu *CommandBars = nullptr;

protected:
    void changeEvent(QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montar();
    void ativar();
    void escreverRelogio();
    void CriarMenu();
    void mostrarMenu();
    // F1 > "Cópia de Segurança": a cópia conferida, com a janela de progresso.
    void copiaDeSeguranca();
    void HabilitarIncluir();
    void validarCodigo();
    void recusarCodigo(const containers::Validacao &v);
    void incluir();
    void removerLinhaAtual();
    // O diálogo de número de recibo; devolve o número ou 0 quando cancelado.
    qint32 perguntarRecibo();

    Sessao &sessao_;
    ui::Objetos_Inicializar inicializador_;
    QTimer *Timer1 = nullptr;
    QStandardItemModel *modelo_ = nullptr;
    containers::Reimprimir *reimprimir_ = nullptr;
    bool abrindoSenha_ = false;
    bool validando_ = false;
    QString validado_;  // último código aceito, para não validar duas vezes
};

}  // namespace app
