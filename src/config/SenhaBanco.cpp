#include "SenhaBanco.h"

#include <QSettings>

namespace config {

namespace {
QSettings configuracoes()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Zelta"), QStringLiteral("zelta"));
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
