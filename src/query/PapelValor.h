#pragma once
// O papel dos modelos das grades que dá o valor guardado de uma célula, sem
// o texto da grade: número (dias como números do Jet) nas colunas de número
// e de data, texto sem as aspas da grade nas outras, inválido quando vazia.
// A pasta de trabalho do Excel grava as células com o tipo por ele.
#include <Qt>

namespace query {

constexpr int kPapelValor = Qt::UserRole + 1;

}  // namespace query
