#pragma once
// As funções do Jet no schema jet do servidor, por família: cada família é
// uma lista de CREATE OR REPLACE, que pode rodar de novo sem mudar nada.
// Funções que podem dar um erro do Jet são STABLE, nunca IMMUTABLE: o
// servidor calcula de antemão as imutáveis de argumentos constantes, e o
// erro de um ramo que não seria escolhido sairia mesmo assim.
#include <span>

namespace jet {

class ConexaoPostgres;

namespace esquema {
// Leitura e escrita de números, datas e lógicos como o VB, e as conversões.
extern const std::span<const char *const> sqlConversao;
extern const std::span<const char *const> sqlOperadores;
extern const std::span<const char *const> sqlNumeros;
extern const std::span<const char *const> sqlTexto;
extern const std::span<const char *const> sqlDatas;
extern const std::span<const char *const> sqlFormato;
extern const std::span<const char *const> sqlAgregados;
}  // namespace esquema

// Todas as famílias, na ordem em que umas usam as outras.
void instalarFuncoesJet(ConexaoPostgres &con);

}  // namespace jet
