#pragma once
// As tabelas de casos das funções do Jet, chamadas pelo nome registrado no
// SQLite com o resultado esperado: conferidas no motor local e, com a mesma
// tabela, no servidor.
#include "BancoFuncoes.h"

#include <span>

namespace casos {
extern const std::span<const BancoFuncoes::Caso> textos;
extern const std::span<const BancoFuncoes::Caso> conversoesNumerosEEscolhas;
extern const std::span<const BancoFuncoes::Caso> datas;
extern const std::span<const BancoFuncoes::Caso> format;
extern const std::span<const BancoFuncoes::Caso> operadores;
extern const std::span<const BancoFuncoes::Caso> gravacao;
extern const std::span<const BancoFuncoes::Caso> funcoesVb;
}  // namespace casos
