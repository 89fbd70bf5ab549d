/*
 * Checks the Camada_BaseDados helpers that write SQL literals and whole statements in the Access
 * and SQL Server dialects, with no database open. Each call is made after setting TipoBancoDados,
 * because the helpers read it at call time. The editor tests clear the queue with EDITAR_Limpar
 * and fill it with EDITAR_CampoValor, then read either the queued literals or the INSERT, UPDATE
 * and pass-through text built from them. The packing done by codigoComUnidade and its overflow
 * limit are checked separately.
 */
#include "data/Camada_BaseDados.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {
// One expected pair per helper call. It is matched to obtidos by position, so both arrays must
// keep the same order and length.
struct Caso {
    const char *nome;
    QString access;
    QString sqlServer;
};
}

TEST(Dialeto, AjudantesDosDoisDialetos)
{
    Camada_BaseDados c;
    // Runs the same call under Access and then under SQL Server and returns both results. f reads
    // c.TipoBancoDados, so the order matters; the dialect is left on SqlServer afterwards.
    auto nos = [&](auto f) {
        c.TipoBancoDados = TipoBanco::Access;
        const QString a = f();
        c.TipoBancoDados = TipoBanco::SqlServer;
        return std::pair{a, f()};
    };
    const QDateTime momento(QDate(2024, 1, 31), QTime(13, 5, 9));
    const Caso casos[] = {
        {"Con_Texto", " 'O''Brien' ", " 'O''Brien' "},
        {"Con_Texto vazio", " '' ", " '' "},
        {"Con_Valor milhar", "1234.56", "(1234.56)"},
        {"Con_Valor divisão", "12.5", "('12.5')"},
        {"Con_Valor só pontos", "1.234", "(1.234)"},
        {"Con_Valor número", "12.5", "(12.5)"},
        {"Con_Boolean", " TRUE ", " 1 "},
        {"Con_DataHora com hora", " CDBL(CVDATE('31/01/2024 13:05:09')) ", " '2024/01/31 13:05:09' "},
        {"Con_DataHora sem hora", " CDBL(CVDATE('31/01/2024')) ", " '2024/01/31' "},
        {"Con_DataHora só hora", " CDBL(CVDATE('13:05:09')) ", " '13:05:09' "},
        {"Con_DataHora sem formatação", " CDBL(CVDATE('31/1/2024')) ", " '2024/01/31' "},
        {"Con_IsNull", " NOT  ISNULL(Descricao) ", " Descricao IS  NOT  NULL "},
        {"Con_IIf aberto", " IIF(a,b,c", " (CASE WHEN a THEN b ELSE c"},
        {"Con_IIf", " IIF(a,b,c) ", " (CASE WHEN a THEN b ELSE c END) "},
        {"Con_CaracterEspecial", "A*B?", "A%B_"},
        {"Con_Idioma", "", " SET LANGUAGE 'English' "},
    };
    const std::pair<QString, QString> obtidos[] = {
        nos([&] { return c.Con_Texto("O'Brien"); }),
        nos([&] { return c.Con_Texto(""); }),
        nos([&] { return c.Con_Valor("1.234,56"); }),
        nos([&] { return c.Con_Valor("12,5", true); }),
        nos([&] { return c.Con_Valor("1.234"); }),
        nos([&] { return c.Con_Valor(12.5); }),
        nos([&] { return c.Con_Boolean(true); }),
        nos([&] { return c.Con_DataHora(momento, true, true, true, false); }),
        nos([&] { return c.Con_DataHora("31/01/2024 13:05:09", false, true, true, false); }),
        nos([&] { return c.Con_DataHora(momento, true, true, true, true); }),
        nos([&] { return c.Con_DataHora("31/1/2024", false, false, true, false); }),
        nos([&] { return c.Con_IsNull("Descricao", true); }),
        nos([&] { return c.Con_IIf("a", "b", "c", true); }),
        nos([&] { return c.Con_IIf("a", "b", "c"); }),
        nos([&] { return c.Con_CaracterEspecial("A*B?"); }),
        nos([&] { return c.Con_Idioma(); }),
    };
    // The loop runs over casos, so an extra entry in obtidos would go unchecked.
    for (size_t i = 0; i < std::size(casos); ++i) {
        EXPECT_EQ(obtidos[i].first, casos[i].access) << casos[i].nome;
        EXPECT_EQ(obtidos[i].second, casos[i].sqlServer) << casos[i].nome;
    }
}

TEST(Dialeto, FilaDoEditorViraLiteraisDoDialeto)
{
    Camada_BaseDados c;
    // The int becomes TipoBanco directly: 0 yields the Access literals and 1 the SQL Server ones.
    // The third argument of EDITAR_CampoValor picks the literal form. A null QVariant yields NULL,
    // and code 9 yields an empty entry.
    auto fila = [&](int tipoBanco) {
        c.TipoBancoDados = static_cast<TipoBanco>(tipoBanco);
        c.EDITAR_Limpar();
        c.EDITAR_CampoValor("Codigo", 5, 1);
        c.EDITAR_CampoValor("Descricao", "Caixa d'agua", 0);
        c.EDITAR_CampoValor("Preco", "12,5", 2);
        c.EDITAR_CampoValor("Ativo", true, 5);
        c.EDITAR_CampoValor("Obs", QVariant(), 0);
        c.EDITAR_CampoValor("Dia", "31/01/2024", 3);
        // An expression queued under the numeric code is kept verbatim and only gets parenthesised
        // for SQL Server.
        c.EDITAR_CampoValor("Expr", "Preco * 2", 2);
        c.EDITAR_CampoValor("Estranho", "x", 9);
        QStringList l;
        for (const auto &e : c.EditarCampoValor)
            l << e.comValor;
        return l;
    };
    EXPECT_EQ(fila(0), (QStringList{"5", " 'Caixa d''agua' ", "12.5", " TRUE ", "NULL", " CDBL(CVDATE('31/01/2024')) ",
                                     "Preco * 2", ""}));
    EXPECT_EQ(fila(1), (QStringList{"5", " 'Caixa d''agua' ", "(12.5)", " 1 ", "NULL", " '2024/01/31' ", "(Preco * 2)", ""}));
}

TEST(Dialeto, CodigoComUnidade)
{
    // The unit is followed by the counter zero-padded to eight digits: 12 and 7 give
    // "12"+"00000007", and 1 and 123456789 give "1"+"123456789". Then 21 and 47483647 reach
    // 2147483647, the int32 maximum. The next value, and 25 or 22 with any counter, throw ErroJet.
    EXPECT_EQ(codigoComUnidade(12, 7), 1200000007);
    EXPECT_EQ(codigoComUnidade(1, 123456789), 1123456789);
    EXPECT_EQ(codigoComUnidade(3, 1234), 300001234);
    EXPECT_EQ(codigoComUnidade(21, 47483647), 2147483647);
    for (auto [un, cont] : {std::pair{25, 1LL}, {22, 0LL}, {21, 47483648LL}})
        EXPECT_THROW(codigoComUnidade(un, cont), jet::ErroJet) << un << " " << cont;
}

TEST(Dialeto, TextosDoEditorEDasConsultasDePassagem)
{
    Camada_BaseDados c;
    auto fila = [&] {
        c.EDITAR_Limpar();
        c.EDITAR_CampoValor("Codigo", 5, 1);
        c.EDITAR_CampoValor("Descricao", "Caixa d'agua", 0);
        c.EDITAR_CampoValor("Preco", "12,5", 2);
        c.EDITAR_CampoValor("Ativo", true, 5);
    };
    // Under SQL Server, the INSERT is wrapped in SET IDENTITY_INSERT ON/OFF when the key flag is
    // set, and also for tabela_oper without it. Access never gets the wrapper.
    struct {
        int dialeto;
        const char *tabela;
        bool chave;
        const char *insert;
    } casos[] = {
        {0, "T", false, "INSERT INTO T (Codigo, Descricao, Preco, Ativo) VALUES (5,  'Caixa d''agua' , 12.5,  TRUE )"},
        {1, "T", false, "INSERT INTO T (Codigo, Descricao, Preco, Ativo) VALUES (5,  'Caixa d''agua' , (12.5),  1 )"},
        {0, "tabela_oper", false, "INSERT INTO tabela_oper (Codigo, Descricao, Preco, Ativo) VALUES (5,  'Caixa d''agua' , 12.5,  TRUE )"},
        {1, "tabela_oper", false,
         "SET IDENTITY_INSERT tabela_oper ON\r\nINSERT INTO tabela_oper (Codigo, Descricao, Preco, Ativo) VALUES (5,  "
         "'Caixa d''agua' , (12.5),  1 )\r\nSET IDENTITY_INSERT tabela_oper OFF"},
        {1, "T", true,
         "SET IDENTITY_INSERT T ON\r\nINSERT INTO T (Codigo, Descricao, Preco, Ativo) VALUES (5,  'Caixa d''agua' , (12.5),  1 )"
         "\r\nSET IDENTITY_INSERT T OFF"},
    };
    for (const auto &k : casos) {
        c.TipoBancoDados = static_cast<TipoBanco>(k.dialeto);
        fila();
        EXPECT_EQ(c.EDITAR_TextoINSERT(k.tabela, k.chave), QString::fromUtf8(k.insert)) << k.dialeto << k.tabela;
    }
    c.TipoBancoDados = TipoBanco::Access;
    fila();
    EXPECT_EQ(c.EDITAR_TextoUPDATE("T", "Codigo = 5"),
              "UPDATE T SET Codigo = 5, Descricao =  'Caixa d''agua' , Preco = 12.5, Ativo =  TRUE  WHERE Codigo = 5");
    // A blank condition of spaces gives no WHERE clause, so the UPDATE touches every row.
    EXPECT_EQ(c.EDITAR_TextoUPDATE("TABELA_NF", "  "),
              "UPDATE TABELA_NF SET Codigo = 5, Descricao =  'Caixa d''agua' , Preco = 12.5, Ativo =  TRUE ");
    c.TipoBancoDados = TipoBanco::SqlServer;
    // The pass-through query text gets SET LANGUAGE and read-uncommitted isolation. For commands,
    // the second argument decides whether SET LANGUAGE is added, and both forms add NOCOUNT and
    // the affected-row select.
    EXPECT_EQ(c.CONSULTA_TextoPassagem("SELECT * FROM TABELA_PRO"),
              " SET LANGUAGE 'English' \r\nSET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED\r\nSELECT * FROM TABELA_PRO");
    EXPECT_EQ(c.COMANDO_TextoPassagem("DELETE FROM T", true),
              " SET LANGUAGE 'English' \r\n SET NOCOUNT ON \r\nDELETE FROM T\r\n SELECT @@RowCount AS RegistroAfetados ");
    EXPECT_EQ(c.COMANDO_TextoPassagem("DELETE FROM T", false),
              " SET NOCOUNT ON \r\nDELETE FROM T\r\n SELECT @@RowCount AS RegistroAfetados ");
}
