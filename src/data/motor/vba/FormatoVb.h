#pragma once
// Format do VB no Windows brasileiro: formatos nomeados ("Standard",
// "Currency", "Short Date"...) e personalizados de número, data e texto.
#include "data/motor/vba/CalendarioVb.h"

#include <QString>
#include <optional>

namespace jet::formato {

// O valor lido de todas as formas que o formato pode pedir.
struct Valor {
    bool nulo = false;
    std::optional<double> numero;  // como número (nullopt: não é número)
    std::optional<double> data;    // como data do Jet (nullopt: não é data)
    QString texto;                 // como CStr
};

// Resultado de Format; nullopt quando é Nulo.
std::optional<QString> formatar(const Valor &valor, const QString &formato, const calendario::Opcoes &semanas);

}  // namespace jet::formato
