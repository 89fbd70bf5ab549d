#pragma once
#include <QString>

namespace util {
// Maiúsculas sem acentos: a ordem em que o Jet põe Água ao lado de AGUARDENTE.
QString maiusculoSemAcentos(const QString &texto);
}
