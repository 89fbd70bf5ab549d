#pragma once
// Os diálogos do número do recibo: Reimprimir pergunta um recibo existente
// (reimpressão e devolução); Recibo mostra o número de um recibo gravado.
#include <QDialog>

class QLineEdit;
class QPushButton;
namespace jet { class Database; }

namespace containers {

class Reimprimir : public QDialog {
    Q_OBJECT
public:
    // banco: onde o número é procurado (o BancoLocal).
    Reimprimir(jet::Database &banco, QWidget *dono);
    // "OK" ou "CANCELAR", como o Tag da janela.
    QString Tag = QStringLiteral("CANCELAR");
    qint32 numero() const;
    QLineEdit *txtNumero;

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void botOk();
    void cancelar();
    jet::Database &banco_;
    QPushButton *botOk_;
};

class Recibo : public QDialog {
    Q_OBJECT
public:
    Recibo(QWidget *dono, qint32 numero);
};

}  // namespace containers
