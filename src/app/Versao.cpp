/*
 * Joins the padded system version with the ZELTA_COMPILACAO build identifier in one line of text.
 */
#include "app/Versao.h"

#include "app/Inicializacao.h"

namespace app {

QString textoVersao()
{
    return QStringLiteral("Zelta Vasilhames %1 (compilação %2)")
        .arg(versaoSistema(ZELTA_VERSAO_MAIOR, ZELTA_VERSAO_MENOR, ZELTA_VERSAO_REVISAO), QStringLiteral(ZELTA_COMPILACAO));
}

}  // namespace app
