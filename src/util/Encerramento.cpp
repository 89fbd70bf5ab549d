#include "Encerramento.h"

#include <cstdlib>

namespace util {

namespace {
std::function<void(int)> g_encerrar;
}  // namespace

void encerrarPrograma(int codigo)
{
    if (g_encerrar)
        g_encerrar(codigo);
    std::exit(codigo);
}

void definirEncerramento(std::function<void(int)> tratador)
{
    g_encerrar = std::move(tratador);
}

}  // namespace util
