#include "Auxiliar.h"

#include "data/motor/dao/Motor.h"
#include "data/motor/sql/TradutorSql.h"
#include "data/motor/dao/Transacao.h"

#include <QDateTime>
#include <QFile>
#include <atomic>

using namespace jet;

namespace {
const char *kVasilhames =
    "CREATE TABLE Tabela_Vasilhames(Codigo LONG, Dia DATE, Funcionario LONG, Codigo_Vasilhame TEXT(40), "
    "Quantidade DOUBLE, QuantidadeBaixada DOUBLE, DataBaixa DATE, Num_NF LONG, FuncionarioBaixa LONG, "
    "Data_GPO DATE, CONSTRAINT ID_Vasilhames PRIMARY KEY (Codigo, Codigo_Vasilhame) )";
}

class Motor : public ComPasta {};

TEST_F(Motor, AberturaConfereArquivoESenha)
{
    novoBanco().Close();
    auto &w = Workspace::padrao();
    EXPECT_EQ(numeroDoErro([&] { w.OpenDatabase(caminho("Zelta.mdb"), false, false, ";pwd=errada"); }), 3031);
    EXPECT_EQ(numeroDoErro([&] { w.OpenDatabase(caminho("Zelta.mdb"), false, false, ";pwd=segredo"); }), 0);
    EXPECT_EQ(numeroDoErro([&] { w.OpenDatabase(caminho("NaoExiste.mdb"), false, false, ";pwd=segredo"); }), 3024);
    QFile lixo(caminho("lixo.mdb"));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write(QByteArray(4096, 'x'));
    lixo.close();
    EXPECT_EQ(numeroDoErro([&] { w.OpenDatabase(caminho("lixo.mdb"), false, false, ";pwd=segredo"); }), 3343);
    QFile vazio(caminho("vazio.mdb"));
    ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
    vazio.close();
    EXPECT_EQ(numeroDoErro([&] { w.OpenDatabase(caminho("vazio.mdb"), false, false, ";pwd=segredo"); }), 3343);
}

TEST_F(Motor, CriaTabelaComChaveNomeadaEColunaNova)
{
    Database db = novoBanco();
    db.Execute(QString::fromLatin1(kVasilhames));
    db.Execute("CREATE TABLE TABELA_NF (Numero LONG, Orcamento LONG, Link LONG)");
    db.Execute("ALTER TABLE Tabela_NF ADD COLUMN Vasilhames LONG ");
    EXPECT_EQ(numeroDoErro([&] { db.Execute("ALTER TABLE Tabela_NF ADD COLUMN Vasilhames LONG "); }), 3380);
    EXPECT_EQ(numeroDoErro([&] { db.Execute(QString::fromLatin1(kVasilhames)); }), 3010);

    auto td = db.tableDef("tabela_vasilhames");
    ASSERT_TRUE(td);
    ASSERT_EQ(td->Fields.size(), 10u);
    EXPECT_EQ(td->Fields[1].Type, dbDate);
    EXPECT_EQ(td->Fields[3].Type, dbText);
    EXPECT_EQ(td->Fields[3].Size, 40);
    EXPECT_EQ(td->Fields[4].Type, dbDouble);
    EXPECT_EQ(td->Fields[0].Type, dbLong);

    // A chave primária nomeada abre como índice de uma tabela.
    db.Execute("INSERT INTO Tabela_Vasilhames (Codigo, Codigo_Vasilhame, Quantidade) VALUES (1, 'eng600', 3)");
    Recordset rs = db.OpenRecordset("Tabela_Vasilhames", dbOpenTable);
    rs.setIndex("ID_Vasilhames");
    rs.Seek("=", {1, "ENG600"});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Fields("Quantidade").toDouble(), 3.0);
    rs.Seek("=", {2, "ENG600"});
    EXPECT_TRUE(rs.NoMatch());
    // Chave sem distinguir maiúsculas: abc e ABC são o mesmo código.
    EXPECT_EQ(numeroDoErro([&] {
                  db.Execute("INSERT INTO Tabela_Vasilhames (Codigo, Codigo_Vasilhame) VALUES (1, 'ENG600')");
              }),
              3022);
    // Texto maior que a coluna.
    EXPECT_EQ(numeroDoErro([&] {
                  db.Execute("INSERT INTO Tabela_Vasilhames (Codigo, Codigo_Vasilhame) VALUES (2, '" + QString(41, 'x') + "')");
              }),
              3163);
    // Mesmo nome de índice em outra tabela.
    db.Execute("CREATE TABLE Outra (Codigo LONG, CONSTRAINT ID_Vasilhames PRIMARY KEY (Codigo))");
}

TEST_F(Motor, AutoNumeracaoTemValorNoAddNew)
{
    Database db = novoBanco();
    db.Execute("CREATE TABLE TABELA_MOV (Contador COUNTER, Codigo_Contador LONG, Codigo TEXT(20), Dia DATE, "
               "Ativo YESNO)");
    db.Execute("INSERT INTO TABELA_MOV (Codigo) VALUES ('A')");
    Recordset rs = db.OpenRecordset("TABELA_MOV", dbOpenTable);
    rs.AddNew();
    const int contador = rs.Fields("Contador").toInt();
    EXPECT_EQ(contador, 2);
    rs.SetField("Codigo_Contador", 100000000 + contador);
    rs.SetField("Codigo", "B");
    rs.SetField("Dia", QDateTime(QDate(2024, 1, 31), QTime(13, 5, 9)));
    rs.SetField("Ativo", true);
    rs.Update();
    db.Execute("INSERT INTO TABELA_MOV (Codigo) VALUES ('C')");
    Recordset r2 = db.OpenRecordset("SELECT * FROM TABELA_MOV ORDER BY Contador", dbOpenSnapshot);
    QStringList visto;
    for (; !r2.EOF_(); r2.MoveNext())
        visto << r2.Fields("Contador").toString() + r2.Fields("Codigo").toString();
    EXPECT_EQ(visto, (QStringList{"1A", "2B", "3C"}));
    Recordset r3 = db.OpenRecordset("SELECT Dia, Ativo FROM TABELA_MOV WHERE Codigo = 'b'", dbOpenSnapshot);
    EXPECT_EQ(r3.Fields("Dia").toDateTime(), QDateTime(QDate(2024, 1, 31), QTime(13, 5, 9)));
    EXPECT_EQ(r3.Fields("Ativo").toBool(), true);
    EXPECT_EQ(r3.FieldType(0), dbDate);
    EXPECT_EQ(r3.FieldType(1), dbBoolean);
}

TEST_F(Motor, DialetoDoAccess)
{
    Database db = novoBanco();
    db.Execute("CREATE TABLE TABELA_PRO (Codigo TEXT(20), Descricao TEXT(60), Usa_Vasilhame YESNO, Preco DOUBLE, Obs MEMO)");
    db.Execute("INSERT INTO TABELA_PRO VALUES ('1', 'AGUARDENTE', FALSE, 1.5, NULL)");
    db.Execute("INSERT INTO TABELA_PRO VALUES ('2', 'Água mineral', TRUE, 2, '123')");
    db.Execute("INSERT INTO TABELA_PRO VALUES ('3', 'ABACAXI', TRUE, 3, 'x')");
    db.Execute("INSERT INTO TABELA_PRO VALUES ('4', 'Caixa d''água', FALSE, 4, NULL)");
    auto coluna = [&](const QString &sql) {
        QStringList l;
        for (Recordset rs = db.OpenRecordset(sql, dbOpenSnapshot); !rs.EOF_(); rs.MoveNext())
            l << rs.Fields(0).toString();
        return l;
    };
    struct Caso {
        const char *sql;
        QStringList esperado;
    } casos[] = {
        // Ordem por texto sem acento: Água ao lado de AGUARDENTE.
        {"SELECT Descricao FROM TABELA_PRO ORDER BY Descricao", {"ABACAXI", "Água mineral", "AGUARDENTE", "Caixa d'água"}},
        {"SELECT Codigo FROM TABELA_PRO WHERE Usa_Vasilhame = TRUE ORDER BY Codigo", {"2", "3"}},
        {"SELECT Codigo FROM TABELA_PRO WHERE Descricao LIKE '*água*' ORDER BY Codigo", {"2", "4"}},
        {"SELECT Codigo FROM TABELA_PRO WHERE Descricao LIKE '[AÁ]G*' ORDER BY Codigo", {"1", "2"}},
        {"SELECT Codigo FROM TABELA_PRO WHERE Descricao LIKE '[!A]*' ORDER BY Codigo", {"2", "4"}},
        {"SELECT Codigo FROM TABELA_PRO WHERE Codigo LIKE '#'", {"1", "2", "3", "4"}},
        {"SELECT Codigo & '-' & Obs FROM TABELA_PRO ORDER BY Codigo", {"1-", "2-123", "3-x", "4-"}},
        {"SELECT TOP 2 Codigo FROM TABELA_PRO ORDER BY Codigo DESC", {"4", "3"}},
        {"SELECT DISTINCTROW [Codigo] FROM [TABELA_PRO] WHERE ISNULL(Obs) ORDER BY 1", {"1", "4"}},
        {"SELECT IIF(Preco > 2, 'caro', 'barato') FROM TABELA_PRO ORDER BY Codigo", {"barato", "barato", "caro", "caro"}},
        {"SELECT UCASE(LEFT(Descricao, 3)) & RIGHT(Codigo, 1) FROM TABELA_PRO WHERE Codigo = \"2\"", {"ÁGU2"}},
        {"SELECT Codigo FROM TABELA_PRO WHERE Descricao = 'agua mineral'", {}},
        {"SELECT Codigo FROM TABELA_PRO WHERE Descricao = 'ÁGUA MINERAL'", {"2"}},
        {"SELECT Obs FROM TABELA_PRO WHERE Codigo = '2'", {"123"}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(coluna(QString::fromUtf8(c.sql)), c.esperado) << c.sql;
}

TEST_F(Motor, DatasComoNumerosDoJet)
{
    Database db = novoBanco();
    db.Execute("CREATE TABLE T (Codigo LONG, Dia DATE)");
    db.Execute("INSERT INTO T VALUES (1, CDbl(CVDate('31/05/2024 23:59:59')))");
    db.Execute("INSERT INTO T VALUES (2, #06/01/2024 05:59:59#)");
    db.Execute("INSERT INTO T VALUES (3, CVDate('01/06/2024 06:00:00'))");
    auto codigos = [&](const QString &onde) {
        QStringList l;
        for (Recordset rs = db.OpenRecordset("SELECT Codigo FROM T WHERE " + onde + " ORDER BY Codigo", dbOpenSnapshot);
             !rs.EOF_(); rs.MoveNext())
            l << rs.Fields(0).toString();
        return l;
    };
    EXPECT_EQ(codigos("Dia BETWEEN CDbl(CVDate('01/05/2024')) AND CDbl(CVDate('31/05/2024 23:59:59'))"), QStringList{"1"});
    // Dia de restaurante: das 06:00 às 05:59:59 do dia seguinte.
    EXPECT_EQ(codigos("Dia BETWEEN CDbl(CVDate('31/05/2024 06:00:00')) AND CDbl(CVDate('01/06/2024 05:59:59'))"),
              (QStringList{"1", "2"}));
    EXPECT_EQ(codigos("Dia NOT BETWEEN CDbl(CVDate('31/05/2024 06:00:00')) AND CDbl(CVDate('01/06/2024 05:59:59'))"),
              QStringList{"3"});
    Recordset rs = db.OpenRecordset("SELECT Dia FROM T WHERE Codigo = 1", dbOpenSnapshot);
    EXPECT_EQ(rs.Fields("Dia").toDateTime(), QDateTime(QDate(2024, 5, 31), QTime(23, 59, 59)));
}

TEST_F(Motor, TransacaoCobreOsDoisObjetosDoMesmoArquivo)
{
    Database camada = novoBanco();
    camada.Execute("CREATE TABLE T (Codigo LONG)");
    Database local = Workspace::padrao().OpenDatabase(caminho("Zelta.mdb"), false, false, ";pwd=segredo");
    Workspace::padrao().BeginTrans();
    camada.Execute("INSERT INTO T VALUES (1)");
    Recordset rs = local.OpenRecordset("T", dbOpenTable);
    rs.AddNew();
    rs.SetField("Codigo", 2);
    rs.Update();
    EXPECT_EQ(camada.OpenRecordset("SELECT COUNT(*) FROM T", dbOpenSnapshot).Fields(0).toInt(), 2);
    Workspace::padrao().Rollback();
    EXPECT_EQ(local.OpenRecordset("SELECT COUNT(*) FROM T", dbOpenSnapshot).Fields(0).toInt(), 0);
    EXPECT_EQ(numeroDoErro([] { Workspace::padrao().CommitTrans(); Workspace::padrao().Rollback(); }), 3034);
}

TEST_F(Motor, GuardaDeTransacaoDesfazSemConfirmarENuncaLanca)
{
    Database db = novoBanco();
    db.Execute("CREATE TABLE T (Codigo LONG)");
    auto contar = [&] { return db.OpenRecordset("SELECT COUNT(*) FROM T", dbOpenSnapshot).Fields(0).toInt(); };
    // Uma exceção atravessa a guarda: o que foi gravado se desfaz.
    EXPECT_EQ(numeroDoErro([&] {
                  Transacao t;
                  db.Execute("INSERT INTO T VALUES (1)");
                  lancar(erro::ChaveDuplicada);
              }),
              3022);
    EXPECT_EQ(contar(), 0);
    {
        Transacao t;
        db.Execute("INSERT INTO T VALUES (2)");
        t.confirmar();
    }
    EXPECT_EQ(contar(), 1);
    // O Rollback do destrutor falha (nada mais a desfazer) sem sair dele.
    {
        Transacao t;
        Workspace::padrao().Rollback();
    }
    EXPECT_EQ(Workspace::padrao().Errors().front().Number, 3034);
}

TEST_F(Motor, DynasetAtualizaEFiltra)
{
    Database db = novoBanco();
    db.Execute("CREATE TABLE TABELA_CONFIG (MINHA_UN LONG, Versao TEXT(10))");
    Recordset rs = db.OpenRecordset("TABELA_CONFIG", dbOpenDynaset);
    EXPECT_TRUE(rs.EOF_());
    rs.AddNew();
    rs.SetField("MINHA_UN", 3);
    rs.SetField("Versao", "10.01");
    rs.Update();
    Recordset r2 = db.OpenRecordset("SELECT * FROM TABELA_CONFIG WHERE MINHA_UN = 3", dbOpenDynaset);
    ASSERT_FALSE(r2.EOF_());
    r2.Edit();
    r2.SetField("Versao", "10.02");
    r2.Update();
    EXPECT_EQ(db.OpenRecordset("SELECT Versao FROM TABELA_CONFIG", dbOpenSnapshot).Fields(0).toString(), "10.02");
    Recordset ro = db.OpenRecordset("SELECT COUNT(*) AS N FROM TABELA_CONFIG", dbOpenDynaset);
    EXPECT_EQ(numeroDoErro([&] { ro.Edit(); }), 3027);
    r2.Filter = "[Versao] = '10.02'";
    r2.Sort = "[MINHA_UN] DESC";
    EXPECT_EQ(r2.OpenRecordset().RecordCount(), 1);
    EXPECT_EQ(numeroDoErro([&] { db.OpenRecordset("SELECT * FROM NaoExiste", dbOpenSnapshot); }), 3078);
    EXPECT_EQ(numeroDoErro([&] { rs.Fields("NaoExiste"); }), 3265);
}

TEST_F(Motor, SoParaAFrenteLeSobDemandaESoAvanca)
{
    Database db = novoBanco();
    db.Execute(QString::fromLatin1(kVasilhames));
    for (int i = 1; i <= 3; ++i)
        db.Execute(QStringLiteral("INSERT INTO Tabela_Vasilhames (Codigo, Dia, Codigo_Vasilhame, Quantidade) "
                                  "VALUES (%1, #1/%1/2026#, 'ENG%1', %1)").arg(i));
    Recordset rs = db.OpenRecordset("SELECT Codigo, Dia, Codigo_Vasilhame, Quantidade * 2 FROM Tabela_Vasilhames "
                                    "ORDER BY Codigo DESC", dbOpenForwardOnly);
    EXPECT_EQ(rs.FieldType(1), dbDate);
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields("Dia").toDateTime().date(), QDate(2026, 1, 3));
    const ValorBruto texto = rs.bruto(2);
    EXPECT_EQ(QByteArray(texto.p, texto.n), "ENG3");
    EXPECT_EQ(numeroDoErro([&] { rs.MovePrevious(); }), 3251);
    EXPECT_EQ(numeroDoErro([&] { rs.Edit(); }), 3027);
    // Uma gravação com a leitura em curso, na mesma conexão, não a atrapalha.
    {
        Transacao t(Workspace::padrao());
        db.Execute("UPDATE Tabela_Vasilhames SET Quantidade = 10 WHERE Codigo = 1");
        t.confirmar();
    }
    QList<int> codigos;
    for (; !rs.EOF_(); rs.MoveNext())
        codigos << rs.Fields(0).toInt();
    EXPECT_EQ(codigos, (QList<int>{3, 2, 1}));
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(numeroDoErro([&] { rs.MoveNext(); }), 3021);

    rs.Sort = "[Codigo]";
    rs.Filter = "[Codigo] > 1";
    Recordset ordenado = rs.OpenRecordset();
    EXPECT_EQ(ordenado.Fields(0).toInt(), 2);
    EXPECT_EQ(numeroDoErro([&] { ordenado.MoveLast(); }), 3251);
    Recordset vazio = db.OpenRecordset("SELECT * FROM Tabela_Vasilhames WHERE Codigo > 9", dbOpenForwardOnly);
    EXPECT_TRUE(vazio.EOF_() && vazio.BOF());
    EXPECT_EQ(vazio.RecordCount(), 0);
}

TEST_F(Motor, InstrucaoDepoisDePontoEVirgulaNaoRoda)
{
    Database db = novoBanco();
    db.Execute("CREATE TABLE T (Codigo LONG);");
    EXPECT_NE(numeroDoErro([&] { db.Execute("DELETE FROM T; DROP TABLE T"); }), 0);
    EXPECT_TRUE(db.tableDef("T").has_value());
}

// O sinal de parada (de outra linha de execução) para a instrução no meio,
// com 3059; desligado, a mesma instrução vai até o fim.
TEST_F(Motor, SinalDeParadaInterrompeAInstrucaoEmCurso)
{
    Database db = novoBanco();
    db.Execute(QStringLiteral("CREATE TABLE T (N LONG)"));
    for (int i = 0; i < 300; ++i)
        db.Execute(QStringLiteral("INSERT INTO T VALUES (%1)").arg(i));
    const QString cruzada = QStringLiteral("SELECT Count(*) FROM T AS A, T AS B");
    std::atomic<bool> parar{true};
    db.pararQuando(&parar);
    EXPECT_EQ(numeroDoErro([&] { db.OpenRecordset(cruzada); }), erro::OperacaoCancelada);
    parar = false;
    EXPECT_EQ(db.OpenRecordset(cruzada).Fields(0).toInt(), 90000);
    parar = true;
    db.pararQuando(nullptr);
    EXPECT_EQ(db.OpenRecordset(cruzada).Fields(0).toInt(), 90000);
}

TEST_F(Motor, TabelaCriadaOuApagadaPorOutraConexaoJaVale)
{
    // O catálogo guardado por uma conexão segue o DDL de outra (outra estação).
    Database banco = novoBanco();
    banco.Execute("CREATE TABLE T (Codigo LONG)");
    Database outra = banco.outraConexaoDeLeitura();
    const auto abrirU = [&] { outra.OpenRecordset("U", dbOpenTable).Close(); };
    EXPECT_EQ(numeroDoErro([&] { outra.OpenRecordset("T", dbOpenTable).Close(); }), 0);
    EXPECT_EQ(numeroDoErro(abrirU), 3078);
    banco.Execute("CREATE TABLE U (Codigo LONG)");
    EXPECT_EQ(numeroDoErro(abrirU), 0);
    banco.Execute("DROP TABLE U");
    EXPECT_EQ(numeroDoErro(abrirU), 3078);
}
