#pragma once
// A versão que o programa mostra: a do sistema (10.01.001, do CMake) e a da
// compilação (o commit de onde veio, quando há).
#include <QString>

namespace app {

// "Zelta Vasilhames 10.01.001 (compilação abc1234)".
QString textoVersao();

}  // namespace app
