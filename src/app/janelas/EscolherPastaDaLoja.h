#pragma once
// Na partida, sem o Zelta.mdb na pasta corrente nem na lembrada, pergunta a
// pasta da loja, lembra a escolha e entra nela. Cancelar deixa tudo como
// está: a partida diz que o banco não foi encontrado.

namespace app {

void entrarNaPastaDaLoja();

}  // namespace app
