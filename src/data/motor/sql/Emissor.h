#pragma once
// Escreve a árvore de uma instrução do Jet no SQL de um armazenamento: resolve
// cada nome no catálogo, deduz os tipos e dá aos operadores a semântica do
// Jet. O que muda de um armazenamento para outro fica no Dialeto.
#include "data/motor/sql/ArvoreJet.h"
#include "data/motor/sql/Catalogo.h"
#include "data/motor/sql/Dialeto.h"
#include "data/motor/sql/TradutorSql.h"

namespace jet {

// valoresForma: quantos "?" de literais a instrução traz (os parâmetros com
// nome vêm depois deles). original: o texto citado nas mensagens de erro.
Traducao emitir(const arvore::Instrucao &instrucao, Catalogo &catalogo, const Dialeto &dialeto, int valoresForma,
               const QString &original);

// Tipo da expressão para um tipo DAO, e a volta.
TipoExpr tipoExprDeDao(int tipoDao);
int tipoDaoDeExpr(TipoExpr tipo);

}  // namespace jet
