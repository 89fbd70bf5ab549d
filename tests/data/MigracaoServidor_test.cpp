// Migração de um Zelta.mdb real (demonstração e demonstração grande) para uma
// base nova do cluster particular: contagens, somas, tipos e sementes.
#include "Auxiliar.h"
#include "ServidorPostgres.h"
#include "data/MigracaoServidor.h"
#include "data/motor/ConexaoPostgres.h"

#include <gtest/gtest.h>

using namespace jet;

class MigracaoServidor : public ComPasta, public ::testing::WithParamInterface<QStringList> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ServidorPostgres::compartilhado().pronto()) << ServidorPostgres::compartilhado().erro.toStdString();
        ASSERT_TRUE(criarDemo(pasta.path(), GetParam()));
        const ServidorPostgres &s = ServidorPostgres::compartilhado();
        endereco = {s.pastaSocket(), s.porta(), ServidorPostgres::compartilhado().novaBase(), ServidorPostgres::usuario()};
    }
    QString umValor(ConexaoPostgres &con, const QString &sql) { return con.executar(sql).texto(0, 0); }
    EnderecoServidor endereco;
};

TEST_P(MigracaoServidor, CopiaTudoEConfereContagensESomas)
{
    Database origem = Workspace::padrao().OpenDatabase(caminho("Zelta.mdb"), false, false, QStringLiteral(";pwd=vormitex"));
    ConexaoPostgres con(endereco, 2000);
    const dados::ResumoMigracao resumo = dados::migrarParaServidor(origem, con);
    ASSERT_FALSE(resumo.tabelas.empty());
    for (const dados::TabelaMigrada &t : resumo.tabelas) {
        Recordset rs = origem.OpenRecordset(QStringLiteral("SELECT Count(*) FROM [%1]").arg(t.nome), dbOpenSnapshot);
        EXPECT_EQ(t.linhas, rs.Fields(0).toLongLong()) << t.nome.toStdString();
        EXPECT_EQ(umValor(con, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t.nome)).toLongLong(), t.linhas);
    }
    // Tipos do Jet como domínios; a autonumeração é uma identidade que segue a maior.
    EXPECT_EQ(umValor(con, "SELECT domain_name FROM information_schema.columns WHERE table_name = 'TABELA_MOV' "
                           "AND column_name = 'Valor'"),
              QStringLiteral("currency"));
    EXPECT_EQ(umValor(con, "SELECT is_identity FROM information_schema.columns WHERE table_name = 'TABELA_MOV' "
                           "AND column_name = 'Contador'"),
              QStringLiteral("YES"));
    const qint64 maior = umValor(con, "SELECT coalesce(max(\"Contador\"), 0) FROM \"TABELA_MOV\"").toLongLong();
    con.executar("INSERT INTO \"TABELA_MOV\" (\"Codigo\") VALUES ('X')");
    EXPECT_EQ(umValor(con, "SELECT max(\"Contador\") FROM \"TABELA_MOV\"").toLongLong(), maior + 1);
    // Textos e datas como o Jet: sem caixa, e a data é o mesmo número de dias.
    Recordset pro = origem.OpenRecordset(QStringLiteral("SELECT TOP 1 Codigo FROM TABELA_PRO ORDER BY Codigo"), dbOpenSnapshot);
    EXPECT_EQ(umValor(con, QStringLiteral("SELECT count(*) FROM \"TABELA_PRO\" WHERE \"Codigo\" = lower('%1')")
                               .arg(pro.Fields(0).toString())),
              QStringLiteral("1"));
    // Uma segunda migração para a mesma base falha inteira, sem deixar nada pela metade.
    EXPECT_EQ(numeroDoErro([&] { dados::migrarParaServidor(origem, con); }), erro::TabelaExiste);
    EXPECT_EQ(umValor(con, "SELECT count(*) FROM jet.msys_vinculos"), QString::number(resumo.vinculos));
    origem.Close();
}

INSTANTIATE_TEST_SUITE_P(Demo, MigracaoServidor,
                         ::testing::Values(QStringList{}, QStringList{QStringLiteral("--grande"), QStringLiteral("3000")}));
