#pragma once
// As instruções de estrutura do Jet escritas para o SQLite: a tabela com os
// tipos declarados do Jet, os índices nomeados por tabela, os gatilhos da
// chave primária e dos contadores.
#include "data/motor/sql/TradutorSql.h"

#include <QStringList>

namespace jet {

// O tipo declarado de uma coluna do Jet: tipo, collation e verificação de tamanho.
QString declaracaoSqlite(const ColunaRs &coluna);
// As instruções, na ordem, de uma instrução já vinculada ao catálogo.
QStringList instrucoesSqlite(const InstrucaoDdl &e);
// Gatilho do SQLite que recusa Nulo na chave primária, na inclusão ou na alteração.
QString gatilhoChaveSqlite(const QString &tabela, const QString &indice, bool inclusao);

}  // namespace jet
