#pragma once
// A janela de atualizações: os componentes controlados do registro, marcados
// os obrigatórios, e "Atualizar" para os marcados. Só mostra; o trabalho é do
// núcleo (AtualizarMarcados).
#include "ui/janelas/Estilo.h"
#include "updates/ClassAtualizacoes.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace updates {

class frm_Atualizacoes : public QDialog {
    Q_OBJECT
public:
    frm_Atualizacoes(ClassAtualizacoes &registro, QWidget *dono);

    QTreeWidget *ListView = nullptr;
    QPushButton *Botao_Atualizar = nullptr;

    void atualizar();

protected:
    void showEvent(QShowEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    ClassAtualizacoes &registro_;
    std::vector<Componente> copia_;
    ui::Objetos_Inicializar inicializador_;
};

}  // namespace updates
