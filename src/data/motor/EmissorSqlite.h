#pragma once
// Escreve a árvore de uma instrução do Jet no SQL do SQLite: resolve cada nome
// no catálogo, deduz os tipos e dá aos operadores a semântica do Jet. É o
// ponto de troca de dialeto: outro armazenamento terá o seu emissor.
#include "ArvoreJet.h"
#include "Catalogo.h"
#include "TradutorSql.h"

namespace jet {

// valoresForma: quantos "?" de literais a instrução traz (os parâmetros com
// nome vêm depois deles). original: o texto citado nas mensagens de erro.
Traducao emitirSqlite(const arvore::Instrucao &instrucao, Catalogo &catalogo, int valoresForma,
                      const QString &original);

// Tipo da expressão para um tipo DAO, e a volta.
TipoExpr tipoExprDeDao(int tipoDao);
int tipoDaoDeExpr(TipoExpr tipo);

}  // namespace jet
