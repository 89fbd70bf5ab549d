#pragma once
// A tela para quem posiciona janelas.

namespace util {
// Altura, em twips, da faixa da tela abaixo da área de trabalho (a barra de
// tarefas quando fica embaixo): a geometria disponível da tela principal.
int fAlturaBarraTarefas();
}
