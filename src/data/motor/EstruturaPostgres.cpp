#include "EstruturaPostgres.h"

#include "TiposPostgres.h"
#include "TradutorInterno.h"

namespace jet {

using tradutor::aspasDuplas;

QString colunaPostgres(const Campo &campo)
{
    return aspasDuplas(campo.Name) + QLatin1Char(' ') + tipoPostgres(campo);
}

QString colunaDaLinhaPostgres()
{
    return QStringLiteral("zelta_linha bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY");
}

QString criarTabelaPostgres(const QString &tabela, const QStringList &colunas)
{
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(aspasDuplas(tabela), (QStringList(colunas) << colunaDaLinhaPostgres()).join(QLatin1String(", ")));
}

// Os nomes de índice do Jet são da tabela; no servidor, do schema: "tabela__indice".
QString criarIndicePostgres(const QString &tabela, const QString &indice, const QStringList &colunas, bool unico)
{
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(unico ? QStringLiteral("UNIQUE ") : QString(), aspasDuplas(nomeIndiceSqlite(tabela, indice)),
             aspasDuplas(tabela), colunas.join(QLatin1String(", ")));
}

}  // namespace jet
