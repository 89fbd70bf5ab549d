/*
 * Returns a new INI-format QSettings on zelta.conf in the Zelta folder.
 */
#include "ConfiguracoesPrograma.h"

#include "PastaZelta.h"

namespace config {

QSettings configuracoesPrograma()
{
    return QSettings(pastaZelta() + QStringLiteral("zelta.conf"), QSettings::IniFormat);
}

}  // namespace config
