#include "EsquemaJetPostgresFuncoes.h"

#include "ConexaoPostgres.h"

namespace jet {

void instalarFuncoesJet(ConexaoPostgres &con)
{
    using namespace esquema;
    for (auto familia : {sqlConversao, sqlOperadores, sqlNumeros, sqlTexto, sqlDatas, sqlFormato, sqlAgregados})
        for (const char *sql : familia)
            con.executar(QString::fromUtf8(sql));
}

}  // namespace jet
