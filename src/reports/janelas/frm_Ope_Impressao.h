#pragma once
// O diálogo "Imprimir": a saída (uma impressora do sistema ou o Zelta PDF),
// a bandeja, a orientação, a linha separadora e o Zelta PDF como padrão do
// operador. Ao confirmar liga a ImpressoraRelatorio à saída escolhida.
#include "reports/ClassDllPDF.h"
#include "reports/EstadoImpressao.h"
#include "ui/janelas/Estilo.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTabWidget;
class Sessao;

namespace updates {
class ClassAtualizacoes;
}

namespace reports {

// O que o diálogo usa de fora: a sessão (o operador e o banco da chave
// 1070199), o estado da impressão, o registro de componentes e como criar
// o escritor de PDF.
struct ContextoDialogoImpressao {
    Sessao *sessao = nullptr;
    EstadoImpressao *estado = nullptr;
    updates::ClassAtualizacoes *registro = nullptr;
    ContextoPdf pdf;
};

// Ícones da lista de saídas.
enum IconeSaida : int {
    kIconePadrao = 88, kIconeImpressora = 74, kIconePdf = 504, kIconePdfPadrao = 505, kIconePdfFaltando = 506,
    kIconePdfPendente = 507
};

class frm_Ope_Impressao : public QDialog {
    Q_OBJECT
public:
    frm_Ope_Impressao(ContextoDialogoImpressao contexto, bool vNaoMostrarLinhaSeparadora, bool vNaoMostrarOrientacao,
                      bool vMostrarImpressoraPDF, bool vMostrarNumeroCopias, QWidget *dono);

    static constexpr int kPapelIcone = Qt::UserRole + 1;  // o número do ícone do item

    QString Tag = QStringLiteral("CANCELADO");
    QTabWidget *Tab;
    QListWidget *ListView;
    QGroupBox *fraOrientacao, *FraAlimentacao, *fraLinhaSeparadora, *FraCopias, *FraPadrao;
    QRadioButton *OptOrientacao1, *OptOrientacao2;
    QComboBox *CbBandeja;
    QLineEdit *txtLinhaSeparadora, *txtCopias;
    QCheckBox *ckZeltaPDF;
    QLabel *lbPadrao;
    QPushButton *botImprimir, *botCancelar;

    int fIconePDF() const;
    // O Zelta PDF na pasta de trabalho ou entre os componentes do programa.
    bool existeZeltaPDF() const;
    QListWidgetItem *itemPdf() const { return itemPdf_; }
    QListWidgetItem *itemPadrao() const { return itemPadrao_; }

protected:
    void showEvent(QShowEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void montar();
    void carregar();
    void dimensionar();
    void definirIcone(QListWidgetItem *item, int icone);
    void marcarPadraoPdf(bool marcado);
    bool lerPreferencia();
    void gravarPreferencia(bool marcado);
    bool verificarComponente();
    void botImprimir_Click();

    ContextoDialogoImpressao contexto_;
    bool naoMostrarLinhaSeparadora_, naoMostrarOrientacao_, mostrarImpressoraPDF_, mostrarNumeroCopias_;
    QListWidgetItem *itemPdf_ = nullptr;
    QListWidgetItem *itemPadrao_ = nullptr;
    ui::Objetos_Inicializar inicializador_;
};

// Alguma impressora instalada com nome?
bool Func_Existe_Alguma_Impressora();

// Abre o diálogo e diz se foi confirmado.
bool fEscolherImpressora(const ContextoDialogoImpressao &contexto, bool vNaoMostrarLinhaSeparadora,
                         bool vNaoMostrarOrientacao, bool vMostrarImpressoraPDF, bool vMostrarNumeroCopias,
                         QWidget *dono);

}  // namespace reports
