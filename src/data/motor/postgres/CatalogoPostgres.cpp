/*
 * Reads the catalog from the server for the translator. A table lookup queries
 * information_schema.columns in schema public, matching the name without regard to case and
 * skipping the hidden zelta_linha column, and maps each column to a DAO type. A query lookup reads
 * jet.msys_consultas. Both return nullopt when nothing matches.
 */
#include "data/motor/postgres/CatalogoPostgres.h"

#include "data/motor/postgres/ConexaoPostgres.h"
#include "data/motor/comum/TiposDao.h"
#include "data/motor/comum/NumeroExato.h"

namespace jet {

namespace {

// The jet domain name wins over the base type, so a domain "yesno" column is dbBoolean whatever
// its base type. Without a known domain, "integer" gives dbLong, and any type not listed falls
// back to dbDouble.
int tipoDao(const QString &dominio, const QString &tipo)
{
    static const QHash<QString, int> dominios = {
        {QStringLiteral("byte"), dbByte},         {QStringLiteral("short"), dbInteger},
        {QStringLiteral("long"), dbLong},         {QStringLiteral("single"), dbSingle},
        {QStringLiteral("double"), dbDouble},     {QStringLiteral("currency"), dbCurrency},
        {QStringLiteral("datetime"), dbDate},     {QStringLiteral("yesno"), dbBoolean},
        {QStringLiteral("memo"), dbMemo},
    };
    if (const auto it = dominios.constFind(dominio); it != dominios.cend())
        return *it;
    if (tipo == QLatin1String("character varying"))
        return dbText;
    if (tipo == QLatin1String("integer"))
        return dbLong;
    if (tipo == QLatin1String("bytea"))
        return dbLongBinary;
    if (tipo == QLatin1String("text"))
        return dbMemo;
    if (tipo == QLatin1String("numeric"))
        return dbDecimal;
    return dbDouble;
}

}  // namespace

std::optional<std::vector<ColunaRs>> CatalogoPostgres::tabela(const QString &nome)
{
    // Names that ehNomeInterno accepts are reported missing without asking the server.
    if (ehNomeInterno(nome))
        return std::nullopt;
    // Nomes de tabela sem caixa, como no Jet.
    const ResultadoPg r = con_.executar(QStringLiteral(
        "SELECT column_name, coalesce(domain_name, ''), data_type, coalesce(character_maximum_length, 0), is_identity, "
        "coalesce(numeric_precision, 0), coalesce(numeric_scale, 0) "
        "FROM information_schema.columns WHERE table_schema = 'public' AND lower(table_name) = lower($1) "
        "AND column_name <> 'zelta_linha' ORDER BY ordinal_position"),
                                        {nome});
    // No rows means the table does not exist, or has only zelta_linha.
    if (r.linhas() == 0)
        return std::nullopt;
    std::vector<ColunaRs> colunas;
    for (int i = 0; i < r.linhas(); ++i) {
        ColunaRs c;
        c.nome = r.texto(i, 0);
        c.tipo = tipoDao(r.texto(i, 1), r.texto(i, 2));
        // Size is the maximum length for text, a value derived from precision and scale for
        // decimal, and 0 otherwise.
        c.tamanho = c.tipo == dbText      ? r.texto(i, 3).toInt()
                    : c.tipo == dbDecimal ? tamanhoDecimal(r.texto(i, 5).toInt(), r.texto(i, 6).toInt())
                                          : 0;
        // Identity columns are autonumber.
        c.autoNumero = r.texto(i, 4) == QLatin1String("YES");
        colunas.push_back(c);
    }
    return colunas;
}

std::optional<QString> CatalogoPostgres::consulta(const QString &nome)
{
    // Consultas de passagem vão a outro servidor: não entram numa consulta local.
    const ResultadoPg r = con_.executar(
        QStringLiteral("SELECT sql FROM jet.msys_consultas WHERE nome = $1 AND coalesce(conexao, '') = ''"), {nome});
    // A query whose conexao is filled counts as missing here.
    if (r.linhas() == 0)
        return std::nullopt;
    return r.texto(0, 0);
}

}  // namespace jet
