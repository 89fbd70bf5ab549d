/*
 * Copies a Valor's type, integer, real and, for text or binary, its UTF-8 bytes, so the copy
 * outlives the call.
 */
#include "data/motor/vba/Chamada.h"

namespace jet::funcoes {

ValorGuardado::ValorGuardado(const Valor &v) : tipo_(v.tipo()), inteiro_(v.inteiro()), real_(v.real())
{
    if (tipo_ == Texto || tipo_ == Binario)
        texto_ = v.utf8().toByteArray();
}

}  // namespace jet::funcoes
