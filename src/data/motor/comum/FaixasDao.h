#pragma once
// O que cabe numa coluna inteira do Jet (BYTE, SHORT, LONG), para quem grava.
#include "data/motor/comum/TiposDao.h"

namespace jet {

struct Faixa {
    double minimo;
    double maximo;
};

// Para dbByte, dbInteger e dbLong.
constexpr Faixa faixaInteira(int tipoDao)
{
    if (tipoDao == dbLong)
        return {-2147483648.0, 2147483647.0};
    if (tipoDao == dbInteger)
        return {-32768.0, 32767.0};
    return {0.0, 255.0};
}

}  // namespace jet
