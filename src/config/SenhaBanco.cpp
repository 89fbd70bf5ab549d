#include "SenhaBanco.h"

#include "PastaZelta.h"

#include <QSettings>

namespace config {

namespace {
QSettings configuracoes()
{
    // zelta.conf: o zelta.ini ao lado é o INI da suíte.
    return QSettings(pastaZelta() + QStringLiteral("zelta.conf"), QSettings::IniFormat);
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

QString senhaMestrePadrao()
{
    return configuracoes().value(QStringLiteral("BancoDados/SenhaMestre"), QStringLiteral("ZELTA")).toString();
}

QString conexaoBanco()
{
    return QStringLiteral(";pwd=") + senhaBancoDados();
}

}  // namespace config
