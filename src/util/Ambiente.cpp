/*
 * Builds folder paths that end in "/". The user's cache folder comes from XDG_CACHE_HOME, or
 * ~/.cache/ when that variable is unset or empty.
 */
#include "Ambiente.h"

#include <QDir>

namespace util {

QString pastaComSeparador(const QString &pasta)
{
    return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

QString pastaTemporariaUsuario()
{
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    if (!cache.isEmpty())
        return pastaComSeparador(QString::fromLocal8Bit(cache));
    return pastaComSeparador(QDir::homePath()) + QStringLiteral(".cache/");
}

}  // namespace util
