#include "data/motor/comum/ErroJet.h"
#include "data/motor/postgres/EstruturaPostgres.h"

#include "data/motor/postgres/TiposPostgres.h"
#include "data/motor/sql/TradutorInterno.h"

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

// O índice único do servidor aceita Nulos; o gatilho (com o nome do índice)
// recusa antes de gravar, como no arquivo. A função vem aqui e não só com o
// schema: as bases migradas antes desta regra não a têm.
QStringList chavePrimariaPostgres(const QString &tabela, const QString &indice, const QStringList &colunas)
{
    QStringList novasNulas, nulas;
    for (const QString &c : colunas) {
        novasNulas << QStringLiteral("NEW.%1 IS NULL").arg(c);
        nulas << QStringLiteral("%1 IS NULL").arg(c);
    }
    const QString ou = QStringLiteral(" OR ");
    return {
        QStringLiteral("DO $$ BEGIN IF to_regprocedure('jet.chave_nula()') IS NULL THEN "
                       "CREATE FUNCTION jet.chave_nula() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
                       "RAISE EXCEPTION USING ERRCODE = 'ZJ000', MESSAGE = '%1'; END $f$; END IF; END $$")
            .arg(erro::ChaveNula),
        QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT OR UPDATE OF %2 ON %3 FOR EACH ROW WHEN (%4) "
                       "EXECUTE FUNCTION jet.chave_nula()")
            .arg(aspasDuplas(nomeIndiceSqlite(tabela, indice)), colunas.join(QLatin1String(", ")), aspasDuplas(tabela),
                 novasNulas.join(ou)),
        QStringLiteral("SELECT jet.erro(%1) FROM %2 WHERE %3 LIMIT 1").arg(erro::ChaveNula).arg(aspasDuplas(tabela), nulas.join(ou)),
    };
}

}  // namespace jet
