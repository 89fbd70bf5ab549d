// zelta-cli importar sobre os dois bancos do Access de verdade (Jet 3 e Jet 4),
// conferido contra o que o próprio mdbtools exporta dos mesmos arquivos.
#include "Auxiliar.h"

#include "data/motor/sqlite/Conexao.h"
#include "data/motor/dao/Transacao.h"
#include "util/DataJet.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>
#include <limits>
#include <csignal>
#include <map>
#include <sqlite3.h>

using namespace jet;

namespace {

// The exit code and the two streams are kept apart. Tests look for progress lines on stderr and
// for the summary and warnings on stdout.
struct Saida {
    int codigo;
    QString out, err;
};

// Runs a program to its end and returns the exit code plus stdout and stderr decoded as UTF-8. The
// wait is up to 300000 ms. The environment from ambienteCli is set only when a folder is given.
// The mdbtools commands are called without one and keep the inherited environment.
Saida executar(const QString &programa, const QStringList &args, const QString &pasta = {})
{
    QProcess p;
    if (!pasta.isEmpty())
        p.setProcessEnvironment(ambienteCli(pasta));
    p.start(programa, args);
    p.waitForFinished(300000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Cópia gravável de um dos arquivos de exemplo (que são só de leitura).
QString copiaDoExemplo(const QString &nome, const QString &pasta)
{
    // The destination keeps the example's own file name, so several copies in one folder need
    // different names.
    const QString destino = QDir(pasta).filePath(nome);
    QFile::copy(QStringLiteral(ZELTA_EXEMPLOS "/") + nome, destino);
    // Owner read/write is set so that tests which rewrite bytes, such as the currency one at the
    // end, can open the copy with ReadWrite.
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    return destino;
}

// CSV do mdb-export: aspas dobradas, quebras de linha dentro das aspas.
std::vector<QStringList> lerCsv(const QString &texto)
{
    // A small state machine that reads one character at a time, with aspas telling whether it is
    // inside a quoted field. Example: the text a,"b""c" followed by a newline gives one row with
    // the fields a and b"c. A row goes into linhas only when its '\n' is read, so text after the
    // last newline is dropped.
    std::vector<QStringList> linhas;
    QStringList linha;
    QString campo;
    bool aspas = false;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (aspas) {
            // Inside quotes, two quotes in a row stand for one literal quote. The ++i makes sure
            // the second quote is not read again as the closing one.
            if (c == QLatin1Char('"') && i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('"'))
                campo += texto.at(++i);
            else if (c == QLatin1Char('"'))
                aspas = false;
            else
                campo += c;
        } else if (c == QLatin1Char('"')) {
            // The opening quote itself is not stored. It only switches the mode, so a quoted empty
            // field still gives an empty string.
            aspas = true;
        } else if (c == QLatin1Char(',')) {
            linha << campo;
            campo.clear();
        } else if (c == QLatin1Char('\n')) {
            linha << campo;
            campo.clear();
            linhas.push_back(linha);
            linha.clear();
        } else {
            campo += c;
        }
    }
    return linhas;
}

// The -D and -T formats are the same text format that conferirCelula gives dates, so dates compare
// as plain strings. With -b hex, binary cells come out as hex text. Row 0 of the result is the
// header with the column names, so data rows start at index 1.
std::vector<QStringList> mdbExport(const QString &arquivo, const QString &tabela)
{
    const Saida s = executar(QStringLiteral("mdb-export"),
                             {"-D", "%Y-%m-%d %H:%M:%S", "-T", "%Y-%m-%d %H:%M:%S", "-b", "hex", arquivo, tabela});
    return lerCsv(s.out);
}

// Um valor do banco novo contra o texto que o mdb-export dá para a mesma célula.
void conferirCelula(const QVariant &v, int tipo, const QString &esperado, const QString &onde)
{
    // A NULL in the new database must match an empty cell in the export. The export uses the same
    // empty text for an empty string, so the two cannot be told apart.
    SCOPED_TRACE(onde.toStdString());
    if (v.isNull()) {
        EXPECT_TRUE(esperado.isEmpty()) << esperado.toStdString();
        return;
    }
    switch (tipo) {
    // The export writes true as "1". Any other text counts as false.
    case dbBoolean: EXPECT_EQ(v.toBool(), esperado == QLatin1String("1")); break;
    case dbByte:
    case dbInteger:
    case dbLong: EXPECT_EQ(v.toLongLong(), esperado.toLongLong()); break;
    // Currency is compared as whole ten-thousandths, not as doubles. Example: "-12.5" gives the
    // parts "12" and "5". The "5" is padded to "5000", so absoluto = 12*10000 + 5000 = 125000, and
    // exato = -125000. Then v*10000, rounded, must equal it.
    case dbCurrency: {
        // Quatro casas exatas: o texto vira décimos de milésimo.
        const bool negativo = esperado.startsWith(QLatin1Char('-'));
        const QStringList partes = esperado.mid(negativo ? 1 : 0).split(QLatin1Char('.'));
        const qint64 absoluto = partes.at(0).toLongLong() * 10000
                                + (partes.size() > 1 ? partes.at(1).leftJustified(4, QLatin1Char('0')).toLongLong() : 0);
        const qint64 exato = negativo ? -absoluto : absoluto;
        EXPECT_EQ(qRound64(v.toDouble() * 10000), exato);
        break;
    }
    // The value is narrowed back to float before the compare. A float widened to double prints
    // extra digits that the export's single-precision text does not have.
    case dbSingle: EXPECT_EQ(static_cast<float>(v.toDouble()), esperado.toFloat()); break;
    case dbDouble: EXPECT_DOUBLE_EQ(v.toDouble(), esperado.toDouble()); break;
    case dbDate: EXPECT_EQ(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), esperado); break;
    case dbDecimal: EXPECT_DOUBLE_EQ(v.toDouble(), esperado.toDouble()); break;
    // Text, memo and any type not listed above are compared as strings.
    default: EXPECT_EQ(v.toString(), esperado); break;
    }
}

// Os recordsets do motor não leem binário: os bytes são conferidos no próprio
// arquivo, linha a linha na ordem de inclusão.
QByteArray binarioGuardado(const QString &banco, const QString &tabela, const QString &coluna, long linha)
{
    // The new database is opened directly as an SQLite file, read-only. The row is picked by rowid
    // order with OFFSET linha-1, so linha is 1-based: linha 1 gives OFFSET 0. The names are put in
    // double quotes so that tables like "Order Details" work. The result is empty when there is no
    // row or the value is not a BLOB, for example NULL.
    sqlite3 *db = nullptr;
    sqlite3_open_v2(banco.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *s = nullptr;
    const QByteArray sql = QStringLiteral("SELECT \"%1\" FROM \"%2\" ORDER BY rowid LIMIT 1 OFFSET %3")
                               .arg(coluna, tabela)
                               .arg(linha - 1)
                               .toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
    QByteArray bytes;
    // The bytes are copied into the QByteArray before sqlite3_finalize. The pointer from
    // sqlite3_column_blob is valid only while the statement is alive.
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_BLOB)
        bytes = QByteArray(static_cast<const char *>(sqlite3_column_blob(s, 0)), sqlite3_column_bytes(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return bytes;
}

}  // namespace

// nwind.mdb (Jet 3) importado uma vez para todos os testes da suíte.
class ImportarNwind : public ::testing::Test {
protected:
    // These static members are shared by every test of the suite. The import runs once, in
    // SetUpTestSuite, and each test reads the same folder, database and output. The folder is held
    // through a pointer so that it is created at suite setup and deleted at teardown.
    static QTemporaryDir *pasta;
    static QString origem, banco;
    static Saida importacao;

    // The import is not asserted here. Its result is kept in importacao, and the first test checks
    // the exit code. The other tests just fail when they open a database that does not exist.
    static void SetUpTestSuite()
    {
        pasta = new QTemporaryDir;
        origem = copiaDoExemplo(QStringLiteral("nwind.mdb"), pasta->path());
        banco = pasta->filePath(QStringLiteral("loja/Zelta.mdb"));
        // The destination is the loja subfolder, and the program creates Zelta.mdb inside it. The
        // "--senha segredo" given here is the password that abrir() passes back.
        importacao = executar(QStringLiteral(ZELTA_CLI),
                              {"importar", "--senha", "segredo", origem, pasta->filePath(QStringLiteral("loja"))},
                              pasta->path());
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir removes the folder with the source copy and the imported
        // database.
        delete pasta;
        pasta = nullptr;
    }
    Database abrir() const
    {
        return Workspace::padrao().OpenDatabase(banco, false, false, QStringLiteral(";pwd=segredo"));
    }
    static QStringList tabelasDoAccess()
    {
        // mdb-tables -1 prints one table name per line. SkipEmptyParts drops the empty piece after
        // the last newline.
        return executar(QStringLiteral("mdb-tables"), {"-1", origem}).out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

QTemporaryDir *ImportarNwind::pasta = nullptr;
QString ImportarNwind::origem, ImportarNwind::banco;
Saida ImportarNwind::importacao;

TEST_F(ImportarNwind, ConfereTudoEMostraUmaLinhaDeProgressoPorTabela)
{
    // The output is streamed into the failure message so that a failed import shows both stdout
    // and stderr.
    ASSERT_EQ(importacao.codigo, 0) << importacao.out.toStdString() << importacao.err.toStdString();
    EXPECT_FALSE(importacao.out.contains(QLatin1String("DIFERENTE")));
    EXPECT_TRUE(importacao.out.contains(QStringLiteral("Umsätze: 830 / 830 linhas")));
    EXPECT_TRUE(importacao.out.contains(QStringLiteral("Freight: soma 64942,6900 / soma 64942,6900")));
    // For each table, stderr must have a full progress line. The backreference \2 makes the first
    // count equal the second, as in "Orders: 830 de 830 linhas, 95 linhas/s". The name is escaped
    // because names contain spaces and other characters. The (^|\n) anchor keeps a table from
    // matching the end of another's name.
    for (const QString &t : tabelasDoAccess())
        EXPECT_TRUE(
            QRegularExpression(
                QStringLiteral("(^|\\n)%1: (\\d+) de \\2 linhas, \\d+ linhas/s\\n").arg(QRegularExpression::escape(t)))
                .match(importacao.err)
                .hasMatch())
            << t.toStdString();
    // O programa não abriria este banco: não é o da suíte (não há TABELA_CONFIG).
    EXPECT_TRUE(importacao.out.contains(QStringLiteral("não diz a versão 10")));
}

TEST_F(ImportarNwind, TabelasColunasETiposDoJet)
{
    Database db = abrir();
    QSet<QString> nomes;
    // The set of imported table names must equal the tables mdb-tables lists. Each table's field
    // count must equal the width of the export's header row.
    for (const TableDef &t : db.TableDefs())
        nomes.insert(t.Name);
    const QStringList access = tabelasDoAccess();
    EXPECT_EQ(nomes, QSet<QString>(access.begin(), access.end()));
    for (const QString &t : access)
        EXPECT_EQ(db.tableDef(t)->Fields.size(), static_cast<size_t>(mdbExport(origem, t).front().size()))
            << t.toStdString();

    struct Caso {
        const char *tabela, *coluna;
        int tipo, tamanho;
        bool autoNumero;
    };
    const Caso casos[] = {
        {"Orders", "OrderID", dbLong, 0, true},
        {"Orders", "CustomerID", dbText, 5, false},
        {"Orders", "OrderDate", dbDate, 0, false},
        {"Orders", "Freight", dbCurrency, 0, false},
        {"Order Details", "Quantity", dbInteger, 0, false},
        {"Order Details", "Discount", dbSingle, 0, false},
        {"Order Details", "OrderID", dbLong, 0, false},
        {"Products", "Discontinued", dbBoolean, 0, false},
        {"Categories", "Description", dbMemo, 0, false},
        {"Categories", "Picture", dbLongBinary, 0, false},
        {"Umsätze", "ShipName", dbText, 40, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + "." + c.coluna);
        const auto td = db.tableDef(QString::fromUtf8(c.tabela));
        ASSERT_TRUE(td);
        // The field is looked up by exact name. Its type, size and AutoNumero flag are then
        // checked against the case.
        const auto campo = std::find_if(td->Fields.begin(), td->Fields.end(),
                                        [&](const Campo &f) { return f.Name == QLatin1String(c.coluna); });
        ASSERT_NE(campo, td->Fields.end());
        EXPECT_EQ(campo->Type, c.tipo);
        if (c.tamanho) {
            EXPECT_EQ(campo->Size, c.tamanho);
        }
        EXPECT_EQ(campo->AutoNumero, c.autoNumero);
    }
}

TEST_F(ImportarNwind, IndicesComNomesDaTabelaChavesEObrigatorias)
{
    Database db = abrir();
    struct Caso {
        const char *tabela, *indice;
        QStringList colunas;
    };
    const Caso casos[] = {
        {"Order Details", "PrimaryKey", {"OrderID", "ProductID"}}, {"Orders", "PrimaryKey", {"OrderID"}},
        {"Orders", "ShipPostalCode", {"ShipPostalCode"}},          {"Customers", "PrimaryKey", {"CustomerID"}},
        {"Categories", "CategoryName", {"CategoryName"}},          {"Umsätze", "PrimaryKey", {"OrderID"}},
    };
    // colunasIndice returns the columns in index order. The composite Order Details key must come
    // back as OrderID and then ProductID.
    for (const Caso &c : casos)
        EXPECT_EQ(db.conexao()->colunasIndice(QString::fromUtf8(c.tabela), QLatin1String(c.indice)), c.colunas)
            << c.tabela << " " << c.indice;
    // Os relacionamentos do Access não são índices do banco novo.
    EXPECT_EQ(numeroDoErro([&] { db.conexao()->colunasIndice("Orders", "CustomersOrders"); }), erro::IndiceInexistente);

    // Seek needs a table-type recordset with a current index. The values in the list follow the
    // order of the index's columns.
    Recordset rs = db.OpenRecordset("[Order Details]", dbOpenTable);
    rs.setIndex("PrimaryKey");
    rs.Seek("=", {10248, 42});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Fields("Quantity").toInt(), 10);

    Transacao t;  // nada do que segue fica no banco
    // Each insert runs inside numeroDoErro, which returns the error number, or 0 when nothing was
    // thrown. Inserting the key just found by Seek again must give ChaveDuplicada.
    EXPECT_EQ(numeroDoErro([&] {
                  db.Execute("INSERT INTO [Order Details] (OrderID, ProductID, UnitPrice, Quantity, Discount) "
                             "VALUES (10248, 42, 1, 1, 0)");
              }),
              erro::ChaveDuplicada);
    // Único como no Jet: sem distinguir maiúsculas.
    EXPECT_EQ(numeroDoErro([&] { db.Execute("INSERT INTO Categories (CategoryName) VALUES ('BEVERAGES')"); }),
              erro::ChaveDuplicada);
    // An insert that gives only SupplierID must be refused with CampoNulo, because it leaves out a
    // column the import made required.
    EXPECT_EQ(numeroDoErro([&] { db.Execute("INSERT INTO Products (SupplierID) VALUES (1)"); }), erro::CampoNulo);
    // This control insert with valid values must return 0. It shows the refusals above come from
    // the key and required-column rules, not from a table that refuses every write.
    EXPECT_EQ(numeroDoErro([&] {
                  db.Execute("INSERT INTO Customers (CustomerID, CompanyName, City) VALUES ('ZZZZZ', 'X', 'London')");
              }),
              0);
}

TEST_F(ImportarNwind, AutoNumeroContinuaDepoisDoMaior)
{
    Database db = abrir();
    // The Transacao keeps the new order and the added shipper out of the database that the later
    // tests of the suite read.
    Transacao t;
    db.Execute("INSERT INTO Orders (CustomerID) VALUES ('ALFKI')");
    EXPECT_EQ(db.OpenRecordset("SELECT Max(OrderID) FROM Orders", dbOpenSnapshot).Fields(0).toInt(), 11078);
    Recordset rs = db.OpenRecordset("Shippers", dbOpenTable);
    rs.AddNew();
    // AddNew fills the AutoNumber field at once, so its value can be read before any Update.
    EXPECT_EQ(rs.Fields("ShipperID").toInt(), 4);
}

TEST_F(ImportarNwind, ContagensELinhasEscolhidasComoOMdbtoolsExporta)
{
    Database db = abrir();
    for (const QString &t : tabelasDoAccess()) {
        SCOPED_TRACE(t.toStdString());
        const auto csv = mdbExport(origem, t);
        // Row 0 of the CSV is the header, so the data row count is size minus one. mdb-count, read
        // from the same file, must agree with it.
        const long linhas = static_cast<long>(csv.size()) - 1;
        EXPECT_EQ(executar(QStringLiteral("mdb-count"), {origem, t}).out.trimmed().toLong(), linhas);
        Recordset rs =
            db.OpenRecordset(QLatin1Char('[') + t + QLatin1Char(']'), dbOpenTable);  // na ordem em que vieram
        ASSERT_EQ(rs.RecordCount(), linhas);
        // Three rows are checked: the first, the middle and the last. With 830 rows, n is 1, 416
        // and 830. n is 1-based, like csv indexes after the header.
        for (long n : {1L, linhas / 2 + 1, linhas}) {
            rs.MoveFirst();
            // The cursor starts at the first row and moves n-1 times, since a table-type recordset
            // has no row-number jump.
            for (long k = 1; k < n; ++k)
                rs.MoveNext();
            for (int c = 0; c < rs.FieldCount(); ++c) {
                const QString &esperado = csv[static_cast<size_t>(n)].at(c);
                // Binary cells cannot be read through the recordset, so the bytes come straight
                // from the SQLite file. They are hex-encoded in upper case to match the export's
                // hex text.
                if (rs.FieldType(c) == dbLongBinary)
                    EXPECT_EQ(binarioGuardado(banco, t, rs.FieldName(c), n).toHex().toUpper(), esperado.toLatin1())
                        << n << " " << rs.FieldName(c).toStdString();
                else
                    conferirCelula(rs.Fields(c), rs.FieldType(c), esperado,
                                   QStringLiteral("linha %1, %2").arg(n).arg(rs.FieldName(c)));
            }
        }
    }
}

TEST_F(ImportarNwind, ConsultasGravadasViramDefinicoesDoMotor)
{
    Database db = abrir();
    // mdb-queries -L -1 lists the saved query names one per line. Each one must exist as a
    // queryDef in the new database.
    const QStringList nomes =
        executar(QStringLiteral("mdb-queries"), {"-L", "-1", origem}).out.split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(nomes.isEmpty());
    for (const QString &n : nomes)
        EXPECT_TRUE(db.queryDef(n)) << n.toStdString();
    // Besides existing, the queries must run: one returns its top ten rows with the first name and
    // price, and another keeps its join in the SQL text.
    Recordset rs = db.queryDef("Ten Most Expensive Products")->OpenRecordset(dbOpenSnapshot);
    EXPECT_EQ(rs.RecordCount(), 10);
    EXPECT_EQ(rs.Fields("TenMostExpensiveProducts").toString(), QStringLiteral("Côte de Blaye"));
    EXPECT_DOUBLE_EQ(rs.Fields("UnitPrice").toDouble(), 263.5);
    EXPECT_TRUE(db.queryDef("Invoices")->SQL().contains("INNER JOIN"));
    EXPECT_EQ(db.queryDef("Order Subtotals")->OpenRecordset(dbOpenSnapshot).RecordCount(), 830);
}

TEST_F(ImportarNwind, ZeltaCliSqlResponde)
{
    // Junção de Orders e Customers num período, contra a conta feita com o export do mdbtools.
    std::map<QString, QString> empresas;
    // The expected output is built from the two exports alone. A map takes each CustomerID to its
    // CompanyName, and then Orders is filtered by date.
    const auto clientes = mdbExport(origem, "Customers");
    for (size_t i = 1; i < clientes.size(); ++i)
        empresas[clientes[i].at(0)] = clientes[i].at(1);
    QString esperado = QStringLiteral("OrderID\tCompanyName\tOrderDate\n");
    const auto pedidos = mdbExport(origem, "Orders");
    for (size_t i = 1; i < pedidos.size(); ++i) {
        const QString data = pedidos[i].at(3);
        // The ISO text yyyy-MM-dd sorts the same way as the dates themselves, so plain string
        // comparison picks out March 1995. The empresas.count test drops orders whose customer is
        // missing, just as the INNER JOIN does.
        if (data >= QLatin1String("1995-03-01") && data < QLatin1String("1995-04-01")
            && empresas.count(pedidos[i].at(1)))
            esperado += QStringLiteral("%1\t%2\t%3\n")
                            .arg(pedidos[i].at(0), empresas[pedidos[i].at(1)],
                                 QDate::fromString(data.left(10), Qt::ISODate).toString("dd/MM/yyyy"));
    }
    // At least the header and five rows, so an empty period cannot pass as equal output.
    ASSERT_GT(esperado.count('\n'), 5);
    const Saida s =
        executar(QStringLiteral(ZELTA_CLI),
                 {"sql", "--banco", banco, "--senha", "segredo",
                  "SELECT Orders.OrderID, Customers.CompanyName, Orders.OrderDate FROM Orders INNER JOIN Customers "
                  "ON Orders.CustomerID = Customers.CustomerID WHERE Orders.OrderDate BETWEEN #3/1/1995# AND "
                  "#3/31/1995# ORDER BY Orders.OrderID"},
                 pasta->path());
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(s.out, esperado);
}

TEST_F(ImportarNwind, NaoSobrescreveUmBancoQueJaExiste)
{
    // The suite's import has already created loja/Zelta.mdb. Importing into the same folder again
    // must fail with code 1 and a "já existe" message.
    const Saida s = executar(QStringLiteral(ZELTA_CLI), {"importar", origem, QFileInfo(banco).path()}, pasta->path());
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.contains(QStringLiteral("já existe"))) << s.err.toStdString();
}

class Importar : public ComPasta {};

TEST_F(Importar, DatasNasBordasDoCalendarioETextosDoJet4)
{
    const QString origem = copiaDoExemplo(QStringLiteral("DateTestDatabase.mdb"), pasta.path());
    const Saida s =
        executar(QStringLiteral(ZELTA_CLI), {"importar", "--senha", "segredo", origem, caminho("datas")}, pasta.path());
    ASSERT_EQ(s.codigo, 0) << s.out.toStdString() << s.err.toStdString();
    // The password matches the "--senha segredo" of the import just above.
    Database db = Workspace::padrao().OpenDatabase(caminho("datas/Zelta.mdb"), false, false, ";pwd=segredo");
    // O mesmo número de data do Jet, inclusive antes de 1900 e no ano 9999.
    struct Caso {
        int id;
        const char *coluna;
        double numero;
        const char *dia;
    };
    const Caso casos[] = {
        {1, "DateTimeCol", 44532, "2021-12-02"}, {2, "DateTimeCol", 2958101, "9999-01-01"},
        {3, "DateTimeCol", -728, "1898-01-01"},  {3, "DateCol", -363, "1899-01-01"},
        {3, "TimeCol", 2, "1900-01-01"},         {4, "DateTimeCol", -463126, "0632-01-01"},
        {4, "TimeCol", -462395, "0634-01-01"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.id) + c.coluna);
        Recordset rs =
            db.OpenRecordset(QStringLiteral("SELECT CDbl([%1]) AS N, [%1] AS D FROM DateTest WHERE IDCol = %2")
                                 .arg(QLatin1String(c.coluna))
                                 .arg(c.id),
                             dbOpenSnapshot);
        // Exact equality is fine here because every expected value is a whole number of days.
        EXPECT_EQ(rs.Fields("N").toDouble(), c.numero);
        EXPECT_EQ(rs.FieldType(1), dbDate);
        // util::deNumeroJet must turn the same number into the expected day, including years
        // before 1900 and negative numbers.
        EXPECT_EQ(util::deNumeroJet(c.numero).date().toString(Qt::ISODate), QLatin1String(c.dia));
    }
    const auto td = db.tableDef("DateTest");
    EXPECT_EQ(td->Fields.at(5).Type, dbText);
    EXPECT_EQ(td->Fields.at(5).Size, 255);  // 510 bytes de UCS-2 no arquivo
    const auto csv = mdbExport(origem, "DateTest");
    Recordset rs = db.OpenRecordset("SELECT LongTextCol, ShortTextCol FROM DateTest ORDER BY IDCol", dbOpenSnapshot);
    // The CSV index and the recordset advance together. Both are taken to follow IDCol order.
    for (size_t i = 1; i < csv.size(); ++i, rs.MoveNext()) {
        EXPECT_EQ(rs.Fields(0).toString(), csv[i].at(4));
        EXPECT_EQ(rs.Fields(1).toString(), csv[i].at(5));
    }
    // The last row's long text has a newline in it. This shows that lerCsv kept a quoted newline
    // inside its field.
    EXPECT_TRUE(csv.back().at(4).contains('\n'));
}

TEST_F(Importar, ArquivoQueNaoServeNaoCriaNada)
{
    // Each example is copied into the test folder and read whole. Only the bytes in memory are
    // used to build the damaged files.
    auto ler = [&](const char *nome) {
        QFile f(copiaDoExemplo(QString::fromLatin1(nome), pasta.path()));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    const QByteArray inteiro = ler("nwind.mdb"), jet4 = ler("testIndexPropertiesV2000.mdb"),
                     ace = ler("calcFieldTestV2010.accdb");
    // Cortes no limite de uma página, a um quarto, à metade e a três quartos.
    auto cortado = [](const QByteArray &b, int quartos, int pagina) {
        return b.left(b.size() * quartos / 4 / pagina * pagina);
    };
    struct Caso {
        const char *nome;
        QByteArray conteudo;
        const char *mensagem;
    };
    // The Jet 3 file is cut on 2048-byte pages and the others on 4096-byte pages. Two cases also
    // cut at a fixed byte count, and the last one is not on a page boundary. The text and empty
    // files must be refused as not an Access database, not as damaged.
    const Caso casos[] = {
        {"cortado.mdb", inteiro.left(300 * 2048), "danificado ou incompleto"},
        {"um-quarto.mdb", cortado(inteiro, 1, 2048), "danificado ou incompleto"},
        {"metade.mdb", cortado(inteiro, 2, 2048), "danificado ou incompleto"},
        {"tres-quartos.mdb", cortado(inteiro, 3, 2048), "danificado ou incompleto"},
        {"jet4-um-quarto.mdb", cortado(jet4, 1, 4096), "danificado ou incompleto"},
        {"jet4-metade.mdb", cortado(jet4, 2, 4096), "danificado ou incompleto"},
        {"jet4-tres-quartos.mdb", cortado(jet4, 3, 4096), "danificado ou incompleto"},
        {"ace-metade.accdb", cortado(ace, 2, 4096), "danificado ou incompleto"},
        {"ace-tres-quartos.accdb", cortado(ace, 3, 4096), "danificado ou incompleto"},
        {"cortado-no-meio.mdb", inteiro.left(1000001), "danificado ou incompleto"},
        {"texto.mdb", QByteArray("CODIGO;DESCRICAO\n1;ENGRADADO\n"), "não é um banco de dados do Access"},
        {"vazio.mdb", QByteArray(), "não é um banco de dados do Access"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile arquivo(caminho(QLatin1String(c.nome)));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(c.conteudo);
        arquivo.close();
        const QString destino = caminho(QStringLiteral("saida-") + QLatin1String(c.nome));
        const Saida s = executar(QStringLiteral(ZELTA_CLI), {"importar", arquivo.fileName(), destino}, pasta.path());
        EXPECT_EQ(s.codigo, 1);
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.mensagem))) << s.err.toStdString();
        // A refused file must leave no destination folder at all, not even an empty one.
        EXPECT_FALSE(QFileInfo::exists(destino));
    }
}

TEST_F(Importar, CtrlCNaoDeixaNada)
{
    const QString origem = copiaDoExemplo(QStringLiteral("nwind.mdb"), pasta.path());
    QProcess p;
    p.setProcessEnvironment(ambienteCli(pasta.path()));
    // This makes waitForReadyRead wake on stderr, where the progress lines are written.
    p.setReadChannel(QProcess::StandardError);
    p.start(QStringLiteral(ZELTA_CLI), {"importar", origem, caminho("loja")});
    // A primeira tabela pronta mostra que a importação anda: o processo é
    // parado ali, recebe o Ctrl+C e continua.
    QByteArray err;
    // The loop gathers stderr until a progress line shows that a table has finished. It stops when
    // the wait runs out or the process ends, and the next assertion then reports that case.
    while (!err.contains("linhas/s") && p.waitForReadyRead(60000))
        err += p.readAllStandardError();
    ASSERT_TRUE(err.contains("linhas/s"));
    ::kill(static_cast<pid_t>(p.processId()), SIGSTOP);
    ::kill(static_cast<pid_t>(p.processId()), SIGINT);
    ::kill(static_cast<pid_t>(p.processId()), SIGCONT);
    // After SIGCONT the process must end within 60 s, with a nonzero exit code and the
    // "interrompida" message. It must leave no loja folder behind.
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_NE(p.exitCode(), 0);
    // Joins what was read before the signals with what stderr still holds after the exit.
    EXPECT_TRUE((err + p.readAllStandardError()).contains("interrompida"));
    EXPECT_FALSE(QFileInfo::exists(caminho("loja")));
}

// Arquivos gravados pelo próprio Access: cada um mostra algo que a libmdb
// erra ou cala. O banco novo é lido de volta e comparado valor a valor.
TEST_F(Importar, ArquivosDoAccessChegamComIndicesGuidsEmojiEColunaCalculada)
{
    // Imports one example with password "s" into its own "de-" folder. It fails the test if stderr
    // shows ERROR or CRITICAL messages, and returns the run's result together with the path of the
    // new Zelta.mdb.
    auto importar = [&](const char *nome) {
        const QString origem = copiaDoExemplo(QString::fromLatin1(nome), pasta.path());
        const QString destino = caminho(QStringLiteral("de-") + QString::fromLatin1(nome));
        const Saida s = executar(QStringLiteral(ZELTA_CLI), {"importar", "--senha", "s", origem, destino}, pasta.path());
        EXPECT_FALSE(s.err.contains(QLatin1String("ERROR")) || s.err.contains(QLatin1String("CRITICAL")))
            << s.err.toStdString();
        return std::pair{s, destino + QStringLiteral("/Zelta.mdb")};
    };
    auto abrir = [](const QString &arquivo) { return Workspace::padrao().OpenDatabase(arquivo, false, false, ";pwd=s"); };
    // Reads the first column of the first row of a query. An empty result is left to the recordset
    // to report.
    auto valor = [](Database &db, const QString &sql) { return db.OpenRecordset(sql, dbOpenSnapshot).Fields(0); };

    // Índices que a libmdb não lê: chegam todos, e o único recusa a repetição.
    {
        const auto [s, arquivo] = importar("testIndexPropertiesV2000.mdb");
        ASSERT_EQ(s.codigo, 0) << s.out.toStdString() << s.err.toStdString();
        EXPECT_TRUE(s.out.contains(QStringLiteral("ignorar nulos")));
        Database db = abrir(arquivo);
        for (const char *tabela : {"TableIgnoreNulls1", "TableIgnoreNulls2", "TableUnique1_temp", "TableUnique2_temp"}) {
            SCOPED_TRACE(tabela);
            QStringList nomes;
            for (const Index &i : db.Indexes(QString::fromLatin1(tabela)))
                nomes << i.Name;
            EXPECT_TRUE(nomes.contains(QStringLiteral("PrimaryKey")) && nomes.contains(QStringLiteral("DataIndex")))
                << nomes.join(',').toStdString();
        }
        // An existing value of [row] is inserted again. Any nonzero error is accepted, as long as
        // the unique index refuses the duplicate.
        const QString linha = valor(db, "SELECT [row] FROM TableUnique1_temp").toString();
        EXPECT_NE(numeroDoErro([&] {
                      db.Execute(QStringLiteral("INSERT INTO TableUnique1_temp ([row]) VALUES ('%1')").arg(linha));
                  }),
                  0);
    }
    {
        const auto [s, arquivo] = importar("delColTestV2000.mdb");
        ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
        Database db = abrir(arquivo);
        // Exactly two indexes must come through on Table1.
        EXPECT_EQ(db.Indexes("Table1").size(), 2u);
    }
    // GUID com os cinco grupos e bytes do Windows-1252, inclusive os sem caractere.
    {
        const auto [s, arquivo] = importar("testIndexCodesV1997.mdb");
        ASSERT_EQ(s.codigo, 0) << s.out.toStdString() << s.err.toStdString();
        Database db = abrir(arquivo);
        const QString guid = valor(db, "SELECT TOP 1 data FROM Table13 WHERE data Is Not Null").toString();
        // Braces, uppercase hex and the 8-4-4-4-12 groups, with nothing before or after.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$")).match(guid).hasMatch())
            << guid.toStdString();
        Recordset rs = db.OpenRecordset("SELECT data FROM Table14", dbOpenSnapshot);
        // Every UTF-16 code unit of every Table14 value is collected. Each listed character must
        // then appear at least once.
        QSet<char16_t> vistos;
        for (; !rs.EOF_(); rs.MoveNext())
            for (const QChar c : rs.Fields(0).toString())
                vistos.insert(c.unicode());
        for (char16_t c : {u'\u20ac', u'\u0081', u'\u008d', u'\u008f', u'\u0090', u'\u009d', u'\u0178'})
            EXPECT_TRUE(vistos.contains(c)) << static_cast<int>(c);
        // This fails only when '?' is present and U+0081 is missing, which would mean bytes were
        // replaced instead of converted.
        EXPECT_FALSE(vistos.contains(u'?') && !vistos.contains(u'\u0081'));
    }
    // Emoji (fora do plano básico) inteiros, não "??".
    {
        const auto [s, arquivo] = importar("testEmoticonsV2010.accdb");
        ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
        Database db = abrir(arquivo);
        Recordset rs = db.OpenRecordset("SELECT data FROM data", dbOpenSnapshot);
        bool foraDoPlano = false;
        for (; !rs.EOF_(); rs.MoveNext())
            for (const uint c : rs.Fields(0).toString().toUcs4())
                foraDoPlano = foraDoPlano || c > 0xffff;
        EXPECT_TRUE(foraDoPlano);
    }
    // Cabeçalho com 3 linhas para 4; colunas calculadas com os valores guardados.
    {
        const auto [s, arquivo] = importar("calcFieldTestV2010.accdb");
        // The exit code is not asserted for this file. The summary line and the calculated-column
        // warning on stdout are what get checked.
        EXPECT_TRUE(s.out.contains(QStringLiteral("Table1: 4 / 4 linhas"))) << s.out.toStdString();
        EXPECT_TRUE(s.out.contains(QStringLiteral("coluna calculada")));
        Database db = abrir(arquivo);
        EXPECT_EQ(valor(db, "SELECT LastFirst FROM Table1 WHERE ID = 1").toString(), QStringLiteral("Wayne, Bruce"));
        EXPECT_EQ(valor(db, "SELECT LastFirstLen FROM Table1 WHERE ID = 1").toInt(), 12);
        // CLng of a true Yes/No value must give -1, Jet's true value.
        EXPECT_EQ(valor(db, "SELECT CLng(IsRich) FROM Table1 WHERE ID = 1").toInt(), -1);
        EXPECT_NEAR(valor(db, "SELECT MonthlySalary FROM Table1 WHERE ID = 1").toDouble(), 83333.3333, 1e-9);
        EXPECT_NEAR(valor(db, "SELECT WeeklySalary FROM Table1 WHERE ID = 1").toDouble(), 1e6 / 52, 1e-9);
    }
    // Consultas gravadas: a referência cruzada como o Access a grava (com o
    // apelido do agregado) chega; esta tem um agregado no WHERE, que o Access
    // também recusa com 3096. A união deste arquivo não tem FROM: parâmetros.
    {
        const auto [s, arquivo] = importar("queryTestV2000.mdb");
        ASSERT_EQ(s.codigo, 0) << s.out.toStdString() << s.err.toStdString();
        // Three saved queries are reported as brought over. One opens, one fails with
        // AgregadoNoWhere and one fails with ParametrosInsuficientes, and each error number is
        // checked.
        EXPECT_TRUE(s.out.contains(QStringLiteral("Consultas gravadas trazidas: 3")));
        Database db = abrir(arquivo);
        EXPECT_EQ(numeroDoErro([&] { db.OpenRecordset("SELECT * FROM SelectQuery", dbOpenSnapshot); }), 0);
        EXPECT_EQ(numeroDoErro([&] { db.OpenRecordset("SELECT * FROM CrosstabQuery", dbOpenSnapshot); }),
                  erro::AgregadoNoWhere);
        EXPECT_EQ(numeroDoErro([&] { db.OpenRecordset("SELECT * FROM UnionQuery", dbOpenSnapshot); }),
                  erro::ParametrosInsuficientes);
    }
    // Data/Hora Estendida como Data/Hora, com os dois índices sobre ela.
    {
        const auto [s, arquivo] = importar("extDateTestV2019.accdb");
        ASSERT_EQ(s.codigo, 0) << s.out.toStdString() << s.err.toStdString();
        EXPECT_TRUE(s.out.contains(QStringLiteral("Data/Hora Estendida")));
        Database db = abrir(arquivo);
        // Besides the stored value, Table1 must keep all three of its indexes.
        EXPECT_EQ(valor(db, "SELECT CDbl(DateExt) FROM Table1 WHERE ID = 3").toDouble(), 44361.53125);
        EXPECT_EQ(db.Indexes("Table1").size(), 3u);
    }
}

// Cada célula de cada tabela contra o mdb-export, onde ele acerta: o GUID,
// os caracteres que ele troca por "?", as datas antes de 1900 (que ele mostra
// como 1900-01-00), as colunas calculadas e a Data/Hora Estendida (que ele não
// lê) são conferidos pelos testes acima.
TEST_F(Importar, CadaCelulaComoOMdbtoolsExportaOndeEleAcerta)
{
    for (const char *nome : {"delColTestV2000.mdb", "testIndexPropertiesV2000.mdb", "fixedNumericTestV2000.mdb",
                             "testIndexCodesV1997.mdb", "testEmoticonsV2010.accdb", "extDateTestV2019.accdb"}) {
        SCOPED_TRACE(nome);
        const QString origem = copiaDoExemplo(QString::fromLatin1(nome), pasta.path());
        const QString destino = caminho(QStringLiteral("celulas-") + QString::fromLatin1(nome));
        const Saida s = executar(QStringLiteral(ZELTA_CLI), {"importar", "--senha", "s", origem, destino}, pasta.path());
        ASSERT_EQ(s.codigo, 0) << s.out.toStdString() << s.err.toStdString();
        // "Aviso: Tabela.Coluna: ..." das colunas que o mdbtools não lê direito.
        QSet<QString> semReferencia;
        for (const QString &linha : s.out.split(QLatin1Char('\n')))
            if (linha.contains(QLatin1String("calculada")) || linha.contains(QLatin1String("Estendida")))
                semReferencia << linha.section(QLatin1String(": "), 1, 1);
        Database db = Workspace::padrao().OpenDatabase(destino + QStringLiteral("/Zelta.mdb"), false, false, ";pwd=s");
        for (const QString &t : executar(QStringLiteral("mdb-tables"), {"-1", origem}).out.split('\n', Qt::SkipEmptyParts)) {
            const auto csv = mdbExport(origem, t);
            Recordset rs = db.OpenRecordset(QLatin1Char('[') + t + QLatin1Char(']'), dbOpenTable);
            // The row count must match before the loop. The loop then walks the CSV and the
            // recordset side by side, in insertion order.
            ASSERT_EQ(rs.RecordCount(), static_cast<long>(csv.size()) - 1) << t.toStdString();
            for (size_t n = 1; n < csv.size(); ++n, rs.MoveNext())
                for (int c = 0; c < rs.FieldCount(); ++c) {
                    const QString &esperado = csv[n].at(c);
                    // Cells are skipped when the export cannot be compared with them: GUID and
                    // binary columns, listed columns, text with a '?' and dates shown as
                    // 1900-01-00. Those are checked in the tests above.
                    if (rs.FieldType(c) == dbGUID || rs.FieldType(c) == dbLongBinary
                        || semReferencia.contains(t + QLatin1Char('.') + rs.FieldName(c))
                        || esperado.contains(QLatin1Char('?')) || esperado.startsWith(QLatin1String("1900-01-00")))
                        continue;
                    conferirCelula(rs.Fields(c), rs.FieldType(c), esperado,
                                   QStringLiteral("%1, linha %2, %3").arg(t).arg(n).arg(rs.FieldName(c)));
                }
        }
    }
}

// As pontas da faixa da moeda do Jet (64 bits em décimos de milésimo) chegam
// exatas: dois valores de uma cópia do arquivo trocados pelas pontas.
TEST_F(Importar, MoedaNasPontasDaFaixaChegaExata)
{
    // The copy is writable thanks to copiaDoExemplo, so the bytes can be changed in place before
    // the import.
    QFile f(copiaDoExemplo(QStringLiteral("testIndexCodesV1997.mdb"), pasta.path()));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // A value becomes 8 little-endian bytes, the form the values are matched in inside the file.
    auto em8 = [](qint64 v) {
        QByteArray b(8, '\0');
        qToLittleEndian(v, b.data());
        return b;
    };
    // QByteArray::replace changes every place where these 8 bytes occur. The new value has the
    // same length, so writing it back from offset 0 keeps the file's size and layout.
    bytes.replace(em8(32450000), em8(std::numeric_limits<qint64>::max()));  // 3245,0000
    bytes.replace(em8(433200), em8(std::numeric_limits<qint64>::min()));    // 43,3200
    f.seek(0);
    f.write(bytes);
    f.close();
    const Saida s = executar(QStringLiteral(ZELTA_CLI), {"importar", "--senha", "s", f.fileName(), caminho("pontas")},
                             pasta.path());
    ASSERT_EQ(s.codigo, 0) << s.out.toStdString() << s.err.toStdString();
    EXPECT_FALSE(s.out.contains(QStringLiteral("DIFERENTE")));
    Database db = Workspace::padrao().OpenDatabase(caminho("pontas/Zelta.mdb"), false, false, ";pwd=s");
    Recordset rs = db.OpenRecordset("SELECT Max(data), Min(data) FROM Table8", dbOpenSnapshot);
    // valorExato returns the value as exact decimal text. The largest qint64, 9223372036854775807
    // ten-thousandths, is 922337203685477.5807, and the smallest, -9223372036854775808
    // ten-thousandths, is -922337203685477.5808.
    EXPECT_EQ(rs.valorExato(0), QByteArray("922337203685477.5807"));
    EXPECT_EQ(rs.valorExato(1), QByteArray("-922337203685477.5808"));
}
