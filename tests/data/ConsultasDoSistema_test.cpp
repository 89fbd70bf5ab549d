// As consultas que as telas do sistema montam, rodando no banco de
// demonstração (com histórico de recibos) através da camada de dados.
#include "Auxiliar.h"

#include "containers/Movimentacao.h"
#include "data/Camada_BaseDados.h"
#include "util/DataJet.h"

#include <QProcess>

namespace {
// Suite-wide temporary folder holding the demo database. It is created in SetUpTestSuite and
// deleted in TearDownTestSuite, so bancoDemo may only be called between those two.
QTemporaryDir *g_pasta = nullptr;

QString bancoDemo()
{
    return g_pasta->filePath("demo/Zelta.mdb");
}

// Reads the named field of every row as text, starting from the first record. It leaves the
// recordset at EOF, so a caller that wants to read fields afterwards has to call MoveFirst again.
QStringList coluna(jet::Recordset &rs, const QString &nome)
{
    QStringList l;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
        l << rs.Fields(nome).toString();
    return l;
}
}  // namespace

class ConsultasDoSistema : public ::testing::Test {
protected:
    // Builds the demo database once for the whole suite. The extra arguments go to criarDemo as
    // they stand, so every test reads the same generated data.
    static void SetUpTestSuite()
    {
        g_pasta = new QTemporaryDir;
        criarDemo(g_pasta->filePath("demo"), {"--grande", "50"});
    }
    static void TearDownTestSuite()
    {
        delete g_pasta;
        g_pasta = nullptr;
    }
    // Each test gets its own Camada_BaseDados pointed at the shared demo file, with its password
    // and with the error-handling routine enabled.
    void SetUp() override
    {
        QString local = bancoDemo(), senha = ";pwd=vormitex";
        camada.BASE_Definir(local, senha, {.rotinaTrataErro = true});
    }
    // Every test query goes through CONSULTA_Carregar, the same data-layer entry the screens use,
    // so these tests cover that path and not just the raw engine.
    jet::Recordset ler(const QString &sql) { return *camada.CONSULTA_Carregar(sql, false, true, 270); }
    // Counts Tabela_Vasilhames rows that match a raw WHERE fragment. It serves as an independent
    // reference count for the joined screen queries, which use their own date and join syntax.
    int contar(const QString &onde) { return ler("SELECT COUNT(*) AS N FROM Tabela_Vasilhames WHERE " + onde).Fields("N").toInt(); }
    Camada_BaseDados camada;
};

TEST_F(ConsultasDoSistema, ReciboComDescricoesEmOrdem)
{
    jet::Recordset rs = ler(containers::sqlLinhasRecibo(7));
    ASSERT_GT(rs.RecordCount(), 0);
    QStringList descricoes = coluna(rs, "DESCRICAO");
    QStringList ordenadas = descricoes;
    // Sorting a copy case-insensitively and comparing it to the original proves the query already
    // returned rows in that order. For example, "agua", "Balde" passes, while "Balde", "agua"
    // fails.
    std::sort(ordenadas.begin(), ordenadas.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(descricoes, ordenadas);
    EXPECT_EQ(rs.FieldType(2), jet::dbDouble);
}

TEST_F(ConsultasDoSistema, EstoqueDaUnidadeEDoProduto)
{
    jet::Recordset un = ler("SELECT * FROM TABELA_ESTOQUE_UN WHERE CODIGO = 'gar600' AND UNIDADE_NEGOCIO = 1");
    jet::Recordset pro = ler("SELECT QT_ESTOQUE, QT_CONSIGNADA, QT_ENCOMENDADA, QT_MINIMO, QT_MAXIMO FROM TABELA_PRO "
                             "WHERE CODIGO = 'GAR600'");
    ASSERT_FALSE(pro.EOF_());
    EXPECT_EQ(pro.Fields("QT_ESTOQUE").toDouble(), 3100.0);
    // A demonstração tem a linha da unidade do GAR600: o código minúsculo a acha.
    ASSERT_FALSE(un.EOF_());
    // The field comes back as the stored uppercase "GAR600", so the lowercase WHERE matched
    // through case-insensitive comparison rather than through a separate lowercase row.
    EXPECT_EQ(un.Fields("CODIGO").toString(), "GAR600");
    // A bare table name is passed instead of a SELECT; only the Vasilhames field of the first row
    // is checked.
    EXPECT_GT(ler("TABELA_NF").Fields("Vasilhames").toInt(), 100);
}

TEST_F(ConsultasDoSistema, ConsultaDeOperacoesPorPeriodo)
{
    const QString base = "SELECT TABELA_VASILHAMES.CODIGO, TABELA_VASILHAMES.DIA, TABELA_FUN.NOME, "
                         "TABELA_VASILHAMES.CODIGO_VASILHAME, TABELA_PRO.DESCRICAO, TABELA_VASILHAMES.QUANTIDADE, "
                         "TABELA_VASILHAMES.QUANTIDADEBAIXADA, TABELA_VASILHAMES.DATABAIXA, TABELA_VASILHAMES.NUM_NF "
                         "FROM (TABELA_VASILHAMES LEFT JOIN TABELA_PRO ON TABELA_VASILHAMES.CODIGO_VASILHAME = "
                         "TABELA_PRO.CODIGO) LEFT JOIN TABELA_FUN ON TABELA_VASILHAMES.FUNCIONARIO = TABELA_FUN.CODIGO ";
    const QDate hoje = QDate::currentDate();
    // The window is relative to today, from three months back to two months back. The demo's
    // receipt history must therefore cover that span whenever the test runs.
    const QDate ini = hoje.addMonths(-3), fim = hoje.addMonths(-2);
    const QString dIni = ini.toString("dd/MM/yyyy"), dFim = fim.toString("dd/MM/yyyy");
    // Each case pairs a WHERE written the way the screen builds it (text through CVDate, then
    // CDbl) with the same bounds converted locally to Jet day numbers. The second case shifts the
    // day to run from 06:00 until 05:59:59 of the next day.
    struct Caso {
        QString onde;
        double de, ate;
    } casos[] = {
        {" WHERE TABELA_VASILHAMES.DIA BETWEEN CDbl(CVDate('" + dIni + "')) AND CDbl(CVDate('" + dFim + " 23:59:59')) ",
         util::paraNumeroJet(ini), util::paraNumeroJet(QDateTime(fim, QTime(23, 59, 59)))},
        {" WHERE TABELA_VASILHAMES.DIA BETWEEN CDbl(CVDate('" + dIni + " 06:00:00')) AND CDbl(CVDate('"
             + fim.addDays(1).toString("dd/MM/yyyy") + " 05:59:59')) ",
         util::paraNumeroJet(QDateTime(ini, QTime(6, 0))), util::paraNumeroJet(QDateTime(fim.addDays(1), QTime(5, 59, 59)))},
    };
    for (const Caso &c : casos) {
        jet::Recordset rs = ler(base + c.onde + " ORDER BY TABELA_VASILHAMES.DIA, TABELA_PRO.DESCRICAO");
        // Ten decimals keep the time-of-day fraction in the bounds. For example, 23:59:59 is
        // 86399/86400 ≈ 0.9999884259 of a day, and rounding it would drop the last second's rows.
        const int esperado = contar(QStringLiteral("Dia >= %1 AND Dia <= %2").arg(c.de, 0, 'f', 10).arg(c.ate, 0, 'f', 10));
        // If the window held no rows, the equality below would pass trivially, so data must exist
        // there.
        ASSERT_GT(esperado, 0);
        EXPECT_EQ(rs.RecordCount(), esperado);
        // A default QDateTime is invalid and compares less than any valid one, so the first row
        // always passes the ordering check.
        QDateTime anterior;
        for (; !rs.EOF_(); rs.MoveNext()) {
            // The LEFT JOIN would give a null NOME for an operation with no matching employee;
            // this requires every operation in the window to have one.
            EXPECT_FALSE(rs.Fields("NOME").toString().isEmpty());
            EXPECT_GE(rs.Fields("DIA").toDateTime(), anterior);
            anterior = rs.Fields("DIA").toDateTime();
        }
    }
    // Funcionário excluído e faixa de códigos fora.
    const int todos = ler(base + " WHERE TABELA_VASILHAMES.DIA BETWEEN CDbl(CVDate('01/01/2000')) AND CDbl(CVDate('31/12/2099 23:59:59')) ").RecordCount();
    // The range bound is written as lowercase 'bar30' here but as 'BAR30' in the reference count.
    // The two counts only agree if text comparison ignores case.
    const int semMaria = ler(base + " WHERE TABELA_VASILHAMES.DIA BETWEEN CDbl(CVDate('01/01/2000')) AND CDbl(CVDate('31/12/2099 23:59:59')) "
                                    " AND TABELA_VASILHAMES.FUNCIONARIO  <> 2 AND TABELA_VASILHAMES.CODIGO_VASILHAME NOT BETWEEN 'bar30' AND 'GAR600' ")
                             .RecordCount();
    EXPECT_EQ(semMaria, contar("Funcionario <> 2 AND NOT (Codigo_Vasilhame >= 'BAR30' AND Codigo_Vasilhame <= 'GAR600')"));
    EXPECT_LT(semMaria, todos);
    // The 2000–2099 range must take in every row, so the full joined query must count the same as
    // the unfiltered table.
    EXPECT_EQ(todos, contar("1 = 1"));
}

TEST_F(ConsultasDoSistema, SeletorPorCodigoComTabelasDePrecoEUniao)
{
    // Builds one half of the union. With false, it groups by the product's own supplier code; with
    // true, it joins TABELA_PROFOR and groups by that table's supplier code. Both halves keep only
    // active, visible products whose code is some product's container code.
    auto passo = [](bool segundo) {
        return QString("SELECT TABELA_PRO.CODIGO, ") + (segundo ? "TABELA_PROFOR.CODIGO_FORN, " : "TABELA_PRO.CODIGO_FORN, ")
               + "MAX(TABELA_PRO.DESCRICAO), MAX(TABELA_PRO.QT_ESTOQUE + TABELA_PRO.QT_CONSIGNADA) AS ESTOQUE, "
                 "MAX(TABELA_PRO.QT_MINIMO) AS ESTOQUEMINIMO, MAX(TABELA_PRO.QT_MAXIMO) AS ESTOQUEMAXIMO, "
                 "MAX( IIF(TABELA_PRECOS.CODTABPRE = 1,TABELA_PRECOS.PRECO,NULL) ) AS PRECO1, "
                 "MAX(TABELA_PRO.PRECO_PROMOCAO), MAX(TABELA_PRO.INICIO_PROMOCAO) AS INIPROMO, "
                 "MAX(TABELA_PRO.FINAL_PROMOCAO) AS FIMPROMO , MAX( IIF(TABELA_PRECOS.CODTABPRE = 2,TABELA_PRECOS.PRECO,NULL) ) AS TABELA1 "
                 ", MAX((TABELA_PRO.PRECO_VENDA * 10 / 100) + TABELA_PRO.PRECO_VENDA) AS PRECO3 "
                 " , MAX(TABELA_PRO.DiasPromocao) AS DiasPromocao "
                 "FROM (TABELA_PRO LEFT JOIN TABELA_PRECOS ON TABELA_PRO.CODIGO = TABELA_PRECOS.CODPRO) "
               + (segundo ? " LEFT JOIN TABELA_PROFOR ON TABELA_PRO.CODIGO = TABELA_PROFOR.CODPRO " : "")
               + " WHERE  TABELA_PRO.SITUACAO =  TRUE  AND TABELA_PRO.OCULTARPRODUTO =  FALSE "
                 " AND TABELA_PRO.CODIGO IN (SELECT TABELA_PRO.CODIGO_VASILHAME FROM TABELA_PRO WHERE TABELA_PRO.USA_VASILHAME =  TRUE "
                 " GROUP BY TABELA_PRO.CODIGO_VASILHAME) GROUP BY TABELA_PRO.CODIGO, "
               + (segundo ? "TABELA_PROFOR.CODIGO_FORN" : "TABELA_PRO.CODIGO_FORN");
    };
    // UNION drops duplicate rows across the two halves. The ORDER BY names a column of the first
    // SELECT.
    jet::Recordset rs = ler(passo(false) + " UNION " + passo(true) + " ORDER BY TABELA_PRO.CODIGO_FORN");
    const QStringList codigos = coluna(rs, "CODIGO");
    for (const char *c : {"ENG600", "GAR600", "P13", "V000001"})
        EXPECT_TRUE(codigos.contains(c)) << c;
    EXPECT_FALSE(codigos.contains("XCAIXA"));
    // coluna left the recordset at EOF. The first row must carry positive prices from both price
    // tables.
    rs.MoveFirst();
    EXPECT_GT(rs.Fields("PRECO1").toDouble(), 0);
    EXPECT_GT(rs.Fields("TABELA1").toDouble(), 0);
}

TEST_F(ConsultasDoSistema, SeletorPorDescricaoComPadraoFonetico)
{
    // The LIKE uses Access wildcards: * and bracket classes match g/j and accented vowel variants.
    // The two OR branches are identical.
    const QString sql = "SELECT TABELA_PRO.CODIGO, TABELA_PRO.DESCRICAO FROM TABELA_PRO WHERE  TABELA_PRO.SITUACAO =  TRUE "
                        " AND TABELA_PRO.OCULTARPRODUTO =  FALSE  AND (DESCRICAO LIKE '*[gj][aáàâäã][uúùûül][aáàâäã]o*' "
                        "OR DESCRICAO LIKE '*[gj][aáàâäã][uúùûül][aáàâäã]o*') "
                        " AND TABELA_PRO.CODIGO IN (SELECT TABELA_PRO.CODIGO_VASILHAME FROM TABELA_PRO WHERE "
                        "TABELA_PRO.USA_VASILHAME =  TRUE  GROUP BY TABELA_PRO.CODIGO_VASILHAME) "
                        " GROUP BY TABELA_PRO.CODIGO, TABELA_PRO.DESCRICAO  ORDER BY TABELA_PRO.DESCRICAO";
    jet::Recordset rs = ler(sql);
    EXPECT_TRUE(coluna(rs, "CODIGO").contains("GAL20"));
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
        EXPECT_TRUE(rs.Fields("DESCRICAO").toString().contains("GALÃO")) << rs.Fields("DESCRICAO").toString().toStdString();
}
