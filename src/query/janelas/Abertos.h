#pragma once
// A janela "Vasilhames em Aberto": a data, a visão e a grade com os totais.
// Tudo o que ela mostra vem de query::VasilhamesEmAberto.
#include "query/VasilhamesEmAberto.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QRadioButton;
class QTableWidget;
class Sessao;

namespace query {

class Abertos : public QDialog {
    Q_OBJECT
public:
    Abertos(Sessao &sessao, QWidget *dono);

    // Lê a data e a visão escolhidas e mostra as linhas.
    void atualizar();

    QDateEdit *txtAte;
    QRadioButton *optVasilhame, *optRecibo, *optFuncionario;
    QTableWidget *Grid;
    QLabel *lblTotais;

    const TabelaAbertos &tabela() const { return tabela_; }

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    Sessao &sessao_;
    TabelaAbertos tabela_;
};

}  // namespace query
