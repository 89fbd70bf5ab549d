#pragma once
// As tabelas de casos das funções do Jet, chamadas pelo nome registrado no
// SQLite com o resultado esperado: conferidas no motor local e, com a mesma
// tabela, no servidor.
#include "BancoFuncoes.h"

#include <span>

namespace casos {
std::span<const BancoFuncoes::Caso> textos();
std::span<const BancoFuncoes::Caso> conversoesNumerosEEscolhas();
std::span<const BancoFuncoes::Caso> datas();
std::span<const BancoFuncoes::Caso> format();
std::span<const BancoFuncoes::Caso> operadores();
std::span<const BancoFuncoes::Caso> gravacao();
}  // namespace casos
