#pragma once
// O schema "jet" que o programa cria numa base do servidor: a collation dos
// textos (igualdade sem caixa, ordem sem acentos), os tipos do Jet como
// domínios, o LIKE do Jet e as funções do Jet que o SQL do programa chama.
namespace jet {

class ConexaoPostgres;

// Cria ou atualiza o schema; pode rodar de novo sem mudar nada.
void instalarEsquemaJet(ConexaoPostgres &con);

}  // namespace jet
