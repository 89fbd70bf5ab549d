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
// O Nulo fica onde o ORDER BY do motor o põe (primeiro na ordem crescente,
// por último na decrescente): só assim o servidor ordena pelo índice.
QString criarIndicePostgres(const QString &tabela, const QString &indice, const QStringList &colunas, bool unico)
{
    QStringList ordenadas;
    for (const QString &c : colunas)
        ordenadas << c + (c.endsWith(QLatin1String(" DESC")) ? QLatin1String(" NULLS LAST") : QLatin1String(" NULLS FIRST"));
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(unico ? QStringLiteral("UNIQUE ") : QString(), aspasDuplas(nomeIndiceSqlite(tabela, indice)),
             aspasDuplas(tabela), ordenadas.join(QLatin1String(", ")));
}

}  // namespace jet
