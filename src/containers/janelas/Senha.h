#pragma once
// Diálogo de entrada do operador: a senha do funcionário.
#include <QDialog>

class QLineEdit;
class QPushButton;
class Sessao;

namespace containers {

class Senha : public QDialog {
    Q_OBJECT
public:
    // O funcionário que entra vira o operador da sessão.
    Senha(Sessao &sessao, QWidget *dono);
    // Cancelar encerra o programa: quem abriu o diálogo o faz, fora do evento.
    bool cancelado = false;

signals:
    // Um funcionário entrou (já operador da sessão).
    void funcionarioMudou();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void reject() override;

private:
    void botOk();
    Sessao &sessao_;
    QLineEdit *Texto;
    QPushButton *botOk_;
    QPushButton *botCancelar;
};

}  // namespace containers
