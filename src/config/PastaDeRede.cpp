/*
 * Reads a boolean flag from zelta.conf; a missing key gives false.
 */
#include "PastaDeRede.h"

#include "ConfiguracoesPrograma.h"

namespace config {

bool pastaDeRedePermitida()
{
    return configuracoesPrograma().value(QStringLiteral("BancoDados/PermitirPastaDeRede"), false).toBool();
}

}  // namespace config
