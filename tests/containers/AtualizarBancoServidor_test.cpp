// A partida sobre uma loja migrada para o servidor à qual falta o que ela
// cria (a tabela dos vasilhames, o contador de recibos, um índice): a DDL do
// Jet refaz tudo como a migração fez. Uma tabela em uso por outra estação dá
// o aviso de ocupado, e Repetir depois que ela a larga cria a coluna.
#include "Auxiliar.h"
#include "ServidorPostgres.h"
#include "containers/AtualizarBanco.h"
#include "data/MigracaoServidor.h"
#include "data/motor/postgres/ConexaoPostgres.h"

#include <algorithm>

using namespace jet;

class AtualizarBancoNoServidor : public ComMensagens {
protected:
    void SetUp() override
    {
        ComMensagens::SetUp();
        ServidorPostgres &s = ServidorPostgres::compartilhado();
        ASSERT_TRUE(s.pronto()) << s.erro.toStdString();
        ASSERT_TRUE(criarDemo(pasta.path()));
        base = s.novaBase();
        endereco = {s.pastaSocket(), s.porta(), base, ServidorPostgres::usuario()};
        Database origem = Workspace::padrao().OpenDatabase(caminho("Zelta.mdb"), false, false, QStringLiteral(";pwd=vormitex"));
        // Como o zelta-cli servidor migrar: a estrutura vai atualizada.
        containers::AtualizarBanco(origem, [] {});
        ConexaoPostgres destino(endereco, 2000);
        dados::migrarParaServidor(origem, destino);
    }

    // O catálogo como o motor o lê (colunas na ordem, tipos DAO, tamanhos,
    // autonumeração, índices) e como o servidor o guarda (domínio, collation,
    // identidade, definição de cada índice). Onde fica a coluna escondida
    // entre as outras não conta: o motor não a mostra.
    QString catalogo()
    {
        Database db = Workspace::padrao().abrirServidor(endereco, QStringLiteral("Zelta.mdb"));
        QStringList linhas;
        for (const TableDef &t : db.TableDefs()) {
            for (const Campo &c : t.Fields)
                linhas << QStringLiteral("%1.%2 %3 %4 %5").arg(t.Name, c.Name).arg(c.Type).arg(c.Size).arg(c.AutoNumero ? 1 : 0);
            for (const Index &i : db.Indexes(t.Name))
                linhas << QStringLiteral("%1 índice %2 (%3) %4").arg(t.Name, i.Name, i.Fields.join(QLatin1Char(','))).arg(i.Unique ? 1 : 0);
        }
        QString servidor;
        EXPECT_TRUE(ServidorPostgres::compartilhado().psql(
            base,
            QStringLiteral("SELECT table_name, column_name, coalesce(domain_name, data_type), character_maximum_length, "
                           "collation_name, is_identity, is_nullable FROM information_schema.columns "
                           "WHERE table_schema = 'public' ORDER BY table_name, column_name COLLATE \"C\"; "
                           "SELECT indexdef FROM pg_indexes WHERE schemaname = 'public' ORDER BY indexname"),
            &servidor));
        return linhas.join(QLatin1Char('\n')) + QLatin1Char('\n') + servidor;
    }

    QString base;
    EnderecoServidor endereco;
};

TEST_F(AtualizarBancoNoServidor, RecriaTabelaColunaEIndiceComoAMigracao)
{
    const QString migrado = catalogo();
    ASSERT_TRUE(migrado.contains(QStringLiteral("Tabela_Vasilhames índice ID_Vasilhames (Codigo,Codigo_Vasilhame) 1")));
    {
        ConexaoPostgres outra(endereco, 2000);
        outra.executar(QStringLiteral("DROP TABLE \"Tabela_Vasilhames\""));
        outra.executar(QStringLiteral("ALTER TABLE \"TABELA_NF\" DROP COLUMN \"Vasilhames\""));
        outra.executar(QStringLiteral("DROP INDEX \"TABELA_PRO__UsaVasilhame\""));
    }
    ASSERT_NE(catalogo(), migrado);

    Database db = Workspace::padrao().abrirServidor(endereco, QStringLiteral("Zelta.mdb"));
    int reaberturas = 0;
    containers::AtualizarBanco(db, [&] { ++reaberturas; });
    EXPECT_TRUE(mensagens.mostradas.empty()) << ultimaMensagem().toStdString();
    EXPECT_EQ(reaberturas, 1);
    EXPECT_EQ(catalogo(), migrado);

    // A tabela nova recebe entradas pelo motor, com a chave do Jet.
    db.Execute(QStringLiteral("INSERT INTO Tabela_Vasilhames (Codigo, Codigo_Vasilhame, Quantidade) VALUES (1, 'P13', 2)"));
    EXPECT_EQ(numeroDoErro([&] {
                  db.Execute(QStringLiteral("INSERT INTO Tabela_Vasilhames (Codigo, Codigo_Vasilhame) VALUES (1, 'p13')"));
              }),
              erro::ChaveDuplicada);
}

TEST_F(AtualizarBancoNoServidor, TabelaEmUsoDaOAvisoDeOcupadoERepetirCriaDepois)
{
    ConexaoPostgres outra(endereco, 2000);
    outra.executar(QStringLiteral("ALTER TABLE \"TABELA_NF\" DROP COLUMN \"Vasilhames\""));
    // A outra estação está no meio de uma transação que leu a tabela.
    outra.iniciarTransacao();
    outra.executar(QStringLiteral("SELECT count(*) FROM \"TABELA_NF\""));

    Database db = Workspace::padrao().abrirServidor(endereco, QStringLiteral("Zelta.mdb"));
    const auto temContador = [&] {
        const auto nf = db.tableDef(QStringLiteral("Tabela_NF"));
        return std::any_of(nf->Fields.cbegin(), nf->Fields.cend(),
                           [](const Campo &c) { return c.Name == QLatin1String("Vasilhames"); });
    };
    mensagens.respostas = {msg::vbCancel};
    containers::AtualizarBanco(db, [] {});
    ASSERT_EQ(mensagens.mostradas.size(), 1u);
    EXPECT_TRUE(ultimaMensagem().startsWith(QStringLiteral("O banco de dados de Zelta está com uma versão diferente")));
    EXPECT_EQ(mensagens.mostradas.back().estilo, msg::vbRetryCancel + msg::vbCritical);
    EXPECT_FALSE(temContador());

    // Ao aviso, a outra estação termina; Repetir cria a coluna.
    mensagens.aoMostrar = [&](const msg::Mensagem &) {
        if (outra.nivelTransacao() > 0)
            outra.confirmarTransacao();
    };
    mensagens.respostas = {msg::vbRetry};
    containers::AtualizarBanco(db, [] {});
    EXPECT_EQ(mensagens.mostradas.size(), 2u);
    EXPECT_TRUE(temContador());
}
