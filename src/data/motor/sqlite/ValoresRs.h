#pragma once
// Peças internas dos conjuntos de registros: ligar valores a instruções e
// ler células do SQLite sem cópia.
#include "data/motor/comum/Linhas.h"

struct sqlite3_stmt;

namespace jet::valores {

void ligar(sqlite3_stmt *stmt, int i, const Celula &c);
ValorBruto lerBruto(sqlite3_stmt *stmt, int i);
// Texto de uma coluna do catálogo do SQLite.
QString textoColuna(sqlite3_stmt *stmt, int i);

}  // namespace jet::valores
