#include "ConfiguracoesPrograma.h"

#include <QFileInfo>

namespace config {

QSettings configuracoesPrograma()
{
    // zelta.conf, na pasta Zelta das configurações do usuário (a mesma em que o
    // Qt poria um zelta.ini; esse nome fica para o INI da suíte).
    const QSettings ini(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Zelta"), QStringLiteral("zelta"));
    return QSettings(QFileInfo(ini.fileName()).absolutePath() + QStringLiteral("/zelta.conf"), QSettings::IniFormat);
}

}  // namespace config
