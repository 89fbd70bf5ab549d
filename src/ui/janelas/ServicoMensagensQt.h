#pragma once
#include "util/Mensagem.h"

class QWidget;

namespace ui {
// Mostra as mensagens do programa em QMessageBox, com título, ícone,
// botões e botão padrão do estilo.
class ServicoMensagensQt : public msg::ServicoMensagens {
public:
    int mostrar(const msg::Mensagem &m) override;
};
}
