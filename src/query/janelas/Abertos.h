#pragma once
// A janela "Vasilhames em Aberto": a data, a visão e a grade com os totais,
// que se imprimem e se exportam como a consulta. Tudo o que ela mostra vem
// de query::VasilhamesEmAberto.
#include "query/ModeloAbertos.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
class Sessao;

namespace reports {
struct EstadoImpressao;
}
namespace updates {
class ClassAtualizacoes;
}

namespace query {

class Abertos : public QDialog {
    Q_OBJECT
public:
    Abertos(Sessao &sessao, QWidget *dono);

    // Lê a data e a visão escolhidas e mostra as linhas.
    void atualizar();

    // O diálogo "Imprimir" e o relatório da grade, com a janela de progresso.
    void imprimir();
    // A janela de exportação sobre a grade.
    void exportar();

    QDateEdit *txtAte;
    QRadioButton *optVasilhame, *optRecibo, *optFuncionario;
    QTableView *Grid;
    QLabel *lblTotais;
    QPushButton *cmdImprimir, *cmdExportar;

    // O registro de componentes e o estado da impressão do programa; sem
    // eles "&Imprimir" não faz nada.
    updates::ClassAtualizacoes *atualizacoes = nullptr;
    reports::EstadoImpressao *impressao = nullptr;

    const TabelaAbertos &tabela() const { return modelo_.tabela(); }
    // O título da visão mostrada, legenda do relatório e da página exportada.
    const QString &legenda() const { return legenda_; }

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    Sessao &sessao_;
    ModeloAbertos modelo_;
    QString legenda_;
};

}  // namespace query
