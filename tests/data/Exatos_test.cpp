// CURRENCY e DECIMAL exatos fora da tabela de casos: a inclusão em lote com
// os valores como o Access os guarda, lidos de volta nos dois armazenamentos,
// e os arquivos de antes, com as colunas reais.
#include "Auxiliar.h"
#include "ServidorPostgres.h"
#include "data/MigracaoServidor.h"
#include "data/motor/postgres/ConexaoPostgres.h"
#include "data/motor/sqlite/InclusaoEmLote.h"

#include <sqlite3.h>

#include <limits>

namespace {

// One row of the batch: the CURRENCY as its raw integer in ten-thousandths, its exact text, and a
// DECIMAL text. For example, qint64 max 9223372036854775807 becomes "922337203685477.5807".
struct Lote {
    qint64 moeda;
    const char *textoMoeda;
    const char *decimal;
};

// The rows cover both qint64 extremes, the smallest unit, and 9007199254740993 (2^53+1), which a
// double cannot hold.
const Lote kLote[] = {
    {std::numeric_limits<qint64>::max(), "922337203685477.5807", "999999999999999999.9999999999"},
    {std::numeric_limits<qint64>::min(), "-922337203685477.5808", "-123456789012345678.9012345678"},
    {1, "0.0001", "0.0000000001"},
    {9007199254740993, "900719925474.0993", "2"},
};

// Exact text of the first column of the first row. It is null when an aggregate finds no rows, as
// the Id > 9 check relies on.
QByteArray umExato(jet::Database &db, const QString &sql)
{
    return db.OpenRecordset(sql, jet::dbOpenSnapshot).valorExato(0);
}

// Cada linha volta exata, e a soma das duas últimas passa de 2^53 décimos de milésimo.
void conferirLote(jet::Database &db)
{
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Id, Valor, Numero FROM Lote ORDER BY Id"), jet::dbOpenSnapshot);
    for (const Lote &l : kLote) {
        ASSERT_FALSE(rs.EOF_());
        SCOPED_TRACE(l.textoMoeda);
        EXPECT_EQ(rs.valorExato(QStringLiteral("Valor")), QByteArray(l.textoMoeda));
        EXPECT_EQ(rs.valorExato(2), QByteArray(l.decimal));
        // Through Fields the value is a double, so only approximate equality holds; 2^53+1 rounds
        // on the way.
        EXPECT_DOUBLE_EQ(rs.Fields(QStringLiteral("Valor")).toDouble(), QByteArray(l.textoMoeda).toDouble());
        rs.MoveNext();
    }
    // Rows 3 and 4 give 1 + 9007199254740993 = 9007199254740994 ten-thousandths, that is
    // 900719925474.0994. A double sum would lose the last unit.
    EXPECT_EQ(umExato(db, QStringLiteral("SELECT Sum(Valor) FROM Lote WHERE Id > 2")), QByteArray("900719925474.0994"));
    // Rows 1 and 2: 999999999999999999.9999999999 − 123456789012345678.9012345678 =
    // 876543210987654321.0987654321.
    EXPECT_EQ(umExato(db, QStringLiteral("SELECT Sum(Numero) FROM Lote WHERE Id < 3")), QByteArray("876543210987654321.0987654321"));
    EXPECT_TRUE(umExato(db, QStringLiteral("SELECT Sum(Valor) FROM Lote WHERE Id > 9")).isNull());

    // Pelo recordset: o texto exato entra, arredondado à escala da coluna.
    jet::Recordset novo = db.OpenRecordset(QStringLiteral("Lote"), jet::dbOpenDynaset);
    novo.AddNew();
    novo.SetField(QStringLiteral("Id"), 5);
    novo.SetField(QStringLiteral("Valor"), QByteArrayLiteral("-922337203685477.5808"));
    novo.SetField(QStringLiteral("Numero"), QByteArrayLiteral("0.12345678905"));
    // 1234567890123456789 has 19 integer digits, more than the 18 that DECIMAL(28,10) allows, and
    // 922337203685477.5808 is one unit above the CURRENCY maximum. Both raise
    // EstouroCampoNumerico.
    EXPECT_EQ(numeroDoErro([&] { novo.SetField(QStringLiteral("Numero"), QByteArrayLiteral("1234567890123456789")); }),
              jet::erro::EstouroCampoNumerico);
    EXPECT_EQ(numeroDoErro([&] { novo.SetField(QStringLiteral("Valor"), QByteArrayLiteral("922337203685477.5808")); }),
              jet::erro::EstouroCampoNumerico);
    novo.Update();
    // The & operator writes numbers with a comma as the decimal separator. The eleven-decimal
    // input shows as stored at the column's scale of ten.
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("SELECT Valor & ' ' & Numero FROM Lote WHERE Id = 5")).Fields(0).toString(),
              QStringLiteral("-922337203685477,5808 0,123456789"));
}

}  // namespace

class Exatos : public ComPasta {
protected:
    jet::Database comLote()
    {
        // The rows get ids 1 to 4 in kLote order; the Id > 2 and Id < 3 sums in conferirLote
        // depend on that numbering.
        jet::Database db = novoBanco();
        db.Execute(QStringLiteral("CREATE TABLE Lote (Id LONG, Valor CURRENCY, Numero DECIMAL(28,10))"));
        jet::InclusaoEmLote lote(db.conexao(), QStringLiteral("Lote"), {QStringLiteral("Id"), QStringLiteral("Valor"), QStringLiteral("Numero")});
        int id = 0;
        for (const Lote &l : kLote) {
            lote.inteiro(0, ++id);
            lote.moeda(1, l.moeda);
            lote.decimal(2, QByteArray(l.decimal));
            lote.incluir();
        }
        // Text with a comma decimal is refused by decimal() with TipoIncompativel, so the batch
        // path takes only dot-separated exact text.
        EXPECT_EQ(numeroDoErro([&] { lote.decimal(2, QByteArrayLiteral("1,5")); }), jet::erro::TipoIncompativel);
        return db;
    }
};

TEST_F(Exatos, InclusaoEmLoteVoltaExataNoArquivo)
{
    jet::Database db = comLote();
    conferirLote(db);
}

TEST_F(Exatos, InclusaoEmLoteVoltaExataNoServidor)
{
    ServidorPostgres &s = ServidorPostgres::compartilhado();
    ASSERT_TRUE(s.pronto()) << s.erro.toStdString();
    const jet::EnderecoServidor endereco = s.enderecoDeBaseNova();
    {
        // The block closes the file and the server connection once the migration ends, before the
        // migrated database is opened again through the workspace.
        jet::Database arquivo = comLote();
        jet::ConexaoPostgres destino(endereco, 2000);
        dados::migrarParaServidor(arquivo, destino);
    }
    jet::Database db = jet::Workspace::padrao().abrirServidor(endereco, QStringLiteral("servidor"));
    conferirLote(db);
}

// Um arquivo de antes guarda CURRENCY e DECIMAL como REAL: continua lendo,
// somando, comparando e gravando, e o índice único continua valendo.
TEST_F(Exatos, ArquivoComColunasReaisContinuaFuncionando)
{
    // Creates the database file and closes it, so raw sqlite3 can add a table whose columns carry
    // the old REAL storage.
    novoBanco().Close();
    sqlite3 *bruto = nullptr;
    ASSERT_EQ(sqlite3_open(caminho(QStringLiteral("Zelta.mdb")).toUtf8().constData(), &bruto), SQLITE_OK);
    for (const char *sql : {"CREATE TABLE \"Antiga\" (\"Id\" LONG INTEGER, \"Valor\" CURRENCY REAL, \"Numero\" DECIMAL REAL)",
                            "CREATE UNIQUE INDEX \"Antiga__PorValor\" ON \"Antiga\" (\"Valor\")",
                            "INSERT INTO \"Antiga\" VALUES (1, 0.1, 0.5), (2, 0.2, 1.25), (3, 12.5, -3)"})
        EXPECT_EQ(sqlite3_exec(bruto, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(bruto);

    jet::Database db = jet::Workspace::padrao().OpenDatabase(caminho(QStringLiteral("Zelta.mdb")), false, false,
                                                             QStringLiteral(";pwd=segredo"));
    db.Execute(QStringLiteral("INSERT INTO Antiga VALUES (4, 0.3, 2.5)"), jet::dbFailOnError);
    // 0.10 equals the stored 0.1, so the unique index on Valor rejects the row.
    EXPECT_EQ(numeroDoErro([&] { db.Execute(QStringLiteral("INSERT INTO Antiga VALUES (5, 0.10, 0)"), jet::dbFailOnError); }),
              jet::erro::ChaveDuplicada);
    // Row 3 becomes 12.5 × 2 = 25, the value that Max sees.
    db.Execute(QStringLiteral("UPDATE Antiga SET Valor = Valor * 2 WHERE Id = 3"), jet::dbFailOnError);
    jet::Recordset novo = db.OpenRecordset(QStringLiteral("Antiga"), jet::dbOpenDynaset);
    novo.AddNew();
    novo.SetField(QStringLiteral("Id"), 6);
    novo.SetField(QStringLiteral("Valor"), 7.25);
    novo.SetField(QStringLiteral("Numero"), QByteArrayLiteral("0.125"));
    novo.Update();

    // Each case expects exact decimal text rather than binary noise. Sum without row 3 is
    // 0.1+0.2+0.3+7.25 = 7.85. Avg is 32.85/5 = 6.57. Numero sums to 0.5+1.25−3+2.5+0.125 = 1.375.
    const struct {
        const char *sql;
        const char *exato;
    } casos[] = {
        {"SELECT Valor FROM Antiga WHERE Id = 1", "0.1"},
        {"SELECT Sum(Valor) FROM Antiga WHERE Id <> 3", "7.85"},
        {"SELECT Sum(Numero) FROM Antiga", "1.375"},
        {"SELECT Avg(Valor) FROM Antiga", "6.57"},
        {"SELECT Max(Valor) FROM Antiga", "25"},
        {"SELECT Valor FROM Antiga WHERE Valor = 0.3", "0.3"},
        {"SELECT Valor - 1 FROM Antiga WHERE Id = 2", "-0.8"},
        {"SELECT Min(Numero) FROM Antiga WHERE Numero > 0", "0.125"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(umExato(db, QString::fromUtf8(c.sql)), QByteArray(c.exato));
    }
    EXPECT_DOUBLE_EQ(db.OpenRecordset(QStringLiteral("SELECT Valor FROM Antiga WHERE Id = 6")).Fields(0).toDouble(), 7.25);
}
