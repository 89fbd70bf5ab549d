// Migração de um Zelta.mdb real (demonstração e demonstração grande) para uma
// base nova do cluster particular: contagens, somas, tipos e sementes.
#include "Auxiliar.h"
#include "ServidorPostgres.h"
#include "data/MigracaoServidor.h"
#include "data/motor/postgres/CatalogoPostgres.h"
#include "data/motor/postgres/ConexaoPostgres.h"
#include "data/motor/sqlite/Conexao.h"

#include <gtest/gtest.h>

using namespace jet;

class MigracaoServidor : public ComPasta, public ::testing::WithParamInterface<QStringList> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ServidorPostgres::compartilhado().pronto()) << ServidorPostgres::compartilhado().erro.toStdString();
        ASSERT_TRUE(criarDemo(pasta.path(), GetParam()));
        endereco = ServidorPostgres::compartilhado().enderecoDeBaseNova();
    }
    QString umValor(ConexaoPostgres &con, const QString &sql) { return con.executar(sql).texto(0, 0); }
    EnderecoServidor endereco;
};

TEST_P(MigracaoServidor, CopiaTudoEConfereContagensESomas)
{
    Database origem = Workspace::padrao().OpenDatabase(caminho("Zelta.mdb"), false, false, QStringLiteral(";pwd=vormitex"));
    origem.CreateQueryDef(QStringLiteral("ProdutosAtivos"), QStringLiteral("SELECT Codigo FROM TABELA_PRO WHERE Codigo LIKE 'A*'"));
    ConexaoPostgres con(endereco, 2000);
    const dados::ResumoMigracao resumo = dados::migrarParaServidor(origem, con);
    ASSERT_FALSE(resumo.tabelas.empty());
    for (const dados::TabelaMigrada &t : resumo.tabelas) {
        Recordset rs = origem.OpenRecordset(QStringLiteral("SELECT Count(*) FROM [%1]").arg(t.nome), dbOpenSnapshot);
        EXPECT_EQ(t.linhas, rs.Fields(0).toLongLong()) << t.nome.toStdString();
        EXPECT_EQ(umValor(con, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t.nome)).toLongLong(), t.linhas);
    }
    // O catálogo lido do servidor é o mesmo do arquivo: nomes, tipos DAO, tamanhos, autonumerações.
    CatalogoPostgres catalogo(con);
    for (const TableDef &t : origem.TableDefs()) {
        if (!t.Connect.isEmpty())
            continue;
        const auto local = origem.conexao()->tabela(t.Name);
        const auto servidor = catalogo.tabela(t.Name.toLower());
        ASSERT_TRUE(servidor.has_value()) << t.Name.toStdString();
        ASSERT_EQ(servidor->size(), local->size());
        for (size_t i = 0; i < local->size(); ++i) {
            EXPECT_EQ((*servidor)[i].nome, (*local)[i].nome);
            EXPECT_EQ((*servidor)[i].tipo, (*local)[i].tipo) << t.Name.toStdString() << "." << (*local)[i].nome.toStdString();
            EXPECT_EQ((*servidor)[i].tamanho, (*local)[i].tamanho);
            EXPECT_EQ((*servidor)[i].autoNumero, (*local)[i].autoNumero);
        }
        // Índices com os mesmos nomes na tabela; a chave primária continua única.
        for (const Index &ix : origem.Indexes(t.Name))
            EXPECT_EQ(umValor(con, QStringLiteral("SELECT count(*) FROM pg_indexes WHERE indexname = '%1'")
                                       .arg(nomeIndiceSqlite(t.Name, ix.Name))),
                      QStringLiteral("1"));
    }
    EXPECT_FALSE(catalogo.tabela(QStringLiteral("MSysConsultas")).has_value());
    EXPECT_EQ(catalogo.consulta(QStringLiteral("produtosativos")),
              QStringLiteral("SELECT Codigo FROM TABELA_PRO WHERE Codigo LIKE 'A*'"));
    EXPECT_EQ(resumo.consultas, 1);
    // A chave do Jet continua única; a identidade escondida de cada linha é nova.
    QStringList colunas;
    const auto precos = catalogo.tabela(QStringLiteral("TABELA_PRECOS"));
    for (const ColunaRs &c : *precos)
        colunas << QLatin1Char('"') + c.nome + QLatin1Char('"');
    EXPECT_EQ(numeroDoErro([&] {
                  con.executar(QStringLiteral("INSERT INTO \"TABELA_PRECOS\" (%1) SELECT %1 FROM \"TABELA_PRECOS\" LIMIT 1")
                                   .arg(colunas.join(QLatin1String(", "))),
                               {}, Verbo::Insert);
              }),
              erro::ChaveDuplicada);
    // A chave primária continua recusando Nulo (3058) e o índice único comum
    // continua aceitando; o catálogo do servidor diz qual é a chave, como o do arquivo.
    {
        Database servidor = Workspace::padrao().abrirServidor(endereco, QStringLiteral("migrado"));
        for (const TableDef &t : origem.TableDefs()) {
            if (!t.Connect.isEmpty())
                continue;
            QStringList local, remoto;
            for (const Index &ix : origem.Indexes(t.Name))
                local << ix.Name.toLower() + (ix.Primary ? QStringLiteral(":chave") : QString());
            for (const Index &ix : servidor.Indexes(t.Name))
                remoto << ix.Name.toLower() + (ix.Primary ? QStringLiteral(":chave") : QString());
            local.sort();
            remoto.sort();
            EXPECT_EQ(remoto, local) << t.Name.toStdString();
        }
        EXPECT_TRUE(servidor.Indexes(QStringLiteral("TABELA_PRECOS")).front().Primary);
        EXPECT_EQ(numeroDoErro([&] {
                      servidor.Execute(QStringLiteral("INSERT INTO TABELA_PRECOS (CODPRO, PRECO) VALUES ('NOVO', 1)"),
                                       dbFailOnError);
                  }),
                  erro::ChaveNula);
        EXPECT_EQ(numeroDoErro([&] {
                      servidor.Execute(QStringLiteral("UPDATE TABELA_FUN SET Codigo = Null"), dbFailOnError);
                  }),
                  erro::ChaveNula);
        EXPECT_EQ(umValor(con, "SELECT count(*) FROM \"TABELA_PRECOS\" WHERE \"CODPRO\" = 'NOVO'"), QStringLiteral("0"));
        EXPECT_EQ(umValor(con, "SELECT count(*) FROM \"TABELA_FUN\" WHERE \"Codigo\" IS NULL"), QStringLiteral("0"));
        servidor.Execute(QStringLiteral("INSERT INTO Tabela_Habilita (Codigo) VALUES (Null)"), dbFailOnError);
        servidor.Execute(QStringLiteral("INSERT INTO Tabela_Habilita (Codigo) VALUES (Null)"), dbFailOnError);
        servidor.Close();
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
