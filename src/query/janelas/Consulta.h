#pragma once
// A janela "Consulta Operações": critérios, grade e resumo, trocados pela
// barra de comandos. A lógica fica em query::ConsultaOperacoes e
// query::PaginasConsulta; aqui só controles.
#include "query/ConsultaOperacoes.h"
#include "query/PaginasConsulta.h"
#include "ui/janelas/Estilo.h"

#include <QDialog>
#include <QHash>
#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QToolBar;
class Sessao;

namespace reports {
struct EstadoImpressao;
}
namespace updates {
class ClassAtualizacoes;
}

namespace ui {
class DataInicial;
}

namespace query {

class Consulta : public QDialog {
    Q_OBJECT
public:
    Consulta(Sessao &sessao, QWidget *dono);

    void Executar_Comando(int Meu_Qual);
    // O botão "&Ok" (e Enter na seleção): aspas, consulta e janela ajustada.
    void confirmar();

    ConsultaOperacoes &consulta() { return consulta_; }
    const PaginasConsulta &paginas() const { return paginas_; }
    QAction *acao(int id) const { return acoes_.value(id); }
    QString legendaGrade() const;

    QToolBar *CommandBars;
    QWidget *Selecao;
    QLineEdit *DataIni, *Datafim, *txtRecibo, *txtNota, *TxCodIni, *TxCodFim;
    ui::DataInicial *QuickData;
    QComboBox *CBFuncionario;
    QCheckBox *Exclusao;
    QFrame *Separador;
    QPushButton *Botao_Ok;
    QWidget *areaGrade;
    QLabel *lblLegenda;  // a legenda da grade
    QTableView *Grid;
    QMenu *MnuAjustar;

    QStringList LinhasTotais{QString()};
    QString vPeriodoTexto;
    int vColunaOrdem = 0;
    bool vOrdemCrescente = false;
    int vColunaMenu = -1;

    // Ferramentas da grade: ordenar pelo título, filtrar pela seleção,
    // ajustar colunas (-1: todas as visíveis), inverter a seleção.
    void ordenarPelaColuna(int coluna);
    void pFiltrarGrade();
    void pAjustarColunas(int coluna);
    void pInverterSelecao();
    // E&xportar: Gerar_Totais, a janela de exportação e LinhasTotais vazio de novo.
    void pExportar();

    static constexpr int kMaximoSelecionadas = 32767;

    // A impressão (74): o registro de componentes e o estado da impressão do
    // programa; sem eles "&Imprimir" não faz nada.
    updates::ClassAtualizacoes *atualizacoes = nullptr;
    reports::EstadoImpressao *impressao = nullptr;
    void imprimirPelaBarra();
    void Imprimir();
    void Mostrar_Resumo(bool Impressora);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void montar();
    void Criar_Menu();
    void aplicarBarra();
    void HabilitarCriterios();
    void Consultar();
    Criterios criterios() const;
    void pAjustarJanelaAGrade();
    void mostrarMenuAjustar(const QPoint &onde);
    // Mostrar_Resumo na janela, de dentro do paintEvent.
    void pintarResumo();

    Sessao &sessao_;
    ConsultaOperacoes consulta_;
    PaginasConsulta paginas_;
    QHash<int, QAction *> acoes_;
    QList<QWidget *> criteriosLivres_, criteriosRecibo_, criteriosNota_;
    ui::Objetos_Inicializar inicializador_;
    bool ajustadaAGrade_ = false;  // a janela se ajusta à grade uma vez só
    QWidget *criteriosCampos_ = nullptr;  // a grade dos critérios, no alto da seleção
};

}  // namespace query
