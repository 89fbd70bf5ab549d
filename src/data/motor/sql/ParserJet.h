#pragma once
// Parser das instruções de dados do SQL do Access: SELECT (com UNION, junções,
// subconsultas, TOP, INTO), INSERT, UPDATE e DELETE (também com junções),
// PARAMETERS e TRANSFORM ... PIVOT, com a precedência de operadores do Jet.
#include "data/motor/sql/ArvoreJet.h"
#include "data/motor/sql/TradutorInterno.h"

namespace jet {

// tokens: a saída de tokenizar (os espaços são pulados); original: o texto
// citado nas mensagens de erro.
arvore::Instrucao lerInstrucao(const std::vector<tradutor::Token> &tokens, const QString &original);

}  // namespace jet
