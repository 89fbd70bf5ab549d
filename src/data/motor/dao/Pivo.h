#pragma once
// Execução do TRANSFORM ... PIVOT: a tradução guardada serve para qualquer
// dado; as colunas saem dos valores do pivô lidos na hora.
#include "data/motor/sql/TradutorSql.h"

namespace jet {

class Armazenamento;

// A instrução final e as suas colunas, com uma coluna por valor do pivô.
Traducao expandirPivo(Armazenamento &con, const Traducao &t, const QVariantList &valores);

}  // namespace jet
