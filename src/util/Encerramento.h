#pragma once
// Encerra o programa (o End do sistema). O programa fecha os bancos antes;
// os testes trocam o tratador por uma exceção.
#include <functional>

namespace util {

[[noreturn]] void encerrarPrograma(int codigo = 1);
void definirEncerramento(std::function<void(int)> tratador);

}  // namespace util
