/*
 * Tests program startup through app::iniciarPrograma on the demo database and on missing,
 * outdated, read-only or locked ones, plus the helpers that choose the store folder. Each test
 * works in the fixture's folder. A failure shows up as ProgramaEncerrado together with a message
 * recorded in mensagens. Its scripted respostas and its aoMostrar hook let a test act while a
 * dialog is showing.
 */
#include "Auxiliar.h"

#include "app/Inicializacao.h"
#include "app/PastaDaLoja.h"
#include "sessao/Sessao.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <sqlite3.h>

class Partida : public NaPastaDoTeste {
protected:
    // ASSERT_TRUE inside a void helper returns only from the helper, so the calling test goes on
    // even if the demo was not created.
    void demo() { ASSERT_TRUE(criarDemo(pasta.path())); }
    // 10, 1 and 1 are version parts; versaoSistema(10, 12, 345) gives "10.12.345", so these
    // produce the "10.01.001" checked below.
    void iniciar() { app::iniciarPrograma(sessao, 10, 1, 1); }
    bool temContador()
    {
        // tableDef's result is dereferenced without a check, so TABELA_NF must exist whenever this
        // helper is called.
        const auto nf = sessao.bancoLocal.tableDef("TABELA_NF");
        for (const jet::Campo &c : nf->Fields)
            if (c.Name.compare("Vasilhames", Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
};

TEST_F(Partida, BancoDaDemonstracaoGanhaTabelaEContador)
{
    demo();
    iniciar();
    EXPECT_EQ(sessao.ambiente.versaoSistema, "10.01.001");
    EXPECT_EQ(sessao.ambiente.caminhoSistema, QDir::currentPath() + "/");
    EXPECT_TRUE(sessao.bancoLocal.tableDef("Tabela_Vasilhames").has_value());
    EXPECT_TRUE(temContador());
    // Re-creating index Dia is expected to fail with error 3375, because startup has already
    // created it.
    EXPECT_EQ(numeroDoErro([&] { sessao.bancoLocal.Execute("CREATE INDEX Dia ON Tabela_Vasilhames (Dia)"); }), 3375);
    EXPECT_TRUE(mensagens.mostradas.empty());
    // Segunda partida: nada a criar.
    sessao.fecharBancos();
    iniciar();
    EXPECT_TRUE(mensagens.mostradas.empty());
}

TEST_F(Partida, TabelaSemContadorGanhaOContador)
{
    demo();
    {
        // The handle lives only inside this block, so the file is closed again before iniciar()
        // opens it.
        jet::Database db = jet::Workspace::padrao().OpenDatabase("Zelta.mdb", false, false, ";pwd=vormitex");
        db.Execute("CREATE TABLE Tabela_Vasilhames (Codigo LONG, Codigo_Vasilhame TEXT(40))");
    }
    iniciar();
    EXPECT_TRUE(temContador());
}

TEST_F(Partida, FalhasEncerramComAMensagemCerta)
{
    // With no database in the folder, startup must end the program.
    EXPECT_THROW(iniciar(), ProgramaEncerrado);
    EXPECT_EQ(ultimaMensagem(), "O banco de dados do Zelta não foi encontrado!");

    {
        jet::Database db = novoBanco("Zelta.mdb", "outra");
        db.Execute("CREATE TABLE TABELA_CONFIG (MINHA_UN LONG, Versao TEXT(10))");
        db.Execute("INSERT INTO TABELA_CONFIG VALUES (1, '9.50')");
    }
    EXPECT_THROW(iniciar(), ProgramaEncerrado);
    EXPECT_EQ(ultimaMensagem(), "O banco de dados do Zelta não está na versão correta. Por favor, atualize o banco de dados.");
    EXPECT_EQ(mensagens.mostradas.back().estilo, msg::vbCritical);
}

TEST_F(Partida, SoAVersaoDezServe)
{
    // Only the exact text "10" passes: a trailing space, an empty string, "9" and "1" are all
    // refused.
    for (auto [versao, aceita] : {std::pair{"10", true}, {"10 ", false}, {"9", false}, {"", false}, {"1", false}})
        EXPECT_EQ(app::versaoDoBancoAceita(versao), aceita) << versao;
    demo();
    {
        jet::Database db = jet::Workspace::padrao().OpenDatabase("Zelta.mdb", false, false, ";pwd=vormitex");
        db.Execute("UPDATE TABELA_CONFIG SET Versao = '9.50'");
    }
    EXPECT_THROW(iniciar(), ProgramaEncerrado);
    EXPECT_EQ(ultimaMensagem(), "O banco de dados do ZELTA não está na versão 10!");
    // After a refused version, the local database must be left closed.
    EXPECT_FALSE(sessao.bancoLocal.aberto());
}

TEST_F(Partida, MensagensDaPartidaPorNumero)
{
    EXPECT_EQ(app::mensagemErroPartida(3043).estilo, msg::vbExclamation);
    EXPECT_EQ(app::mensagemErroPartida(3343).texto, app::mensagemErroPartida(3049).texto);
    const auto outro = app::mensagemErroPartida(3000);
    EXPECT_EQ(outro.texto, "Ocorreu o erro 3000. Entre em contato com seu fornecedor, informe o número do erro para "
                           "solucionar este problema.");
    EXPECT_EQ(outro.titulo, "Atenção");
    EXPECT_EQ(app::versaoSistema(10, 12, 345), "10.12.345");
}

TEST_F(Partida, AtualizacaoComBancoOcupadoPedeParaRepetir)
{
    demo();
    // The busy wait is cut to 100 ms, so the retry message appears quickly instead of after a long
    // timeout.
    jet::Workspace::padrao().setTempoOcupadoMs(100);
    // Outra estação com uma gravação em andamento.
    sqlite3 *outra = nullptr;
    ASSERT_EQ(sqlite3_open(QDir(pasta.path()).filePath("Zelta.mdb").toUtf8().constData(), &outra), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock from a second connection, so the schema upgrade
    // finds the file busy. The Retry answer is paired with aoMostrar committing, which frees the
    // lock while the message is shown, so the second attempt succeeds after exactly one message.
    ASSERT_EQ(sqlite3_exec(outra, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    mensagens.respostas = {msg::vbRetry};
    mensagens.aoMostrar = [&](const msg::Mensagem &) { sqlite3_exec(outra, "COMMIT", nullptr, nullptr, nullptr); };
    iniciar();
    sqlite3_close(outra);
    ASSERT_EQ(mensagens.mostradas.size(), 1u);
    EXPECT_TRUE(ultimaMensagem().startsWith("O banco de dados de Zelta está com uma versão diferente do programa"));
    EXPECT_TRUE(ultimaMensagem().endsWith("-> Pressione o botão Repetir"));
    EXPECT_EQ(mensagens.mostradas.back().estilo, msg::vbRetryCancel + msg::vbCritical);
    EXPECT_TRUE(sessao.bancoLocal.tableDef("Tabela_Vasilhames").has_value());
    EXPECT_TRUE(temContador());
}

TEST_F(Partida, BancoQueNaoPodeSerGravadoParaNaPartidaSemDeixarDiario)
{
    demo();
    const auto semDiario = [&] {
        for (const char *resto : {"Zelta.mdb-wal", "Zelta.mdb-shm"})
            EXPECT_FALSE(QFile::exists(caminho(resto))) << resto;
    };
    // O arquivo somente leitura, ou a pasta onde ficam o diário e a trava.
    for (const QString &alvo : {caminho("Zelta.mdb"), pasta.path()}) {
        SCOPED_TRACE(alvo.toStdString());
        mensagens.mostradas.clear();
        {
            // SemEscrita gives write access back when the block ends, before the checks and before
            // the next target.
            SemEscrita bloqueio(alvo);
            if (!bloqueio.ok())
                GTEST_SKIP() << "não há como tirar a escrita nesta máquina";
            EXPECT_THROW(iniciar(), ProgramaEncerrado);
        }
        ASSERT_EQ(mensagens.mostradas.size(), 1u);
        EXPECT_EQ(ultimaMensagem(), app::mensagemErroPartida(jet::erro::SomenteLeitura).texto);
        EXPECT_EQ(mensagens.mostradas.back().estilo, msg::vbCritical);
        EXPECT_FALSE(sessao.bancoLocal.aberto());
        semDiario();
    }
    // Uma sessão que só leu não deixa diário ao sair, nem pelo zelta-cli.
    iniciar();
    // A read-only session counts the demo's 12 employees, and must still leave no journal behind
    // after closing.
    EXPECT_EQ(sessao.bancoLocal.OpenRecordset("SELECT COUNT(*) FROM TABELA_FUN", jet::dbOpenSnapshot).Fields(0).toInt(), 12);
    sessao.fecharBancos();
    semDiario();
    QProcess cli;
    cli.setProcessEnvironment(ambienteCli(pasta.path()));
    cli.start(QStringLiteral(ZELTA_CLI), {"sql", "--banco", caminho("Zelta.mdb"), "SELECT COUNT(*) AS N FROM TABELA_PRO"});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    semDiario();
}

// Pelo menu de aplicativos o programa inicia na pasta pessoal: vale a pasta
// lembrada, se ainda tem o banco; sem nenhuma das duas, é preciso perguntar.
TEST_F(Partida, PastaDaLojaCorrenteOuLembrada)
{
    ASSERT_TRUE(QDir().mkpath(caminho("loja")) && QDir().mkpath(caminho("casa")));
    QFile banco(caminho("loja/Zelta.mdb"));
    ASSERT_TRUE(banco.open(QIODevice::WriteOnly));
    banco.close();
    const struct {
        const char *corrente, *lembrada, *esperada;
    } casos[] = {{"loja", "casa", "loja"}, {"casa", "loja", "loja"}, {"casa", "casa", ""}, {"casa", "", ""}};
    for (const auto &c : casos) {
        // An empty string in the table stands for no folder. Only loja holds Zelta.mdb: the
        // current folder wins if it has the database, then the remembered one, otherwise the
        // result is empty.
        const QString lembrada = *c.lembrada ? caminho(c.lembrada) : QString();
        const QString esperada = *c.esperada ? caminho(c.esperada) : QString();
        EXPECT_EQ(app::pastaDaLojaNaPartida(caminho(c.corrente), lembrada), esperada)
            << c.corrente << " " << c.lembrada;
    }
    // "Abrir com" num arquivo: só o Zelta.mdb de uma pasta.
    EXPECT_EQ(app::pastaDoBanco(caminho("loja/Zelta.mdb")), caminho("loja"));
    // The file name is matched without regard to case; a Zelta.mdb in a folder without a database
    // file, or any other name, gives an empty result.
    EXPECT_EQ(app::pastaDoBanco(caminho("loja/ZELTA.MDB")), caminho("loja"));
    EXPECT_EQ(app::pastaDoBanco(caminho("casa/Zelta.mdb")), QString());
    EXPECT_EQ(app::pastaDoBanco(caminho("loja/Outro.mdb")), QString());
    EXPECT_EQ(app::pastaLembrada(), QString());
    app::lembrarPasta(caminho("loja"));
    EXPECT_EQ(app::pastaLembrada(), caminho("loja"));
}
