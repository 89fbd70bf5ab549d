/*
 * Tests configBASE against a fresh demo database. The fixture creates the database in the test
 * folder, points the data layer at it and opens a second handle on the same file. Each test builds
 * configBASE from both handles and a version string. The tests check that the first load writes
 * the default flag rows and later loads read the stored ones, that an empty config table is
 * refilled before the program stops, how null columns are handled, the daylight-saving decision,
 * and how SemAcentos maps characters.
 */
#include "Auxiliar.h"

#include "config/configBASE.h"
#include "data/Camada_BaseDados.h"

using jet::Database;

namespace {
const QString kVersao = QStringLiteral("10.01.001");
}  // namespace

class ConfigGeral : public ComMensagens {
protected:
    Camada_BaseDados camada;
    Database local;
    void SetUp() override
    {
        ComMensagens::SetUp();
        ASSERT_TRUE(criarDemo(pasta.path()));
        abrir();
    }
    // Both handles open the same file with the same password string, so rows written through local
    // are read back through camada.
    void abrir()
    {
        QString arquivo = caminho("Zelta.mdb"), senha = ";pwd=vormitex";
        camada.BASE_Definir(arquivo, senha, {.rotinaTrataErro = true});
        local = jet::Workspace::padrao().OpenDatabase(arquivo, false, false, senha);
    }
    // Returns the first field of the first row as an int, so it suits COUNT(*) queries that always
    // return one row.
    int contar(const QString &sql) { return camada.CONSULTA_Carregar(sql, false, true, 270)->Fields(0).toInt(); }
};

TEST_F(ConfigGeral, ChavesCriadasUmaVezComSeusPadroes)
{
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Tabela_Habilita"), 0);
    {
        configBASE c(camada, local, kVersao);
        EXPECT_TRUE(c.chave("Crediario"));
        EXPECT_FALSE(c.chave("PermiteTickets"));
        EXPECT_TRUE(c.chave("PermiteDepositoPagamento"));     // not PermiteTickets
        EXPECT_TRUE(c.chave("MostrarUnidadeF3F4_PDV"));       // = MostrarUnidadeF3F4
        EXPECT_TRUE(c.chave("Geral"));                         // not FlagSimplesNacional
        EXPECT_EQ(c.Mascara_Preco(), "###,###,##0.00");
        EXPECT_EQ(c.MinhaUN(), 1);
        EXPECT_EQ(c.texto("UFLocal"), "RS");
        EXPECT_EQ(c.texto("LegendaTicket"), "Depósito");
        EXPECT_EQ(c.texto("NomeGerente"), "Gerente");
        EXPECT_EQ(c.valor("ListaTabela1").toInt(), 1);
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Tabela_Habilita"), 205);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Tabela_Habilita WHERE Codigo = 9221 AND Habilitado = TRUE"), 1);
    // A segunda carga lê o que está gravado, mesmo diferente do padrão.
    local.Execute("UPDATE Tabela_Habilita SET Habilitado = TRUE WHERE Codigo IN (9195, 9004, 9072)");
    // The second construction finds the 205 rows already there and adds none; the stored values,
    // including the three just updated, decide the mask, the legend and SimplesNacional.
    configBASE c(camada, local, kVersao);
    EXPECT_EQ(c.Mascara_Preco(), "###,###,##0.0000");
    EXPECT_EQ(c.texto("LegendaTicket"), "Ticket");
    EXPECT_TRUE(c.chave("SimplesNacional"));
    EXPECT_FALSE(c.chave("Soma_Diff_ICMS"));  // = FlagSimplesNacional só vale para a linha nova: a gravada manda
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Tabela_Habilita"), 205);
    EXPECT_TRUE(configBASE::fHabilitado(local, 9002, -1, false, false));
}

TEST_F(ConfigGeral, TabelaVaziaGanhaLinhaPadraoEParaNaUnidadeZero)
{
    local.Execute("DELETE FROM TABELA_CONFIG");
    // Construction inserts a default config row and then throws ProgramaEncerrado because that
    // row's MINHA_UN is zero; the queries that follow show the row stays written.
    EXPECT_THROW(configBASE(camada, local, kVersao), ProgramaEncerrado);
    EXPECT_EQ(ultimaMensagem(), "A unidade de negócio está com valor zero, não é possível prosseguir!");
    auto rs = camada.CONSULTA_Carregar("SELECT * FROM TABELA_CONFIG", false, true, 270);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields("UF").toString(), "RS");
    EXPECT_EQ(rs->Fields("MINHA_UN").toInt(), 0);
    EXPECT_EQ(rs->Fields("Coletor_Codigo").toInt(), 14);
    EXPECT_FALSE(rs->Fields("Senha").toString().isEmpty());
    EXPECT_EQ(rs->RecordCount(), 1);
}

TEST_F(ConfigGeral, SenhaMestraQueFaltaEColunasNulas)
{
    // Senha and UF are nulled to check that UF falls back to RS and a new Senha is written; the
    // accented description still sets bAplicacao_Familia.
    local.Execute("UPDATE TABELA_CONFIG SET Senha = NULL, UF = NULL, DescricaoAplicacao = 'família'");
    configBASE c(camada, local, kVersao);
    EXPECT_EQ(c.texto("UFLocal"), "RS");
    EXPECT_TRUE(c.chave("bAplicacao_Familia"));
    EXPECT_FALSE(camada.CONSULTA_Carregar("SELECT Senha FROM TABELA_CONFIG", false, true, 270)->Fields(0).isNull());
}

TEST_F(ConfigGeral, HorarioDeVeraoPorDataEEstado)
{
    const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
    const QString amanha = QDate::currentDate().addDays(1).toString("dd/MM/yyyy");
    struct {
        QString inicio, fim, uf;
        bool esperado;
    } casos[] = {
        {hoje, amanha, "RS", true},
        {hoje, amanha, "BA", false},
        {QDate::currentDate().addDays(-30).toString("dd/MM/yyyy"), hoje, "SP", false},
    };
    // Each case rewrites the window and the state and then builds a new configBASE, so the updated
    // row is read: RS today to tomorrow is true, BA with the same window is false, and SP with a
    // window ending today is false.
    for (const auto &c : casos) {
        local.Execute(QStringLiteral("UPDATE TABELA_CONFIG SET Hvinicio = CVDate('%1'), Hvfinal = CVDate('%2'), UF = '%3'")
                          .arg(c.inicio, c.fim, c.uf));
        configBASE config(camada, local, kVersao);
        EXPECT_EQ(config.Func_Estou_Agora_Em_Horario_Verao(), c.esperado) << c.uf.toStdString();
    }
}

TEST(SemAcentos, TrocaCaracterPorCaracter)
{
    EXPECT_EQ(configBASE::SemAcentos("Família Ação ºª§´"), "FAMILIA ACAO oaP'");
    // Each character maps to exactly one character, so the length is kept: "Ünico" stays 5 long.
    EXPECT_EQ(configBASE::SemAcentos("Ünico").size(), 5);
}
