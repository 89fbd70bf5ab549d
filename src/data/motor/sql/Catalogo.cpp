/*
 * Tells whether a name, trimmed and compared without case, starts with a prefix reserved for the
 * engine or for SQLite.
 */
#include "data/motor/sql/Catalogo.h"

namespace jet {

bool ehNomeInterno(const QString &nome)
{
    const QString n = nome.trimmed();
    return n.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive) || n.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

}  // namespace jet
