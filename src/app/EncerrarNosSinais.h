#pragma once
// SIGTERM e SIGHUP (fim da sessão, desligamento, kill): o programa fecha o
// banco e sai como no encerramento normal. O tratador do sinal só escreve um
// byte; o resto corre no laço de eventos.
class QObject;

namespace app {

void encerrarNosSinais(QObject *dono);

}  // namespace app
