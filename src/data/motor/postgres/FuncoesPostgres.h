#pragma once
// Como o SQL do servidor chama as funções do Jet do schema jet: cada
// argumento já escrito em SQL do PostgreSQL, com o tipo que o tradutor
// deduziu, vira a chamada com as conversões e os casts que o servidor exige
// (ele não escolhe a função por um argumento sem tipo).
#include "data/motor/vba/RegistroFuncoes.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace jet {

struct ChamadaPostgres {
    QString sql;
    // Tipo do resultado no servidor: Texto text, Inteiro integer ou bigint,
    // Duplo e Data double precision, Moeda numeric, Logico smallint -1/0.
    TipoExpr tipo;
};

// f: a entrada do registro (pelo nomeSqlite, que as internas também têm);
// args e tipos: um por argumento. Um lógico pode ser valor -1/0 (smallint,
// integer) ou condição (boolean); "$n" e 'texto' sem tipo são lidos como
// texto. No jet_conv, o segundo argumento é o tipo DAO da coluna, um inteiro
// literal. Os argumentos além do máximo do registro ficam de fora.
// nullopt: o servidor não tem a função (o emissor dá o erro 3085).
std::optional<ChamadaPostgres> chamadaPostgres(const FuncaoJet &f, const QStringList &args,
                                               const std::vector<TipoExpr> &tipos);

}  // namespace jet
