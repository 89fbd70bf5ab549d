#include "PastaZelta.h"

#include <QFileInfo>
#include <QSettings>

namespace config {

QString pastaZelta()
{
    // A pasta em que o Qt poria as configurações da organização "Zelta": segue
    // $XDG_CONFIG_HOME e o caminho que os testes redirecionam.
    const QSettings qt(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Zelta"), QStringLiteral("zelta"));
    return QFileInfo(qt.fileName()).absolutePath() + QLatin1Char('/');
}

}  // namespace config
