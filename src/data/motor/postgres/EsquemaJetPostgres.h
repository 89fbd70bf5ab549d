#pragma once
// O schema "jet" que o programa cria numa base do servidor: a collation dos
// textos (igualdade sem caixa, ordem sem acentos), os tipos do Jet como
// domínios, o LIKE do Jet e as funções do Jet que o SQL do programa chama.
#include <QString>

namespace jet {

class ConexaoPostgres;

// Cria ou atualiza o schema; pode rodar de novo sem mudar nada. Grava a
// assinatura dos roteiros no comentário do schema.
void instalarEsquemaJet(ConexaoPostgres &con);

// A assinatura dos roteiros que este programa traz.
QString assinaturaEsquemaJet();

// Na abertura: o schema da base é o deste programa? Se não for, reinstala
// (uma estação por vez). Sem direito de criar funções, segue com o schema
// que está lá e devolve o aviso; vazio quando está em dia.
QString garantirEsquemaJet(ConexaoPostgres &con);

}  // namespace jet
