// As peças da importação que não dependem de um arquivo do Access: a
// estrutura escrita no dialeto do Jet e as consultas remontadas, executadas
// num banco real do motor.
#include "Auxiliar.h"

#include "data/importacao/EstruturaJet.h"
#include "data/importacao/MontarConsulta.h"
#include "data/motor/sqlite/Conexao.h"

using namespace importacao;

namespace {

TabelaAccess pedidos()
{
    TabelaAccess t;
    t.nome = QStringLiteral("Pedidos Größe");
    t.colunas = {
        {"Numero", jet::dbLong, 4, 0, 0, true, false, false, false},     {"Cliente", jet::dbText, 5, 0, 0, false, true, false, false},
        {"Valor", jet::dbCurrency, 8, 0, 0, false, false, false, false}, {"Dia", jet::dbDate, 8, 0, 0, false, false, false, false},
        {"Anexos", 0x12, 4, 0, 0, false, false, false, false},           {"Foto", jet::dbLongBinary, 0, 0, 0, false, false, false, false},
    };
    t.indices = {
        {"PrimaryKey", true, true, false, false, {{"Numero", false}}},
        {"Cliente", false, false, false, false, {{"Cliente", false}, {"Dia", true}}},
        {"SoAnexos", false, false, false, false, {{"Anexos", false}}},
    };
    return t;
}

LinhaConsulta linha(int atributo, const char *nome1 = "", const char *nome2 = "", const char *expressao = "",
                    int bandeira = 0)
{
    return {atributo, QString::fromUtf8(nome1), QString::fromUtf8(nome2), QString::fromUtf8(expressao), bandeira};
}

}  // namespace

class Importacao : public ComPasta {};

TEST_F(Importacao, EstruturaRodaNoMotorSemAsColunasSemTipo)
{
    const TabelaAccess t = pedidos();
    EXPECT_EQ(criarTabela(t),
              QStringLiteral("CREATE TABLE [Pedidos Größe] ([Numero] COUNTER, [Cliente] TEXT(5) NOT NULL, "
                             "[Valor] CURRENCY, [Dia] DATETIME, [Foto] LONGBINARY)"));
    const QStringList indices = criarIndices(t);
    EXPECT_EQ(indices, QStringList({"CREATE UNIQUE INDEX [PrimaryKey] ON [Pedidos Größe] ([Numero]) WITH PRIMARY",
                                    "CREATE INDEX [Cliente] ON [Pedidos Größe] ([Cliente], [Dia] DESC)"}));
    jet::Database db = novoBanco();
    db.Execute(criarTabela(t));
    for (const QString &i : indices)
        db.Execute(i);
    const auto td = db.tableDef(t.nome);
    ASSERT_TRUE(td);
    ASSERT_EQ(td->Fields.size(), 5u);
    EXPECT_TRUE(td->Fields[0].AutoNumero);
    EXPECT_EQ(td->Fields[1].Size, 5);
    EXPECT_EQ(td->Fields[2].Type, jet::dbCurrency);
    EXPECT_EQ(td->Fields[3].Type, jet::dbDate);
    EXPECT_EQ(td->Fields[4].Type, jet::dbLongBinary);
    EXPECT_EQ(db.conexao()->colunasIndice(t.nome, "Cliente"), QStringList({"Cliente", "Dia"}));
    EXPECT_EQ(numeroDoErro([&] { db.Execute("INSERT INTO [Pedidos Größe] (Valor) VALUES (1)"); }),
              jet::erro::CampoNulo);
    // A chave primária do Access é a do motor: o contador dela vem vazio na
    // inclusão e recebe o número; numa chave de texto, Nulo é 3058.
    db.Execute("INSERT INTO [Pedidos Größe] (Cliente) VALUES ('Ana')");
    EXPECT_EQ(db.OpenRecordset("SELECT Numero FROM [Pedidos Größe]", jet::dbOpenSnapshot).Fields(0).toInt(), 1);
    for (const jet::Index &i : db.Indexes(t.nome))
        EXPECT_EQ(i.Primary, i.Name == QLatin1String("PrimaryKey")) << i.Name.toStdString();
    TabelaAccess siglas;
    siglas.nome = QStringLiteral("Siglas");
    siglas.colunas = {{"Sigla", jet::dbText, 2, 0, 0, false, false, false, false}, {"Nome", jet::dbText, 20, 0, 0, false, false, false, false}};
    siglas.indices = {{"PrimaryKey", true, true, false, false, {{"Sigla", false}}}};
    db.Execute(criarTabela(siglas));
    for (const QString &i : criarIndices(siglas))
        db.Execute(i);
    db.Execute("INSERT INTO Siglas VALUES ('SP', 'São Paulo')");
    EXPECT_EQ(numeroDoErro([&] { db.Execute("INSERT INTO Siglas (Nome) VALUES ('Sem sigla')"); }), jet::erro::ChaveNula);
    EXPECT_EQ(numeroDoErro([&] { db.Execute("UPDATE Siglas SET Sigla = Null"); }), jet::erro::ChaveNula);
    EXPECT_EQ(db.OpenRecordset("SELECT Count(*) FROM Siglas WHERE Sigla = 'SP'", jet::dbOpenSnapshot).Fields(0).toInt(), 1);

    EXPECT_TRUE(tipoJet(t.colunas[4]).isEmpty());
    struct Nome {
        const char *nome;
        bool aceito;
    };
    for (const Nome &n : {Nome{"Umsätze", true}, Nome{"Order Details", true}, Nome{"a]b; DROP TABLE x", false},
                          Nome{"[x", false}, Nome{"MSysObjects", false}, Nome{"  ", false}, Nome{"linha\nnova", false}})
        EXPECT_EQ(nomeAceito(QString::fromUtf8(n.nome)), n.aceito) << n.nome;
}

TEST_F(Importacao, ConsultasRemontadasComJuncoesAninhadas)
{
    jet::Database db = novoBanco();
    db.Execute("CREATE TABLE Clientes (Codigo TEXT(5), Nome TEXT(40))");
    db.Execute("CREATE TABLE Pedidos (Numero LONG, Cliente TEXT(5), Vendedor LONG, Dia DATETIME)");
    db.Execute("CREATE TABLE Vendedores (Codigo LONG, Nome TEXT(40))");
    db.Execute("INSERT INTO Clientes VALUES ('A', 'Ana')");
    db.Execute("INSERT INTO Vendedores VALUES (1, 'Rui')");
    db.Execute("INSERT INTO Pedidos VALUES (10, 'A', 1, #3/1/1995#)");
    db.Execute("INSERT INTO Pedidos VALUES (11, 'B', 1, #3/2/1995#)");

    ConsultaAccess c{"Pedidos por cliente",
                     {linha(0), linha(1, "", "", "", 1), linha(3, "5", "", "", 16 | 2), linha(2, "Desde", "", "", 8),
                      linha(5, "Clientes"), linha(5, "Pedidos", "P"), linha(5, "Vendedores"),
                      linha(6, "", "", "P.Numero"), linha(6, "Cliente", "", "Clientes.Nome"),
                      linha(6, "", "", "Vendedores.Nome"), linha(7, "Clientes", "P", "Clientes.Codigo = P.Cliente", 3),
                      linha(7, "Vendedores", "P", "Vendedores.Codigo = P.Vendedor", 1),
                      linha(8, "", "", "P.Dia >= [Desde]"), linha(11, "D", "", "P.Numero"), linha(255)}};
    QString motivo;
    const auto sql = montarConsulta(c, motivo);
    ASSERT_TRUE(sql);
    EXPECT_EQ(*sql,
              QStringLiteral("PARAMETERS [Desde] DateTime; SELECT DISTINCT TOP 5 P.Numero, Clientes.Nome AS [Cliente], "
                             "Vendedores.Nome FROM [Vendedores] INNER JOIN ([Clientes] RIGHT JOIN [Pedidos] AS [P] ON "
                             "Clientes.Codigo = P.Cliente) ON Vendedores.Codigo = P.Vendedor WHERE P.Dia >= [Desde] "
                             "ORDER BY P.Numero DESC"));
    jet::QueryDef q = db.CreateQueryDef(c.nome, *sql);
    q.setParameter("Desde", QDateTime(QDate(1995, 1, 1), QTime(0, 0)));
    jet::Recordset rs = q.OpenRecordset(jet::dbOpenSnapshot);
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Fields("Numero").toInt(), 11);
    EXPECT_TRUE(rs.Fields("Cliente").isNull());

    const ConsultaAccess uniao{"Nomes",
                               {linha(1, "", "", "", 9), linha(3, "", "", "", 2),
                                linha(5, "", "X1", "SELECT Nome FROM Clientes"),
                                linha(5, "", "X2", "SELECT Nome FROM Vendedores\r\n"), linha(11, "", "", "Nome")}};
    EXPECT_EQ(montarConsulta(uniao, motivo),
              QStringLiteral("SELECT Nome FROM Clientes UNION SELECT Nome FROM Vendedores ORDER BY Nome"));
    EXPECT_EQ(db.OpenRecordset(*montarConsulta(uniao, motivo), jet::dbOpenSnapshot).RecordCount(), 2);

    EXPECT_FALSE(montarConsulta({"Apagar", {linha(1, "", "", "", 5), linha(5, "Pedidos")}}, motivo));
    EXPECT_EQ(motivo, QStringLiteral("consulta de ação"));
    EXPECT_FALSE(montarConsulta({"Servidor", {linha(1, "", "", "", 8)}}, motivo));
    EXPECT_EQ(motivo, QStringLiteral("consulta de passagem"));
}
