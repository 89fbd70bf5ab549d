#pragma once
// Na partida, entra na pasta da loja. Com um arquivo ("Abrir com" no
// Zelta.mdb), a pasta dele; outro arquivo é recusado com a mensagem, e a
// função devolve falso. Sem arquivo, e sem o Zelta.mdb na pasta corrente nem
// na lembrada, pergunta a pasta, lembra a escolha e entra nela; Cancelar
// deixa tudo como está (a partida diz que o banco não foi encontrado).
#include <QString>

namespace app {

bool entrarNaPastaDaLoja(const QString &arquivo);

}  // namespace app
