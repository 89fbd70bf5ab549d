#include "SenhaBanco.h"

#include <QFileInfo>
#include <QSettings>

namespace config {

namespace {
QSettings configuracoes()
{
    // zelta.conf, na pasta Zelta das configurações do usuário (a mesma em que o
    // Qt poria um zelta.ini; esse nome fica para o INI da suíte).
    const QSettings ini(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Zelta"), QStringLiteral("zelta"));
    return QSettings(QFileInfo(ini.fileName()).absolutePath() + QStringLiteral("/zelta.conf"), QSettings::IniFormat);
}
}  // namespace

QString senhaBancoDados()
{
    return configuracoes().value(QStringLiteral("BancoDados/Senha"), QStringLiteral("vormitex")).toString();
}

void gravarSenhaBancoDados(const QString &senha)
{
    auto c = configuracoes();
    c.setValue(QStringLiteral("BancoDados/Senha"), senha);
}

QString conexaoBanco()
{
    return QStringLiteral(";pwd=") + senhaBancoDados();
}

}  // namespace config
