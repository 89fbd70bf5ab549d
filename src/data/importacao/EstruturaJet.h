#pragma once
// A estrutura de uma tabela do Access escrita no dialeto do Jet que o motor
// executa: CREATE TABLE com os tipos do Jet e CREATE INDEX com os nomes que
// os índices têm na tabela.
#include "OrigemAccess.h"

#include <QString>
#include <QStringList>

namespace importacao {

// Tipo do Jet da coluna (TEXT(40), LONG, COUNTER...); vazio quando não há correspondente.
QString tipoJet(const ColunaAccess &coluna);
// Nome do tipo do Access, para dizer ao operador qual não pôde ser trazido.
QString nomeTipoAccess(int tipo);
// Nomes de tabela, coluna ou índice que cabem entre colchetes no SQL do Jet.
bool nomeAceito(const QString &nome);
// Colchetes em volta de um nome aceito.
QString colchetes(const QString &nome);

// Só as colunas que têm tipo do Jet entram; required vira NOT NULL.
QString criarTabela(const TabelaAccess &tabela);
// O índice pode ser criado: nome aceito e todas as colunas trazidas.
bool indiceEntra(const TabelaAccess &tabela, const IndiceAccess &indice);
// Chave primária e demais índices, depois das linhas; os que não entram
// ficam de fora (quem importa os lista).
QStringList criarIndices(const TabelaAccess &tabela);

}  // namespace importacao
