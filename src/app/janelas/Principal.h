#pragma once
// A janela principal: a partida, o relógio, o operador e o encerramento.
#include "ui/janelas/Estilo.h"

#include <QMainWindow>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableView;
class QTextEdit;
class QTimer;

namespace app {

class Principal : public QMainWindow {
    Q_OBJECT
public:
    Principal();

    // Abre a entrada do operador (clique no nome, comando 10002, primeira ativação).
    void abrirSenha();
    void AplicarTema();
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

    ui::Objetos_Inicializar inicializador_;
    QLabel *lblSituacao = nullptr;
    QLineEdit *txtCodigo = nullptr;
    QSpinBox *txtQuantidade = nullptr;
    QPushButton *botIncluir = nullptr;
    QTextEdit *txtDescricao = nullptr;
    QTableView *Grid = nullptr;
    QPushButton *botLimpar = nullptr;
    QTimer *Timer1 = nullptr;
    bool ModoDevolucao = false;
    bool abrindoSenha_ = false;
};

}  // namespace app
