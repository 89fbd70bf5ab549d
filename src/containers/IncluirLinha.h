#pragma once
// Toda via por onde uma linha chega à lista (Enter, sair do campo, "Incluir",
// Alt+I, zelta-cli) passa pela mesma validação do código que o Enter faz.
#include "ListaItens.h"

namespace containers {

// Valida o código e, aceito, inclui a linha com a descrição da validação.
// Recusado (ou lista cheia): nada muda e a mensagem diz por quê.
Validacao incluirLinha(ListaItens &itens, Camada_BaseDados &camada, const QString &codigo, double quantidade);

}  // namespace containers
