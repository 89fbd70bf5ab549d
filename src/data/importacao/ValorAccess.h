#pragma once
// O valor cru de uma célula do Access, como o arquivo o guarda: inteiros e
// moeda (em décimos de milésimo) exatos, reais e datas do Jet como double,
// decimais em texto exato, textos já em UTF-8 e binários como bytes.
#include <QByteArray>
#include <QtGlobal>

namespace importacao {

struct ValorAccess {
    enum Tipo : quint8 { Nulo, Inteiro, Real, Moeda, Texto, Binario, Decimal } tipo = Nulo;
    qint64 inteiro = 0;  // também a moeda, multiplicada por 10000
    double real = 0;     // também a data: dias desde 30/12/1899
    QByteArray bytes;    // texto (UTF-8), binário ou decimal ("-12.3400"); a capacidade é reaproveitada
};

}  // namespace importacao
