#pragma once
// Células lidas sem conversão (jet::ValorBruto) por quem lê muitas linhas:
// o número, o texto e o código como o banco o compara.
#include "data/motor/dao/Recordset.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace query {

// Número de uma célula; Nulo (e texto) conta como zero.
double numeroBruto(const jet::ValorBruto &v);
QString textoBruto(const jet::ValorBruto &v);

// O código como o banco o compara, sem distinguir maiúsculas, em UTF-8. O
// código ASCII (o de sempre) é escrito no espaço dado, sem alocar: vale até
// a próxima chamada.
QByteArray chaveDoCodigo(const jet::ValorBruto &v, std::array<char, 64> &espaco);

}  // namespace query
