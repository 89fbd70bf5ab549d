/*
 * Reads and writes database password settings in zelta.conf through a fresh QSettings on each
 * call, with a built-in default when a key is missing. conexaoBanco prefixes the current password
 * with the connection text.
 */
#include "SenhaBanco.h"

#include "ConfiguracoesPrograma.h"

#include <QSettings>

namespace config {

QString senhaBancoDados()
{
    return configuracoesPrograma().value(QStringLiteral("BancoDados/Senha"), QStringLiteral("vormitex")).toString();
}

void gravarSenhaBancoDados(const QString &senha)
{
    auto c = configuracoesPrograma();
    c.setValue(QStringLiteral("BancoDados/Senha"), senha);
}

QString senhaMestrePadrao()
{
    return configuracoesPrograma().value(QStringLiteral("BancoDados/SenhaMestre"), QStringLiteral("ZELTA")).toString();
}

QString conexaoBanco()
{
    return QStringLiteral(";pwd=") + senhaBancoDados();
}

}  // namespace config
