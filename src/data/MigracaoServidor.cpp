/*
 * Copies a Jet database into a Postgres server. It installs the jet schema first, then, inside one
 * transaction, creates each local table, streams its rows with COPY, builds its indexes and checks
 * counts and sums. Linked tables and saved queries are not copied as objects; each becomes a row
 * in jet.msys_vinculos or jet.msys_consultas. Any exception rolls the transaction back and is
 * rethrown, and on success a per-table summary is returned.
 */
#include "MigracaoServidor.h"

#include "data/motor/postgres/ConexaoPostgres.h"
#include "data/motor/postgres/EsquemaJetPostgres.h"
#include "data/motor/postgres/EstruturaPostgres.h"
#include "data/motor/sql/TradutorSql.h"

#include <cmath>

namespace dados {

namespace {

using jet::Campo;
using jet::TableDef;

QString nomeServidor(const QString &nome)
{
    // Double-quoted identifier with embedded quotes doubled, so a"b becomes "a""b".
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString nomeJet(const QString &nome)
{
    // Jet bracket quoting, applied without escaping.
    return QLatin1Char('[') + nome + QLatin1Char(']');
}

// Um valor no formato de texto do COPY: \N é Nulo; barra, tab e quebras escapadas.
void acrescentarCopy(QByteArray &linhas, const jet::ValorBruto &v)
{
    // Null becomes \N and integers are written plainly. Reals use 17 significant digits so the
    // double survives the round trip. Exact values are copied byte for byte, and only text falls
    // through to the escaping loop.
    switch (v.tipo) {
    case jet::ValorBruto::Nulo: linhas += "\\N"; return;
    case jet::ValorBruto::Inteiro: linhas += QByteArray::number(v.i); return;
    case jet::ValorBruto::Real: linhas += QByteArray::number(v.d, 'g', 17); return;
    case jet::ValorBruto::Exato: linhas += QByteArray(v.p, v.n); return;
    case jet::ValorBruto::Texto: break;
    }
    // Backslash, tab, LF and CR are escaped so that COPY does not read them as escapes, column
    // separators or row ends. All other bytes pass unchanged.
    for (int i = 0; i < v.n; ++i) {
        const char c = v.p[i];
        switch (c) {
        case '\\': linhas += "\\\\"; break;
        case '\t': linhas += "\\t"; break;
        case '\n': linhas += "\\n"; break;
        case '\r': linhas += "\\r"; break;
        default: linhas += c;
        }
    }
}

void criarTabela(jet::ConexaoPostgres &destino, const TableDef &t)
{
    QStringList colunas;
    for (const Campo &c : t.Fields)
        colunas << jet::colunaPostgres(c);
    destino.executar(jet::criarTabelaPostgres(t.Name, colunas), {}, jet::Verbo::CreateTable);
}

void criarIndices(jet::Database &origem, jet::ConexaoPostgres &destino, const TableDef &t)
{
    // Every index is created, and a primary index additionally runs the statements from
    // chavePrimariaPostgres.
    for (const jet::Index &i : origem.Indexes(t.Name)) {
        QStringList colunas;
        for (const QString &c : i.Fields)
            colunas << nomeServidor(c);
        destino.executar(jet::criarIndicePostgres(t.Name, i.Name, colunas, i.Unique), {}, jet::Verbo::CreateIndex);
        if (i.Primary)
            for (const QString &sql : jet::chavePrimariaPostgres(t.Name, i.Name, colunas))
                destino.executar(sql, {}, jet::Verbo::CreateIndex);
    }
}

qint64 copiarLinhas(jet::Database &origem, jet::ConexaoPostgres &destino, const TableDef &t)
{
    QStringList colunas, destinoColunas;
    std::vector<bool> exatos;
    for (const Campo &c : t.Fields) {
        colunas << nomeJet(c.Name);
        destinoColunas << nomeServidor(c.Name);
        // Flags currency and decimal columns by position. The SELECT lists columns in t.Fields
        // order, so recordset index i matches exatos[i].
        exatos.push_back(c.Type == jet::dbCurrency || c.Type == jet::dbDecimal);
    }
    jet::Recordset rs = origem.OpenRecordset(
        QStringLiteral("SELECT %1 FROM %2").arg(colunas.join(QLatin1String(", ")), nomeJet(t.Name)), jet::dbOpenForwardOnly);
    QByteArray linhas;
    qint64 n = 0;
    const QString copy = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(nomeServidor(t.Name), destinoColunas.join(QLatin1String(", ")));
    // n counts the rows read and is the value compared later in conferir.
    for (; !rs.EOF_(); rs.MoveNext(), ++n) {
        for (int i = 0; i < rs.FieldCount(); ++i) {
            if (i > 0)
                linhas += '\t';
            // Moeda e decimal vão com todos os algarismos, não pelo double.
            if (exatos[static_cast<size_t>(i)]) {
                const QByteArray exato = rs.valorExato(i);
                linhas += exato.isNull() ? QByteArray("\\N") : exato;
            } else {
                acrescentarCopy(linhas, rs.bruto(i));
            }
        }
        linhas += '\n';
        // Blocos de uns 8 MB: uma tabela grande não fica inteira na memória.
        if (linhas.size() > (8 << 20)) {
            destino.copiar(copy, linhas);
            linhas.clear();
        }
    }
    rs.Close();
    if (!linhas.isEmpty())
        destino.copiar(copy, linhas);
    // A próxima autonumeração continua depois da maior que veio.
    for (const Campo &c : t.Fields)
        if (c.AutoNumero)
            destino.executar(QStringLiteral("SELECT setval(pg_get_serial_sequence($1, $2), "
                                            "greatest(coalesce(max(%1), 0), 1), max(%1) IS NOT NULL) FROM %2")
                                 .arg(nomeServidor(c.Name), nomeServidor(t.Name)),
                             {nomeServidor(t.Name), c.Name});
    return n;
}

// Contagem e somas dos dois lados; datas e reais com a folga de um double.
int conferir(jet::Database &origem, jet::ConexaoPostgres &destino, const TableDef &t, qint64 copiadas)
{
    // Only summable column types take part in the sum check.
    QStringList jetSomas, servidorSomas;
    for (const Campo &c : t.Fields)
        if (jet::tipoSomavel(c.Type)) {
            jetSomas << QStringLiteral("Sum(%1)").arg(nomeJet(c.Name));
            servidorSomas << QStringLiteral("sum(%1)::float8").arg(nomeServidor(c.Name));
        }
    jet::Recordset rs = origem.OpenRecordset(QStringLiteral("SELECT Count(*)%1 FROM %2")
                                                 .arg(jetSomas.isEmpty() ? QString() : QLatin1String(", ") + jetSomas.join(QLatin1String(", ")),
                                                      nomeJet(t.Name)),
                                             jet::dbOpenSnapshot);
    const jet::ResultadoPg r = destino.executar(
        QStringLiteral("SELECT count(*)%1 FROM %2")
            .arg(servidorSomas.isEmpty() ? QString() : QLatin1String(", ") + servidorSomas.join(QLatin1String(", ")),
                 nomeServidor(t.Name)));
    const auto diferente = [&](const QString &detalhe) {
        throw jet::ErroJet(jet::erro::ValidacaoRegistro,
                           QStringLiteral("A cópia da tabela %1 para o servidor não confere (%2).").arg(t.Name, detalhe));
    };
    // Both the Jet count and the server count must equal the number of rows copied.
    if (rs.Fields(0).toLongLong() != copiadas || r.texto(0, 0).toLongLong() != copiadas)
        diferente(QStringLiteral("linhas"));
    for (int i = 1; i < rs.FieldCount(); ++i) {
        const bool nuloLocal = rs.Fields(i).isNull(), nuloServidor = r.nulo(0, i);
        const double local = rs.Fields(i).toDouble(), servidor = r.texto(0, i).toDouble();
        // The tolerance is relative with a floor: a local sum of 1000 allows a difference of 1e-6,
        // and a sum of 0.5 allows 1e-9. A null on one side only also fails. Column 0 is the count,
        // hence jetSomas[i - 1].
        if (nuloLocal != nuloServidor || std::abs(local - servidor) > 1e-9 * std::max(1.0, std::abs(local)))
            diferente(QStringLiteral("soma de %1").arg(jetSomas[i - 1]));
    }
    return static_cast<int>(jetSomas.size());
}

}  // namespace

ResumoMigracao migrarParaServidor(jet::Database &origem, jet::ConexaoPostgres &destino)
{
    // The schema is installed before the transaction opens.
    jet::instalarEsquemaJet(destino);
    ResumoMigracao resumo;
    destino.iniciarTransacao();
    try {
        for (const TableDef &t : origem.TableDefs()) {
            // Linked tables are not copied. Their name, link and source table are recorded
            // instead.
            if (!t.Connect.trimmed().isEmpty()) {
                destino.executar(QStringLiteral("INSERT INTO jet.msys_vinculos VALUES ($1, $2, $3)"),
                                 {t.Name, t.Connect, t.SourceTableName}, jet::Verbo::Insert);
                ++resumo.vinculos;
                continue;
            }
            criarTabela(destino, t);
            TabelaMigrada m;
            m.nome = t.Name;
            m.linhas = copiarLinhas(origem, destino, t);
            // Depois das linhas: construir o índice de uma vez é mais rápido.
            criarIndices(origem, destino, t);
            m.colunasSomadas = conferir(origem, destino, t, m.linhas);
            resumo.tabelas.push_back(m);
        }
        for (const QString &nome : origem.QueryDefs()) {
            const jet::QueryDef q = *origem.queryDef(nome);
            // ReturnsRecords is stored as -1 when true and 0 when false.
            destino.executar(QStringLiteral("INSERT INTO jet.msys_consultas VALUES ($1, $2, $3, $4, $5)"),
                             {nome, q.SQL(), q.Connect(), q.ODBCTimeout(), q.ReturnsRecords() ? -1 : 0},
                             jet::Verbo::Insert);
            ++resumo.consultas;
        }
        destino.confirmarTransacao();
    } catch (...) {
        destino.reverterTransacao();
        throw;
    }
    return resumo;
}

}  // namespace dados
