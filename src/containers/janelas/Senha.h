#pragma once
// Diálogo de entrada do operador: a senha do funcionário.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace containers {

class Senha : public QDialog {
    Q_OBJECT
public:
    explicit Senha(QWidget *dono);
    // Cancelar encerra o programa: quem abriu o diálogo o faz, fora do evento.
    bool cancelado = false;

signals:
    // Um funcionário entrou (já em FuncionarioAtual).
    void funcionarioMudou();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void reject() override;

private:
    void botOk();
    QLineEdit *Texto;
    QPushButton *botOk_;
    QPushButton *botCancelar;
};

}  // namespace containers
