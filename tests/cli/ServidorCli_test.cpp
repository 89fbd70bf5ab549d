// zelta-cli servidor migrar e estado, como processos de verdade, contra o
// cluster particular; a senha do servidor só existe no .pgpass.
#include "Auxiliar.h"
#include "ServidorPostgres.h"
#include "data/motor/dao/ArquivoDeVinculo.h"
#include "data/motor/postgres/ConexaoPostgres.h"
#include "data/motor/dao/Motor.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

TEST(ServidorCli, MigraConfereEMostraOEstado)
{
    ServidorPostgres &s = ServidorPostgres::compartilhado();
    ASSERT_TRUE(s.pronto()) << s.erro.toStdString();
    QTemporaryDir pasta;
    ASSERT_TRUE(criarDemo(pasta.path()));
    const QString base = s.novaBase();
    const QString url = s.url(base);
    const SaidaCli migrou =
        rodarCli(pasta.path(), {"servidor", "migrar", url, "--usuario", ServidorPostgres::usuario()});
    ASSERT_EQ(migrou.codigo, 0) << migrou.texto.toStdString();
    EXPECT_TRUE(migrou.texto.contains(QStringLiteral("TABELA_MOV\t"))) << migrou.texto.toStdString();
    QString linhas;
    ASSERT_TRUE(s.psql(base, QStringLiteral("SELECT count(*) FROM \"TABELA_PRO\""), &linhas));
    EXPECT_GT(linhas.toInt(), 0);

    // Zelta.mdb virou o vínculo (com a mesma senha); os dados de antes ficaram ao lado.
    EXPECT_TRUE(migrou.texto.contains(QStringLiteral("Zelta.antes-do-servidor.mdb"))) << migrou.texto.toStdString();
    ASSERT_TRUE(QFileInfo::exists(pasta.filePath("Zelta.antes-do-servidor.mdb")));
    const SaidaCli estado = rodarCli(pasta.path(), {"servidor", "estado"});
    EXPECT_EQ(estado.codigo, 0) << estado.texto.toStdString();
    EXPECT_TRUE(estado.texto.contains(QStringLiteral("Dados no servidor ") + url)) << estado.texto.toStdString();
    EXPECT_TRUE(estado.texto.contains(QStringLiteral("responde: PostgreSQL 15"))) << estado.texto.toStdString();

    // O programa trabalha pelo vínculo: entrada, devolução e consulta gravam e leem no servidor.
    EXPECT_EQ(rodarCli(pasta.path(), {"entrada", "--funcionario", "2", "P13=3", "GAL20=1"}).texto,
              QStringLiteral("1\n"));
    EXPECT_EQ(rodarCli(pasta.path(), {"entrada", "--funcionario", "2", "P13=2"}).texto, QStringLiteral("2\n"));
    EXPECT_EQ(rodarCli(pasta.path(), {"devolucao", "--funcionario", "2", "1"}).codigo, 0);
    ASSERT_TRUE(s.psql(base, QStringLiteral("SELECT string_agg(\"Codigo\" || ':' || \"Codigo_Vasilhame\" || ':' || \"Quantidade\", ' ' "
                                            "ORDER BY \"Codigo\", \"Codigo_Vasilhame\") FROM \"Tabela_Vasilhames\""),
                       &linhas));
    EXPECT_EQ(linhas, QStringLiteral("1:GAL20:0 1:P13:0 2:P13:2"));
    const SaidaCli consulta = rodarCli(pasta.path(), {"consulta"});
    EXPECT_EQ(consulta.codigo, 0) << consulta.texto.toStdString();
    EXPECT_TRUE(consulta.texto.contains(QStringLiteral("GALÃO DE ÁGUA MINERAL 20 LITROS"))) << consulta.texto.toStdString();

    // Um vínculo não se migra de novo; os dados de antes para a mesma base: erro do Jet e nada pela metade.
    EXPECT_EQ(rodarCli(pasta.path(), {"servidor", "migrar", url}).codigo, 1);
    const SaidaCli deNovo = rodarCli(pasta.path(), {"servidor", "migrar", "--banco", "Zelta.antes-do-servidor.mdb", url,
                                                    "--usuario", ServidorPostgres::usuario()});
    EXPECT_EQ(deNovo.codigo, 1);
    EXPECT_TRUE(deNovo.texto.contains(QStringLiteral("3010"))) << deNovo.texto.toStdString();
    const SaidaCli torta = rodarCli(pasta.path(), {"servidor", "migrar", "servidor/base"});
    EXPECT_EQ(torta.codigo, 1);
    EXPECT_TRUE(torta.texto.startsWith(QStringLiteral("Uso: zelta-cli servidor migrar")));
}

// Com outra estação aberta no arquivo, a migração é recusada sem tocar em
// nada; uma estação cujo arquivo foi trocado por baixo para na instrução seguinte.
TEST(ServidorCli, MigracaoRecusadaComOBancoAbertoEArquivoTrocadoPara)
{
    ServidorPostgres &s = ServidorPostgres::compartilhado();
    ASSERT_TRUE(s.pronto()) << s.erro.toStdString();
    QTemporaryDir pasta;
    ASSERT_TRUE(criarDemo(pasta.path()));
    const QString banco = pasta.filePath("Zelta.mdb"), base = s.novaBase();
    const QStringList migrar{"servidor", "migrar", s.url(base), "--usuario", ServidorPostgres::usuario()};
    {
        jet::Database estacao = jet::Workspace::padrao().OpenDatabase(banco, false, false, QStringLiteral(";pwd=vormitex"));
        const SaidaCli recusada = rodarCli(pasta.path(), migrar);
        EXPECT_EQ(recusada.codigo, 1);
        EXPECT_TRUE(recusada.texto.contains(QStringLiteral("Ocorreu o erro 3045 - Não foi possível usar")))
            << recusada.texto.toStdString();
        EXPECT_TRUE(recusada.texto.contains(QStringLiteral("o arquivo já está em uso"))) << recusada.texto.toStdString();
        EXPECT_FALSE(jet::ehArquivoDeVinculo(banco));
        EXPECT_FALSE(QFile::exists(pasta.filePath("Zelta.antes-do-servidor.mdb")));
        QString tabelas;
        ASSERT_TRUE(s.psql(base, QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"), &tabelas));
        EXPECT_EQ(tabelas, QStringLiteral("0"));
        // A estação segue trabalhando no arquivo.
        EXPECT_EQ(estacao.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM TABELA_FUN")).Fields(0).toInt(), 12);

        // O arquivo trocado por outro (uma cópia posta no lugar): a próxima
        // instrução da estação para, em vez de gravar no arquivo de antes.
        ASSERT_TRUE(QFile::rename(banco, pasta.filePath("antigo.mdb")));
        ASSERT_TRUE(QFile::copy(pasta.filePath("antigo.mdb"), banco));
        try {
            estacao.Execute(QStringLiteral("UPDATE TABELA_FUN SET Nome = Nome"));
            ADD_FAILURE() << "gravou no arquivo trocado";
        } catch (const jet::ErroJet &e) {
            EXPECT_EQ(e.Number(), jet::erro::ErroDiscoRede);
            EXPECT_TRUE(e.Description().contains(QStringLiteral("foi trocado ou removido enquanto estava aberto")));
        }
    }
    // Ninguém mais com o arquivo aberto: a migração passa, com o endereço
    // como o libpq o aceita (o socket e a porta na consulta da URI).
    const QString porSocket = QStringLiteral("postgresql:///%1?host=%2&port=%3").arg(base, s.pastaSocket()).arg(s.porta());
    const SaidaCli migrou =
        rodarCli(pasta.path(), {"servidor", "migrar", porSocket, "--usuario", ServidorPostgres::usuario()});
    EXPECT_EQ(migrou.codigo, 0) << migrou.texto.toStdString();
    EXPECT_TRUE(jet::ehArquivoDeVinculo(banco));
    const SaidaCli estado = rodarCli(pasta.path(), {"servidor", "estado"});
    EXPECT_TRUE(estado.texto.contains(QStringLiteral("responde: PostgreSQL 15"))) << estado.texto.toStdString();
    const SaidaCli comSenha = rodarCli(pasta.path(), {"servidor", "estado", "postgresql://u:segredo@servidor/base"});
    EXPECT_EQ(comSenha.codigo, 1);
}

// Sem pausas medidas: espera a condição, com um limite largo só para não travar.
template <typename F>
bool esperar(F &&condicao)
{
    QElapsedTimer t;
    t.start();
    while (!condicao()) {
        if (t.elapsed() > 60000)
            return false;
        QThread::msleep(5);
    }
    return true;
}

TEST(ServidorCli, MigracaoMortaNoMeioNaoDeixaNadaNoServidor)
{
    ServidorPostgres &s = ServidorPostgres::compartilhado();
    ASSERT_TRUE(s.pronto()) << s.erro.toStdString();
    QTemporaryDir pasta;
    ASSERT_TRUE(criarDemo(pasta.path(), {"--grande", "20000"}));
    // A cópia com a transação aberta, congelada (SIGSTOP) para não confirmar
    // entre o que se viu e o SIGKILL; numa máquina carregada ela pode ter
    // confirmado antes do congelamento, e então tenta de novo numa base nova.
    QString base;
    bool morta = false;
    for (int tentativa = 0; tentativa < 3 && !morta; ++tentativa) {
        base = s.novaBase();
        const QString url = s.url(base);
        QProcess p;
        p.setProcessEnvironment(ambienteCli(pasta.path()));
        p.setWorkingDirectory(pasta.path());
        p.start(QStringLiteral(ZELTA_CLI), {"servidor", "migrar", url, "--usuario", ServidorPostgres::usuario()});
        ASSERT_TRUE(p.waitForStarted());
        // Em curso: a transação da cópia já gravou no servidor (tem xid; o
        // schema jet, instalado antes numa transação própria, já está visível).
        const auto emCurso = [&] {
            QString n;
            s.psql(base, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                        "AND application_name = 'zelta-vasilhames' "
                                        "AND backend_xid IS NOT NULL AND EXISTS (SELECT 1 FROM pg_namespace WHERE nspname = 'jet')"),
                   &n);
            return n == QLatin1String("1");
        };
        ASSERT_TRUE(esperar([&] { return emCurso() || p.state() == QProcess::NotRunning; }));
        ::kill(static_cast<pid_t>(p.processId()), SIGSTOP);
        morta = p.state() == QProcess::Running && emCurso();
        ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
        p.waitForFinished();
        // Terminou e trocou o arquivo: a loja volta a ser o arquivo para a próxima tentativa.
        const QString antes = pasta.filePath("Zelta.antes-do-servidor.mdb");
        if (!morta && QFile::exists(antes)) {
            QFile::remove(pasta.filePath("Zelta.mdb"));
            ASSERT_TRUE(QFile::rename(antes, pasta.filePath("Zelta.mdb")));
        }
    }
    ASSERT_TRUE(morta) << "a migração sempre terminou antes de ser interrompida";
    // O servidor desfaz a transação do cliente que sumiu: nenhuma tabela pela metade.
    ASSERT_TRUE(esperar([&] {
        QString n;
        s.psql(base, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                    "AND application_name = 'zelta-vasilhames'"),
               &n);
        return n == QLatin1String("0");
    }));
    QString tabelas;
    ASSERT_TRUE(s.psql(base, QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"), &tabelas));
    EXPECT_EQ(tabelas, QStringLiteral("0"));
    // E a migração seguinte, inteira, funciona na mesma base.
    const SaidaCli migrou =
        rodarCli(pasta.path(), {"servidor", "migrar", s.url(base), "--usuario", ServidorPostgres::usuario()});
    EXPECT_EQ(migrou.codigo, 0) << migrou.texto.toStdString();
}

// Várias estações postando juntas no servidor: cada uma um processo que faz
// 50 entradas. Recibos sem repetir nem pular; estoque igual aos movimentos.
// Uma loja de demonstração já levada para uma base nova pelo zelta-cli;
// devolve a base, ou vazio se algo falhou.
QString lojaNoServidor(ServidorPostgres &s, const QString &pasta)
{
    if (!criarDemo(pasta))
        return {};
    const QString base = s.novaBase();
    return rodarCli(pasta, {"servidor", "migrar", s.url(base), "--usuario", ServidorPostgres::usuario()}).codigo == 0
               ? base
               : QString();
}

class EstacoesNoServidor : public ::testing::TestWithParam<int> {};

TEST_P(EstacoesNoServidor, NumeramSemRepetirNemPularEOEstoqueBate)
{
    ServidorPostgres &s = ServidorPostgres::compartilhado();
    ASSERT_TRUE(s.pronto()) << s.erro.toStdString();
    QTemporaryDir pasta;
    const QString base = lojaNoServidor(s, pasta.path());
    ASSERT_FALSE(base.isEmpty());
    QString estoqueAntes;
    ASSERT_TRUE(s.psql(base, QStringLiteral("SELECT \"Qt_Estoque\" FROM \"TABELA_PRO\" WHERE \"Codigo\" = 'P13'"), &estoqueAntes));

    const int estacoes = GetParam(), entradas = 50;
    std::vector<std::unique_ptr<QProcess>> processos;
    for (int e = 0; e < estacoes; ++e) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(ambienteCli(pasta.path()));
        p->setWorkingDirectory(pasta.path());
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"),
                                              QStringLiteral("for i in $(seq %1); do \"$0\" entrada --funcionario 2 P13=1 || exit 1; done")
                                                  .arg(entradas),
                                              QStringLiteral(ZELTA_CLI)});
        processos.push_back(std::move(p));
    }
    for (auto &p : processos) {
        ASSERT_TRUE(p->waitForFinished(600000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    QString recibos;
    ASSERT_TRUE(s.psql(base, QStringLiteral("SELECT count(*) || ' ' || count(DISTINCT \"Codigo\") || ' ' || min(\"Codigo\") || ' ' "
                                            "|| max(\"Codigo\") FROM \"Tabela_Vasilhames\""),
                       &recibos));
    const int total = estacoes * entradas;
    EXPECT_EQ(recibos, QStringLiteral("%1 %1 1 %1").arg(total));
    QString estoque, movimentos;
    ASSERT_TRUE(s.psql(base, QStringLiteral("SELECT \"Qt_Estoque\" FROM \"TABELA_PRO\" WHERE \"Codigo\" = 'P13'"), &estoque));
    ASSERT_TRUE(s.psql(base, QStringLiteral("SELECT count(*) FROM \"TABELA_MOV\" WHERE \"Codigo\" = 'P13' AND \"Tipo\" = 8"),
                       &movimentos));
    EXPECT_DOUBLE_EQ(estoque.toDouble(), estoqueAntes.toDouble() + total);
    EXPECT_EQ(movimentos.toInt(), total);
}

INSTANTIATE_TEST_SUITE_P(Duas, EstacoesNoServidor, ::testing::Values(2));
INSTANTIATE_TEST_SUITE_P(Quatro, EstacoesNoServidor, ::testing::Values(4));

// Outra estação segura a linha do produto: a postagem espera no Edit. Morta
// ali, nada dela fica; esperando além do tempo curto, é o ocupado (3260), e a
// próxima postagem recebe o número seguinte, sem buraco.
TEST(ServidorCli, PostagemMortaOuOcupadaNaoDeixaNadaNemPulaNumero)
{
    ServidorPostgres &s = ServidorPostgres::compartilhado();
    ASSERT_TRUE(s.pronto()) << s.erro.toStdString();
    QTemporaryDir pasta;
    const QString base = lojaNoServidor(s, pasta.path());
    ASSERT_FALSE(base.isEmpty());
    jet::ConexaoPostgres outra({s.pastaSocket(), s.porta(), base, ServidorPostgres::usuario()}, 60000);
    const auto travarProduto = [&] {
        outra.iniciarTransacao();
        outra.executar(QStringLiteral("SELECT 1 FROM \"TABELA_PRO\" WHERE \"Codigo\" = 'P13' FOR UPDATE"));
    };
    const auto esperandoTrava = [&](QProcess &p) {
        return esperar([&] {
            QString n;
            s.psql(base, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                        "AND application_name = 'zelta-vasilhames' AND wait_event_type = 'Lock'"),
                   &n);
            return n == QLatin1String("1") || p.state() == QProcess::NotRunning;
        });
    };
    const auto contar = [&] {
        QString n;
        s.psql(base, QStringLiteral("SELECT count(*) FROM \"Tabela_Vasilhames\""), &n);
        return n;
    };

    travarProduto();
    QProcess p;
    p.setProcessEnvironment(ambienteCli(pasta.path()));
    p.setWorkingDirectory(pasta.path());
    p.start(QStringLiteral(ZELTA_CLI), {"entrada", "--funcionario", "2", "P13=1"});
    ASSERT_TRUE(p.waitForStarted());
    ASSERT_TRUE(esperandoTrava(p));
    ASSERT_EQ(p.state(), QProcess::Running) << p.readAll().toStdString();
    ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
    p.waitForFinished();
    outra.reverterTransacao();
    // O servidor desfaz a transação da estação que sumiu (a do teste fica ociosa).
    ASSERT_TRUE(esperar([&] {
        QString n;
        s.psql(base, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                    "AND application_name = 'zelta-vasilhames' AND state <> 'idle'"),
               &n);
        return n == QLatin1String("0");
    }));
    EXPECT_EQ(contar(), QStringLiteral("0"));

    // Ocupado além do tempo curto (3260, repetido pelas tentativas da postagem): ela desiste inteira.
    travarProduto();
    const SaidaCli ocupada = rodarCli(pasta.path(), {"entrada", "--funcionario", "2", "P13=1"});
    outra.reverterTransacao();
    EXPECT_NE(ocupada.codigo, 0);
    EXPECT_TRUE(ocupada.texto.contains(QStringLiteral("a base de dados está ocupada"))) << ocupada.texto.toStdString();
    EXPECT_EQ(contar(), QStringLiteral("0"));
    EXPECT_EQ(rodarCli(pasta.path(), {"entrada", "--funcionario", "2", "P13=1"}).texto, QStringLiteral("1\n"));
}
