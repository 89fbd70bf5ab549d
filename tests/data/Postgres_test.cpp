// O segundo armazenamento num cluster PostgreSQL 15 particular: conexão com a
// senha do .pgpass, o schema jet (textos, LIKE, moeda) e os erros do Jet.
#include "ServidorPostgres.h"
#include "Auxiliar.h"
#include "data/motor/postgres/ArmazenamentoPostgres.h"
#include "data/motor/postgres/ConexaoPostgres.h"
#include "data/motor/postgres/EsquemaJetPostgres.h"
#include "data/motor/vba/FuncoesJet.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <QFile>
#include <QTemporaryDir>

using namespace jet;

TEST(EnderecoServidor, LeOQueOLibpqAceita)
{
    struct Caso {
        const char *texto;
        bool valido;
        const char *host;
        int porta;
        const char *base;
        const char *opcoes;
    } casos[] = {
        {"postgresql://servidor/zelta", true, "servidor", 5432, "zelta", ""},
        {"postgresql://192.168.0.10:5433/loja_1", true, "192.168.0.10", 5433, "loja_1", ""},
        {"postgres://[::1]:6000/zelta", true, "::1", 6000, "zelta", ""},
        {"postgresql://%2Ftmp%2Fsock:5432/zelta", true, "/tmp/sock", 5432, "zelta", ""},
        // Um servidor local pelo socket, com a porta na consulta da URI.
        {"postgresql:///zelta?host=/run/postgresql&port=5433", true, "/run/postgresql", 5433, "zelta", ""},
        {"postgresql://servidor/zelta?sslmode=require", true, "servidor", 5432, "zelta", "sslmode='require'"},
        {"host=/tmp/s port=5434 dbname='a loja'", true, "/tmp/s", 5434, "a loja", ""},
        {"service=loja", true, "", 0, "", "service='loja'"},
        {"postgresql://servidor", true, "servidor", 5432, "", ""},
        {"postgresql://servidor:0/zelta", false, "", 0, "", ""},
        {"postgresql://servidor:99999/zelta", false, "", 0, "", ""},
        {"postgresql://caixa:segredo@servidor/zelta", false, "", 0, "", ""},
        {"host=servidor password=segredo", false, "", 0, "", ""},
        {"mysql://servidor/zelta", false, "", 0, "", ""},
        {"servidor/base", false, "", 0, "", ""},
    };
    for (const Caso &c : casos) {
        const auto e = EnderecoServidor::deUrl(QString::fromUtf8(c.texto), QStringLiteral("caixa"));
        ASSERT_EQ(e.has_value(), c.valido) << c.texto;
        if (!e)
            continue;
        EXPECT_EQ(e->host, QString::fromUtf8(c.host)) << c.texto;
        EXPECT_EQ(e->porta, c.porta) << c.texto;
        EXPECT_EQ(e->base, QString::fromUtf8(c.base)) << c.texto;
        EXPECT_EQ(e->opcoes, QString::fromUtf8(c.opcoes)) << c.texto;
        EXPECT_EQ(e->usuario, QStringLiteral("caixa"));
        // A URI mostrada volta ao mesmo endereço.
        const auto deNovo = EnderecoServidor::deUrl(e->url(), e->usuario);
        ASSERT_TRUE(deNovo.has_value()) << e->url().toStdString();
        EXPECT_EQ(deNovo->conninfo(), e->conninfo()) << c.texto;
    }
    EXPECT_TRUE(EnderecoServidor::trazSenha(QStringLiteral("postgresql://caixa:segredo@servidor/zelta")));
    EXPECT_FALSE(EnderecoServidor::trazSenha(QStringLiteral("postgresql://caixa@servidor/zelta")));
}

TEST(EnderecoServidor, ValoresDeForaNaoMudamAConexao)
{
    EnderecoServidor e{QStringLiteral("srv"), 5432, QStringLiteral("a' host=outro"), QStringLiteral("u\\x")};
    EXPECT_EQ(e.conninfo(), QStringLiteral("host='srv' port=5432 dbname='a\\' host=outro' user='u\\\\x' "
                                           "application_name='zelta-vasilhames' connect_timeout=10"));
}

class NoServidor : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServidorPostgres &s = ServidorPostgres::compartilhado();
        ASSERT_TRUE(s.pronto()) << s.erro.toStdString();
        endereco = s.enderecoDeBaseNova();
        ASSERT_FALSE(endereco.base.isEmpty());
        con = std::make_unique<ConexaoPostgres>(endereco, 300);
        instalarEsquemaJet(*con);
    }
    QString umValor(const QString &sql, const QVariantList &valores = {})
    {
        const ResultadoPg r = con->executar(sql, valores);
        return r.nulo(0, 0) ? QStringLiteral("<nulo>") : r.texto(0, 0);
    }
    EnderecoServidor endereco;
    std::unique_ptr<ConexaoPostgres> con;
};

TEST_F(NoServidor, SenhaVemDoArquivoDeSenhasEUsuarioDesconhecidoEh3151)
{
    // A conexão do SetUp só abriu com a senha do .pgpass (o cluster pede senha).
    EXPECT_EQ(umValor(QStringLiteral("SELECT current_user")), ServidorPostgres::usuario());
    EnderecoServidor outro = endereco;
    outro.usuario = QStringLiteral("ninguem");
    EXPECT_EQ(numeroDoErro([&] { ConexaoPostgres c(outro, 300); }), erro::ConexaoOdbc);
    outro = endereco;
    outro.base = QStringLiteral("nao_existe");
    EXPECT_EQ(numeroDoErro([&] { ConexaoPostgres c(outro, 300); }), erro::ConexaoOdbc);
}

// Cada falha de conexão continua 3151, com uma linha em português que diz
// qual é e o que fazer; nada do texto em inglês do libpq.
TEST_F(NoServidor, FalhasDeConexaoDizemOPorqueEmPortugues)
{
    QTemporaryDir pasta;
    const QString senhaErrada = pasta.filePath("pgpass");
    QFile f(senhaErrada);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("*:*:*:%1:errada\n").arg(ServidorPostgres::usuario()).toUtf8());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    struct Caso {
        const char *nome;
        std::function<void(EnderecoServidor &)> mudar;
        const char *trecho;
    } casos[] = {
        {"base", [](EnderecoServidor &e) { e.base = "nao_existe"; }, "A base nao_existe não existe no servidor"},
        {"sem senha", [](EnderecoServidor &e) { e.usuario = "ninguem"; }, "pede a senha do usuário ninguem"},
        {"porta", [](EnderecoServidor &e) { e.porta = 1; }, "Nenhum servidor PostgreSQL responde no socket"},
        {"servidor", [](EnderecoServidor &e) { e.host = "/tmp/zelta-sem-servidor"; }, "Nenhum servidor PostgreSQL responde"},
        {"senha errada", [&](EnderecoServidor &e) { e.opcoes = "passfile='" + senhaErrada + "'"; },
         "recusou o usuário zelta com a senha do ~/.pgpass"},
    };
    for (const Caso &c : casos) {
        EnderecoServidor outro = endereco;
        c.mudar(outro);
        try {
            ConexaoPostgres conexao(outro, 300);
            ADD_FAILURE() << c.nome << ": conectou";
        } catch (const ErroJet &e) {
            EXPECT_EQ(e.Number(), erro::ConexaoOdbc) << c.nome;
            EXPECT_TRUE(e.Description().startsWith(QStringLiteral("ODBC--falha na conexão com"))) << c.nome;
            EXPECT_TRUE(e.Description().contains(QString::fromUtf8(c.trecho))) << c.nome << ": " << e.Description().toStdString();
            for (const EntradaErro &entrada : e.entradas)
                for (const char *ingles : {"FATAL", "could not", "password authentication", "does not exist", "connection"})
                    EXPECT_FALSE(entrada.Description.contains(QLatin1String(ingles))) << c.nome << ": " << entrada.Description.toStdString();
        }
    }
}

// Um servidor migrado por outra versão do programa: a abertura reinstala as
// funções; a estação sem direito de criá-las segue com as de lá, avisada.
TEST_F(NoServidor, EsquemaDeOutraVersaoEhReinstaladoNaAberturaOuAvisado)
{
    instalarEsquemaJet(*con);
    EXPECT_EQ(umValor(QStringLiteral("SELECT count(*) FROM pg_collation WHERE collname = 'jet'")), QStringLiteral("1"));
    const QString assinatura = QStringLiteral("SELECT obj_description('jet'::regnamespace, 'pg_namespace')");
    EXPECT_EQ(umValor(assinatura), assinaturaEsquemaJet());
    const QString antiga =
        QStringLiteral("COMMENT ON SCHEMA jet IS 'zelta antiga'; DROP FUNCTION jet.like(text, text)");
    con->executarRoteiro(antiga);
    {
        ArmazenamentoPostgres aberto(endereco, 300, QStringLiteral("estacao"));
        EXPECT_TRUE(aberto.avisoDaAbertura().isEmpty()) << aberto.avisoDaAbertura().toStdString();
    }
    EXPECT_EQ(umValor(assinatura), assinaturaEsquemaJet());
    EXPECT_EQ(umValor(QStringLiteral("SELECT jet.like('Água', 'á*')")), QStringLiteral("t"));

    // Um usuário só de uso: nem cria funções nem é dono delas.
    QTemporaryDir pasta;
    const QString papel = endereco.base + QStringLiteral("_caixa"), senhas = pasta.filePath("pgpass");
    con->executarRoteiro(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'caixa'; GRANT USAGE ON SCHEMA jet TO %1; "
                                        "COMMENT ON SCHEMA jet IS 'zelta antiga'")
                             .arg(papel));
    QFile f(senhas);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("*:*:*:%1:caixa\n").arg(papel).toUtf8());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EnderecoServidor caixa = endereco;
    caixa.usuario = papel;
    caixa.opcoes = QStringLiteral("passfile='%1'").arg(senhas);
    ArmazenamentoPostgres semDireito(caixa, 300, QStringLiteral("caixa"));
    EXPECT_TRUE(semDireito.avisoDaAbertura().contains(QStringLiteral("não pode atualizá-las")));
    EXPECT_EQ(semDireito.conexao().executar(QStringLiteral("SELECT jet.like('abc', 'A?C')")).texto(0, 0),
              QStringLiteral("t"));
    EXPECT_EQ(umValor(assinatura), QStringLiteral("zelta antiga"));
}

TEST_F(NoServidor, TextosComparamSemCaixaEOrdenamSemAcentos)
{
    con->executar(QStringLiteral("CREATE TABLE pro (codigo varchar(20) COLLATE jet.jet PRIMARY KEY)"));
    QStringList codigos;
    for (const char *c : {"AGUARDENTE", "Água", "abacaxi", "Ágil", "BANANA", "agua", "Ágape", "água tônica"}) {
        codigos << QString::fromUtf8(c);
        con->executar(QStringLiteral("INSERT INTO pro VALUES ($1)"), {codigos.back()});
    }
    // A mesma ordem da collation do arquivo local.
    std::sort(codigos.begin(), codigos.end(), [](const QString &a, const QString &b) { return compararJet(a, b) < 0; });
    const ResultadoPg r = con->executar(QStringLiteral("SELECT codigo FROM pro ORDER BY codigo"));
    QStringList ordem;
    for (int i = 0; i < r.linhas(); ++i)
        ordem << r.texto(i, 0);
    EXPECT_EQ(ordem, codigos);
    // Igualdade sem caixa, com acentos: abc e ABC são a mesma chave.
    EXPECT_EQ(umValor(QStringLiteral("SELECT count(*) FROM pro WHERE codigo = 'banana'")), QStringLiteral("1"));
    EXPECT_EQ(umValor(QStringLiteral("SELECT count(*) FROM pro WHERE codigo = 'AGUA'")), QStringLiteral("1"));
    EXPECT_EQ(numeroDoErro([&] { con->executar(QStringLiteral("INSERT INTO pro VALUES ('banana')"), {}, Verbo::Insert); }),
              erro::ChaveDuplicada);
    EXPECT_EQ(numeroDoErro([&] {
                  con->executar(QStringLiteral("INSERT INTO pro VALUES ('um código longo demais aqui')"), {}, Verbo::Insert);
              }),
              erro::CampoPequeno);
    EXPECT_EQ(numeroDoErro([&] { con->executar(QStringLiteral("SELECT * FROM nao_existe")); }), erro::TabelaNaoEncontrada);
}

TEST_F(NoServidor, LikeDoJetCasaComoOMotorLocal)
{
    const char *casos[][2] = {
        {"Água Mineral", "água*"}, {"ÁGUA", "agua"}, {"CX12", "CX##"}, {"CX1A", "CX##"}, {"abc", "a?c"},
        {"abc", "a[a-c]c"}, {"adc", "a[!a-c]c"}, {"abc", "a[!a-c]c"}, {"a.c", "a.c"}, {"abc", "a.c"},
        {"50%", "50%"}, {"a_c", "a_c"}, {"abc", "a_c"}, {"x*y", "x[*]y"}, {"(1)", "(#)"}, {"a\\b", "a\\b"},
        {"a^b", "a[^]b"}, {"", "*"}, {"abc", "*C"}, {"ab", "a[]b"}, {"axb", "a[]b"}, {"axb", "a[!]b"}, {"a[b", "a[b"}, {"a-", "[a-]-"},
    };
    for (const auto &c : casos) {
        const QString texto = QString::fromUtf8(c[0]), padrao = QString::fromUtf8(c[1]);
        const QString esperado = casaPadraoJet(texto, padrao) ? QStringLiteral("t") : QStringLiteral("f");
        EXPECT_EQ(umValor(QStringLiteral("SELECT jet.like($1, $2)"), {texto, padrao}), esperado) << c[0] << " LIKE " << c[1];
    }
    EXPECT_EQ(umValor(QStringLiteral("SELECT jet.like(NULL, '*')")), QStringLiteral("<nulo>"));
}

TEST_F(NoServidor, MoedaEhExataEFuncoesErramComONumeroDoJet)
{
    con->executar(QStringLiteral("CREATE TABLE mov (valor jet.currency)"));
    for (int i = 0; i < 10; ++i)
        con->executar(QStringLiteral("INSERT INTO mov VALUES ($1)"), {0.1});
    EXPECT_EQ(umValor(QStringLiteral("SELECT sum(valor) FROM mov")), QStringLiteral("1.0000"));
    EXPECT_EQ(umValor(QStringLiteral("SELECT jet.cat(NULL, 'a') || jet.ucase('ção')")), QStringLiteral("aÇÃO"));
    EXPECT_EQ(umValor(QStringLiteral("SELECT jet.data_jet(timestamp '2024-05-01 12:00')")), QStringLiteral("45413.5"));
    EXPECT_EQ(numeroDoErro([&] { con->executar(QStringLiteral("SELECT jet.mid('abc', 0)")); }), erro::ChamadaInvalida);
}

TEST_F(NoServidor, LinhaTravadaAlemDoTempoEhOcupadoEDepoisPassa)
{
    con->executar(QStringLiteral("CREATE TABLE nf (vasilhames jet.long)"));
    con->executar(QStringLiteral("INSERT INTO nf VALUES (7)"));
    ConexaoPostgres outra(endereco, 200);
    con->iniciarTransacao();
    con->executar(QStringLiteral("UPDATE nf SET vasilhames = vasilhames + 1"), {}, Verbo::Update);
    outra.iniciarTransacao();
    EXPECT_EQ(numeroDoErro([&] {
                  outra.executar(QStringLiteral("UPDATE nf SET vasilhames = vasilhames + 1"), {}, Verbo::Update);
              }),
              erro::Bloqueado);
    EXPECT_TRUE(erro::ehOcupado(erro::Bloqueado));
    outra.reverterTransacao();
    con->confirmarTransacao();
    // Repetir depois que a outra estação terminou dá o número seguinte, sem buraco.
    outra.iniciarTransacao();
    outra.executar(QStringLiteral("UPDATE nf SET vasilhames = vasilhames + 1"), {}, Verbo::Update);
    outra.confirmarTransacao();
    EXPECT_EQ(umValor(QStringLiteral("SELECT vasilhames FROM nf")), QStringLiteral("9"));
}

TEST_F(NoServidor, TransacoesAninhadasDesfazemSoOQueEhDelas)
{
    con->executar(QStringLiteral("CREATE TABLE t (n integer)"));
    con->iniciarTransacao();
    con->executar(QStringLiteral("INSERT INTO t VALUES (1)"));
    con->iniciarTransacao();
    con->executar(QStringLiteral("INSERT INTO t VALUES (2)"));
    con->reverterTransacao();
    con->confirmarTransacao();
    EXPECT_EQ(umValor(QStringLiteral("SELECT string_agg(n::text, ',') FROM t")), QStringLiteral("1"));
    EXPECT_EQ(numeroDoErro([&] { con->confirmarTransacao(); }), erro::TransacaoInexistente);
}

// Só para a frente, um resultado grande vem em blocos por um cursor do
// servidor: lido inteiro e em ordem, mesmo com gravações (numa transação ou
// não) no meio da leitura. Fora de transação o cursor fica numa conexão de
// leitura, numa transação que termina com o último cursor; cada leitura nova
// vê o que já foi confirmado. Dentro de uma transação, vê o que ela gravou.
TEST_F(NoServidor, LeituraSoParaAFrenteVemEmBlocosEFechaOCursor)
{
    con->executar(QStringLiteral("CREATE TABLE \"Numeros\" (\"N\" jet.long)"));
    con->executar(QStringLiteral("INSERT INTO \"Numeros\" SELECT generate_series(1, 2500)"));
    Database db = Workspace::padrao().abrirServidor(endereco, QStringLiteral("teste"));
    // Transações abertas pelas conexões do motor nesta base (a do teste não conta).
    const auto emTransacao = [&] {
        return umValor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                      "AND pid <> pg_backend_pid() AND state LIKE 'idle in transaction%'"));
    };
    const auto contar = [&](Recordset rs) {
        int n = 0;
        for (; !rs.EOF_(); rs.MoveNext())
            ++n;
        return n;
    };

    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT N FROM Numeros WHERE N > 0 ORDER BY N"), dbOpenForwardOnly);
    EXPECT_EQ(emTransacao(), QStringLiteral("1"));
    int esperado = 1;
    for (; !rs.EOF_(); rs.MoveNext(), ++esperado) {
        ASSERT_EQ(rs.Fields(0).toInt(), esperado);
        if (esperado == 999) {
            Workspace::padrao().BeginTrans();
            db.Execute(QStringLiteral("UPDATE Numeros SET N = N WHERE N = 1"));
            Workspace::padrao().CommitTrans();
        }
        if (esperado == 1500) {
            db.Execute(QStringLiteral("INSERT INTO Numeros (N) VALUES (2501)"));
            // Uma leitura aberta agora já vê a linha confirmada.
            EXPECT_EQ(contar(db.OpenRecordset(QStringLiteral("SELECT N FROM Numeros"), dbOpenForwardOnly)), 2501);
        }
    }
    EXPECT_EQ(esperado, 2501);  // o cursor aberto antes não vê a linha nova
    EXPECT_EQ(emTransacao(), QStringLiteral("0"));

    Recordset parcial = db.OpenRecordset(QStringLiteral("SELECT N FROM Numeros"), dbOpenForwardOnly);
    parcial.MoveNext();
    parcial.Close();
    EXPECT_EQ(emTransacao(), QStringLiteral("0"));

    // Dentro de uma transação: a linha ainda não confirmada aparece, e a
    // leitura continua depois do fim dela.
    Workspace::padrao().BeginTrans();
    db.Execute(QStringLiteral("INSERT INTO Numeros (N) VALUES (2502)"));
    Recordset naTransacao =
        db.OpenRecordset(QStringLiteral("SELECT N FROM Numeros WHERE N > 2500 ORDER BY N"), dbOpenForwardOnly);
    Workspace::padrao().CommitTrans();
    EXPECT_EQ(contar(naTransacao), 2);
}

// Consultas gravadas no servidor: os campos que o DAO mostra, lidos e gravados
// com os mesmos tipos do arquivo.
TEST_F(NoServidor, CamposDaConsultaGravada)
{
    Database db = Workspace::padrao().abrirServidor(endereco, QStringLiteral("teste"));
    QueryDef q = db.CreateQueryDef(QStringLiteral("Passagem"), QStringLiteral("SELECT 1"));
    q.setConnect(QStringLiteral("ODBC;DSN=Loja"));
    q.setODBCTimeout(15);
    q.setReturnsRecords(false);
    const QueryDef lida = *db.queryDef(QStringLiteral("Passagem"));
    EXPECT_EQ(lida.SQL(), QStringLiteral("SELECT 1"));
    EXPECT_EQ(lida.Connect(), QStringLiteral("ODBC;DSN=Loja"));
    EXPECT_EQ(lida.ODBCTimeout(), 15);
    EXPECT_FALSE(lida.ReturnsRecords());
}
