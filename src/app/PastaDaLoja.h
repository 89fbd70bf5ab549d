#pragma once
// A pasta de trabalho da loja (a do Zelta.mdb) na partida do programa: a
// pasta em que o operador o iniciou; pelo menu de aplicativos ele inicia na
// pasta pessoal, e vale a escolhida da primeira vez, lembrada nas
// configurações do usuário.
#include <QString>

namespace app {

bool pastaTemBanco(const QString &pasta);
// A corrente quando tem o banco; senão a lembrada, se ainda tem; senão vazia
// (é preciso perguntar).
QString pastaDaLojaNaPartida(const QString &corrente, const QString &lembrada);
// "Abrir com" num arquivo: a pasta dele, quando ele é o Zelta.mdb de uma
// pasta (o nome sem olhar maiúsculas); senão vazia.
QString pastaDoBanco(const QString &arquivo);
QString pastaLembrada();
void lembrarPasta(const QString &pasta);

}  // namespace app
