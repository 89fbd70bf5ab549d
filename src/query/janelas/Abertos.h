#pragma once
// A janela "Vasilhames em Aberto": a data, a visão e a grade com os totais,
// que se imprimem e se exportam como a consulta. Tudo o que ela mostra vem
// de query::VasilhamesEmAberto.
#include "query/ModeloAbertos.h"

#include <QDialog>
#include <QTimer>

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

class CalculoAbertos;

class Abertos : public QDialog {
    Q_OBJECT
public:
    Abertos(Sessao &sessao, QWidget *dono);

    // Pede as linhas da data e da visão escolhidas; elas aparecem quando o
    // banco termina, sem prender a janela. A data só recalcula quando está
    // completa: Enter, saída da caixa ou uma pausa na digitação.
    void atualizar();
    bool calculando() const;
    // Espera o cálculo em curso (imprimir e exportar usam a grade pronta).
    void esperarCalculo();
    // Esc com um cálculo em curso o cancela e deixa a grade como estava.
    void cancelarCalculo();
    static constexpr int kPausaDigitacaoMs = 300;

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
    void mostrar(const TabelaAbertos &tabela, const QDate &ate, VisaoAbertos visao);
    VisaoAbertos visaoEscolhida() const;

    Sessao &sessao_;
    ModeloAbertos modelo_;
    QString legenda_;
    CalculoAbertos *calculo_;
    QTimer pausa_;
    // O que foi pedido por último: a mesma data e visão não recalculam.
    std::optional<std::pair<QDate, VisaoAbertos>> pedido_;
    QString totaisMostrados_;
};

}  // namespace query
