#pragma once
// Diálogo "Configuração da Impressão": impressora de recibos e partes do recibo.
#include "ui/janelas/Estilo.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace receipt {

class Configuracao : public QDialog {
    Q_OBJECT
public:
    // programa: o nome do programa no armazenamento de configurações.
    Configuracao(const QString &programa, QWidget *dono);

    QComboBox *cboImpressora, *cboTamanho;
    QCheckBox *chkCabEndereco, *chkCabTelefone, *chkCabCNPJ, *chkCodigoBarras, *chkVasilhamesEntrada,
        *chkVasilhamesDevolucao, *chk2Vias;
    QLineEdit *txtStringBarras, *txtStringGuilhotina;
    QSpinBox *txtLinhas;
    QLabel *lblColunas, *lblStringBarras, *lblLinhas, *lblStringGuilhotina;
    QGroupBox *fraTituloCabecalho, *fraTituloNumero, *fraTituloVasilhame, *fraTituloRodape;
    void gravar();

private:
    void carregar();
    void habilitar();
    QString programa_;
    ui::Objetos_Inicializar inicializador_;
};

}  // namespace receipt
