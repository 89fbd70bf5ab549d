#pragma once
// A janela de progresso da impressão: o painel com "Imprimindo p/n", a barra
// e o botão Cancelar, que pede ao relatório para parar entre as linhas.
#include "reports/Progresso.h"
#include "ui/janelas/Estilo.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace reports {

class frm_Mensagem : public QDialog, public Progresso {
    Q_OBJECT
public:
    // cancelar: o CancelarProgresso do relatório, ligado pelo botão.
    frm_Mensagem(bool &cancelar, QWidget *dono);

    QWidget *painelProgresso;
    QLabel *Serie;
    QProgressBar *Percent;
    QPushButton *Botao_Cancelar;

    void iniciar() override;
    void avancar(double percentual, const QString &serie) override;
    void terminar() override;
    void processarEventos() override;

protected:
    bool event(QEvent *evento) override;

private:
    bool &cancelar_;
    ui::Objetos_Inicializar inicializador_;
};

}  // namespace reports
