/*
 * Runs the container movements on the demo data twice: once with the data in the local file and
 * once on a PostgreSQL server reached through the link. A few further tests need separate
 * processes or a server restart. Each parameterised test starts the program session, posts through
 * GravarEntrada or GravarDevolucao with a ContextoMovimentacao, and reads the results back with
 * SQL through the session's data layer. The checks cover rows, stock, the receipt sequence, the
 * busy and lost-connection prompts, and that a failed, cancelled or killed posting leaves the
 * snapshot from foto unchanged.
 */
#include "Auxiliar.h"
#include "ServidorPostgres.h"

#include "app/Inicializacao.h"
#include "app/LevarParaServidor.h"
#include "config/SenhaBanco.h"
#include "containers/Estoque.h"
#include "containers/ListaItens.h"
#include "containers/Movimentacao.h"
#include "data/Camada_BaseDados.h"
#include "data/motor/postgres/ArmazenamentoPostgres.h"
#include "data/motor/postgres/ConexaoPostgres.h"
#include "data/motor/dao/Transacao.h"

#include <QDir>
#include <QProcess>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace containers;

// As mesmas postagens com os dados no arquivo e num servidor (pelo vínculo).
enum class Armazem { Arquivo, Servidor };

class Movimentacoes : public NaPastaDoTeste, public ::testing::WithParamInterface<Armazem> {
protected:
    void SetUp() override
    {
        NaPastaDoTeste::SetUp();
        ASSERT_TRUE(criarDemo(pasta.path()));
        // In the server variant the demo file is carried into a new database before the session
        // starts, so iniciarPrograma opens the server; the assertion after it checks which storage
        // the session really got.
        if (GetParam() == Armazem::Servidor) {
            ServidorPostgres &s = ServidorPostgres::compartilhado();
            ASSERT_TRUE(s.pronto()) << s.erro.toStdString();
            endereco_ = s.enderecoDeBaseNova();
            app::levarParaServidor(QStringLiteral("Zelta.mdb"), config::conexaoBanco(), endereco_);
        }
        app::iniciarPrograma(sessao, 10, 1, 1);
        ASSERT_EQ(std::dynamic_pointer_cast<jet::ArmazenamentoPostgres>(sessao.bancoLocal.conexao()) != nullptr,
                  GetParam() == Armazem::Servidor);
    }
    // Outra estação segura a linha do contador até a função devolvida confirmar.
    std::function<void()> travarContador()
    {
        // On the file, a raw SQLite connection takes the write lock with BEGIN IMMEDIATE and a
        // no-op UPDATE of TABELA_NF. On the server, a second connection keeps a transaction open
        // over the same row. In both cases the returned function commits and releases the lock.
        if (GetParam() == Armazem::Arquivo) {
            sqlite3 *outra = nullptr;
            EXPECT_EQ(sqlite3_open("Zelta.mdb", &outra), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(outra, "BEGIN IMMEDIATE; UPDATE TABELA_NF SET Numero = Numero", nullptr, nullptr, nullptr),
                      SQLITE_OK);
            return [outra] {
                sqlite3_exec(outra, "COMMIT", nullptr, nullptr, nullptr);
                sqlite3_close(outra);
            };
        }
        auto outra = std::make_shared<jet::ConexaoPostgres>(endereco_, 60000);
        outra->iniciarTransacao();
        outra->executar(QStringLiteral("UPDATE \"TABELA_NF\" SET \"Numero\" = \"Numero\""));
        return [outra] { outra->confirmarTransacao(); };
    }
    Camada_BaseDados &camada() { return sessao.camada(); }
    // The context carries employee 2 and the given unit, which match the Funcionario and
    // Unidade_Negocio checked later. The last two members stay empty; the last one is the per-line
    // callback that the kill and restart tests fill in.
    ContextoMovimentacao contexto(int unidade = 1) { return {camada(), sessao.bancoLocal, 2, unidade, {}, {}}; }
    // Returns the first field of the first row, for queries expected to return one row.
    QVariant um(const QString &sql) { return camada().CONSULTA_Carregar(sql, false, true, 270)->Fields(0); }
    int contar(const QString &sql) { return um("SELECT COUNT(*) FROM " + sql).toInt(); }
    double estoque(const QString &codigo) { return um("SELECT Qt_Estoque FROM TABELA_PRO WHERE Codigo = '" + codigo + "'").toDouble(); }
    // Foto das tabelas que uma movimentação toca.
    QString foto()
    {
        // Joins counts and sums of every table a movement touches, plus the counter column, into
        // one string, so any added, removed or changed quantity changes the snapshot.
        QString f;
        for (const char *sql : {"SELECT COUNT(*), SUM(Quantidade) FROM Tabela_Vasilhames", "SELECT COUNT(*), SUM(Quantidade) FROM TABELA_MOV",
                                "SELECT SUM(Qt_Estoque) FROM TABELA_PRO", "SELECT COUNT(*), SUM(UN_ESTOQUE) FROM TABELA_ESTOQUE_UN",
                                "SELECT Vasilhames FROM TABELA_NF"}) {
            auto rs = camada().CONSULTA_Carregar(sql, false, true, 270);
            for (int i = 0; i < rs->FieldCount(); ++i)
                f += rs->Fields(i).toString() + ";";
        }
        return f;
    }
    // Descriptions are left empty; incluir merges repeated codes, so duplicate pairs become one
    // line.
    ListaItens lista(std::initializer_list<std::pair<const char *, double>> linhas)
    {
        ListaItens l;
        for (const auto &[codigo, q] : linhas)
            l.incluir(codigo, "", q);
        return l;
    }

private:
    jet::EnderecoServidor endereco_;
};

INSTANTIATE_TEST_SUITE_P(NoArquivoENoServidor, Movimentacoes, ::testing::Values(Armazem::Arquivo, Armazem::Servidor),
                         [](const ::testing::TestParamInfo<Armazem> &i) {
                             return i.param == Armazem::Arquivo ? "Arquivo" : "Servidor";
                         });

TEST_P(Movimentacoes, EntradaDeTresLinhas)
{
    const double eng = estoque("ENG600"), gal = estoque("GAL20");
    // O GAL20 da demonstração não tem linha de estoque da unidade: esta entrada a cria.
    ASSERT_EQ(contar("TABELA_ESTOQUE_UN WHERE CODIGO = 'GAL20'"), 0);
    auto ctx = contexto();
    qint32 recibo = 0;
    // eng600 and ENG600 merge into one line of 5, kept under the first spelling; P13 is removed
    // and BAR30 added, so three lines are posted.
    ListaItens itens = lista({{"eng600", 3}, {"GAL20", 2}, {"P13", 1}, {"ENG600", 2}});
    itens.remover("P13");
    itens.incluir("BAR30", "", 1);
    ASSERT_TRUE(GravarEntrada(ctx, itens, recibo));
    EXPECT_EQ(recibo, 1);
    EXPECT_EQ(contar("Tabela_Vasilhames WHERE Codigo = 1"), 3);
    EXPECT_EQ(contar("Tabela_Vasilhames WHERE Codigo_Vasilhame = 'P13'"), 0);
    EXPECT_EQ(um("SELECT Quantidade FROM Tabela_Vasilhames WHERE Codigo_Vasilhame = 'ENG600'").toDouble(), 5);
    EXPECT_EQ(um("SELECT Codigo_Vasilhame FROM Tabela_Vasilhames WHERE Codigo_Vasilhame = 'ENG600'").toString(), "eng600");
    EXPECT_EQ(estoque("ENG600"), eng + 5);
    EXPECT_EQ(estoque("GAL20"), gal + 2);
    EXPECT_EQ(contar("TABELA_MOV WHERE Comentario = 'Entrada de Vasilhame. Recibo 1' AND Tipo = 8 AND Movimentacao = 1 "
                     "AND Unidade_Negocio = 1 AND Funcionario = 2"),
              3);
    // Every row of one posting shares a single Dia.
    EXPECT_EQ(contar("(SELECT DISTINCT Dia FROM Tabela_Vasilhames WHERE Codigo = 1)"), 1);
    EXPECT_EQ(contar("(SELECT DISTINCT Dia FROM TABELA_MOV)"), 1);
    // Saldo = estoque novo + consignado; chave = unidade em 2 dígitos + contador em 8.
    auto mov = camada().CONSULTA_Carregar("SELECT * FROM TABELA_MOV WHERE Codigo = 'ENG600'", false, true, 270);
    EXPECT_EQ(mov->Fields("Saldo_Quantidade").toDouble(), eng + 5);
    // With counter 7, for example, the key is 100000007.
    EXPECT_EQ(mov->Fields("Codigo_Contador").toInt(), 100000000 + mov->Fields("Contador").toInt());
    EXPECT_EQ(mov->Fields("Codigo").toString(), "ENG600");
    // The value is the quantity times the purchase price: 5 × Preco_Compra.
    EXPECT_DOUBLE_EQ(mov->Fields("Valor").toDouble(), 5 * um("SELECT Preco_Compra FROM TABELA_PRO WHERE Codigo = 'ENG600'").toDouble());
    EXPECT_EQ(mov->Fields("Data_Inclusao").toDate(), QDate::currentDate());
    // Estoque da unidade: criado com o estoque do produto, depois somado.
    const double un = um("SELECT UN_ESTOQUE FROM TABELA_ESTOQUE_UN WHERE CODIGO = 'GAL20' AND UNIDADE_NEGOCIO = 1").toDouble();
    EXPECT_EQ(un, gal + 2);
    // A second entry with the same context takes receipt 2 and adds to the existing unit row
    // instead of creating it again.
    ListaItens outra = lista({{"GAL20", 4}});
    ASSERT_TRUE(GravarEntrada(ctx, outra, recibo));
    EXPECT_EQ(recibo, 2);
    EXPECT_EQ(um("SELECT UN_ESTOQUE FROM TABELA_ESTOQUE_UN WHERE CODIGO = 'GAL20' AND UNIDADE_NEGOCIO = 1").toDouble(), un + 4);
    EXPECT_TRUE(mensagens.mostradas.empty());
}

TEST_P(Movimentacoes, DevolucaoDepoisDeBaixaParcialEDuasVezes)
{
    auto ctx = contexto();
    qint32 recibo = 0;
    ASSERT_TRUE(GravarEntrada(ctx, lista({{"GAR600", 10}, {"BAR50", 2}, {"P13", 3}}), recibo));
    // Outra parte da suíte baixou 4 garrafas e os dois barris.
    sessao.bancoLocal.Execute("UPDATE Tabela_Vasilhames SET QuantidadeBaixada = 4 WHERE Codigo_Vasilhame = 'GAR600'");
    sessao.bancoLocal.Execute("UPDATE Tabela_Vasilhames SET QuantidadeBaixada = 2 WHERE Codigo_Vasilhame = 'BAR50'");
    const double gar = estoque("GAR600");
    // Only lines with something still open come back: BAR50 is fully written off, GAR600 has 10 −
    // 4 = 6 left and P13 still has all 3.
    ListaItens aberto = CarregarRecibo(sessao.bancoLocal, recibo);
    ASSERT_EQ(aberto.vivas().size(), 2u);
    EXPECT_EQ(aberto.vivas()[0].Codigo, "P13");  // BOTIJÃO antes de GARRAFA
    EXPECT_EQ(aberto.vivas()[1].Quantidade, 6);
    // The return lowers each line's Quantidade to what was written off, GAR600 from 10 to 4 and
    // P13 from 3 to 0. It takes the 6 returned off stock with a type 7 movement.
    ASSERT_TRUE(GravarDevolucao(ctx, aberto, recibo));
    EXPECT_EQ(um("SELECT Quantidade FROM Tabela_Vasilhames WHERE Codigo_Vasilhame = 'GAR600'").toDouble(), 4);
    EXPECT_EQ(um("SELECT Quantidade FROM Tabela_Vasilhames WHERE Codigo_Vasilhame = 'P13'").toDouble(), 0);
    EXPECT_EQ(estoque("GAR600"), gar - 6);
    auto mov = camada().CONSULTA_Carregar("SELECT * FROM TABELA_MOV WHERE Tipo = 7 AND Codigo = 'GAR600'", false, true, 270);
    ASSERT_FALSE(mov->EOF_());
    EXPECT_EQ(mov->Fields("Quantidade").toDouble(), 6);
    EXPECT_EQ(mov->Fields("Movimentacao").toInt(), 0);
    EXPECT_EQ(mov->Fields("Comentario").toString(), QString("Devolução de Vasilhame. Recibo %1").arg(recibo));
    // Nothing is left open after the return, so the reload is empty.
    EXPECT_TRUE(CarregarRecibo(sessao.bancoLocal, recibo).vazia());
}

TEST_P(Movimentacoes, ContadorOcupadoCancelarNadaMudaRepetirSemBuraco)
{
    auto ctx = contexto();
    qint32 recibo = 0;
    ASSERT_TRUE(GravarEntrada(ctx, lista({{"GAR600", 1}}), recibo));
    const QString antes = foto();
    // The busy wait is set to 50 ms before the databases are reopened, so the held counter lock
    // turns into the busy prompt after a short wait.
    jet::Workspace::padrao().setTempoOcupadoMs(50);
    sessao.reabrirBancos();
    const std::function<void()> soltar = travarContador();
    auto ctx2 = contexto();
    mensagens.respostas = {msg::vbCancel};
    // Cancel at the busy prompt makes the entry return false, and the snapshot check shows nothing
    // was written.
    EXPECT_FALSE(GravarEntrada(ctx2, lista({{"GAL20", 2}}), recibo));
    EXPECT_EQ(ultimaMensagem(), "A movimentação não pode ser efetuada pois a base de dados está ocupada!");
    EXPECT_EQ(mensagens.mostradas.back().estilo, msg::vbRetryCancel + msg::vbExclamation);
    EXPECT_EQ(foto(), antes);
    // Repetir depois que a outra estação terminou: o número seguinte, sem buraco.
    mensagens.respostas = {msg::vbRetry};
    // The prompt handler releases the lock before Retry is answered. The retry then gets number 2,
    // which shows the cancelled attempt used up no number.
    mensagens.aoMostrar = [&](const msg::Mensagem &) { soltar(); };
    EXPECT_TRUE(GravarEntrada(ctx2, lista({{"GAL20", 2}}), recibo));
    EXPECT_EQ(recibo, 2);
}

TEST_P(Movimentacoes, ErroNoMeioNaoDeixaNada)
{
    auto ctx = contexto();
    const QString antes = foto();
    qint32 recibo = 0;
    // XCAIXA não tem produto próprio: a terceira linha falha com 3021.
    EXPECT_FALSE(GravarEntrada(ctx, lista({{"GAR600", 1}, {"P13", 1}, {"XCAIXA", 1}}), recibo));
    EXPECT_EQ(ultimaMensagem(), "Ocorreu o erro 3021 na base de dados. A movimentação não foi efetuada. Você deve refazer a operação.");
    EXPECT_EQ(foto(), antes);
    // Unidade 22: a chave do movimento não cabe em 32 bits.
    auto ctx22 = contexto(22);
    EXPECT_FALSE(GravarEntrada(ctx22, lista({{"GAR600", 1}}), recibo));
    EXPECT_EQ(ultimaMensagem(), "Ocorreu o erro 6 na base de dados. A movimentação não foi efetuada. Você deve refazer a operação.");
    EXPECT_EQ(foto(), antes);
}

TEST_P(Movimentacoes, ProcessoMortoNoMeioNaoDeixaNada)
{
    const QString antes = foto();
    // The parent closes its databases before fork, so no open connection is shared between the two
    // processes.
    sessao.fecharBancos();
    const pid_t filho = fork();
    if (filho == 0) {
        // O filho abre suas próprias conexões, grava duas linhas e morre.
        sessao.abrirBancos();
        ContextoMovimentacao ctx{sessao.camada(), sessao.bancoLocal, 2, 1, {}, [](int linha) {
                                     if (linha == 2)
                                         ::kill(::getpid(), SIGKILL);
                                 }};
        qint32 recibo = 0;
        GravarEntrada(ctx, lista({{"GAR600", 1}, {"P13", 1}, {"GAL20", 1}}), recibo);
        ::_exit(0);
    }
    int estado = 0;
    ::waitpid(filho, &estado, 0);
    // WIFSIGNALED confirms the child died from the signal and did not reach _exit.
    ASSERT_TRUE(WIFSIGNALED(estado));
    sessao.abrirBancos();
    EXPECT_EQ(foto(), antes);
}

TEST(ListaItens, MesclaRemoveEGrade)
{
    // incluir trims and ignores case when merging, so "eng600 " adds 3 to ENG600 for 5. A removed
    // line stays in linhas but leaves vivas and grade, and including it again makes a new third
    // line. grade writes quantities with a comma decimal, so 1234.5 becomes "1234,5".
    ListaItens l;
    l.incluir("ENG600", "ENGRADADO", 2);
    l.incluir("eng600 ", "ENGRADADO", 3);
    l.incluir("GAL20", "GALÃO", 1.5);
    EXPECT_EQ(l.vivas().size(), 2u);
    EXPECT_EQ(l.vivas()[0].Quantidade, 5);
    l.remover("GAL20");
    EXPECT_EQ(l.grade(), (std::vector<QStringList>{{"ENG600", "ENGRADADO", "5"}}));
    l.incluir("GAL20", "GALÃO", 1);
    EXPECT_EQ(l.linhas().size(), 3u);  // a removida fica escondida
    EXPECT_EQ(l.grade().back()[0], "GAL20");
    l.remover("ENG600");
    l.remover("GAL20");
    EXPECT_TRUE(l.vazia());
    l.incluir("P13", "BOTIJÃO", 1234.5);
    EXPECT_EQ(l.grade().back()[2], "1234,5");
}

TEST_P(Movimentacoes, ValidacaoDoCodigo)
{
    // Lowercase gar1l is accepted. 0001 and a code with an apostrophe are refused as not being a
    // container. XCAIXA passes that check but has no product row, which gives the second message.
    struct {
        const char *codigo;
        bool aceito;
        const char *mensagem;
    } casos[] = {
        {"ENG600", true, ""},
        {"gar1l", true, ""},
        {"0001", false, "O código informado não pertence a um vasilhame!"},
        {"XCAIXA", false, "O vasilhame informado não está cadastrado como produto! Cadastre-o antes de registrar a movimentação."},
        {"O'BRIEN", false, "O código informado não pertence a um vasilhame!"},
        // Controle e largura total: o servidor os igualaria a P13; recusados nos dois.
        {"P13\x01", false, "O código informado não pertence a um vasilhame!"},
        {"P13\x7f", false, "O código informado não pertence a um vasilhame!"},
        {"P13\u200b", false, "O código informado não pertence a um vasilhame!"},
        {"\uff30\uff11\uff13", false, "O código informado não pertence a um vasilhame!"},
    };
    for (const auto &c : casos) {
        const Validacao v = validarCodigo(camada(), QString::fromUtf8(c.codigo));
        EXPECT_EQ(v.aceito, c.aceito) << c.codigo;
        EXPECT_EQ(v.mensagem, QString::fromUtf8(c.mensagem)) << c.codigo;
    }
    // QString == const char* do Qt 6.4 erra em textos longos com acentos: compara QString com QString.
    EXPECT_EQ(validarCodigo(camada(), "GAL20").descricao, QStringLiteral("GALÃO DE ÁGUA MINERAL 20 LITROS"));
    // An unregistered product gets a placeholder description, and validation itself never shows a
    // prompt.
    EXPECT_EQ(validarCodigo(camada(), "XCAIXA").descricao, "Vasilhame não encontrado!");
    EXPECT_TRUE(mensagens.mostradas.empty());
}

TEST_P(Movimentacoes, ContadorNasceComATabelaVazia)
{
    // With TABELA_NF empty, fProximoNumero creates the counter row with the other counters at zero
    // and returns 1. It runs inside a Transacao that is then confirmed.
    sessao.bancoLocal.Execute("DELETE FROM TABELA_NF");
    Camada_BaseDados &c = camada();
    {
        jet::Transacao transacao;
        EXPECT_EQ(fProximoNumero(c, "VASILHAMES"), 1);
        transacao.confirmar();
    }
    EXPECT_EQ(um("SELECT Numero + Orcamento + Link FROM TABELA_NF").toInt(), 0);
    EXPECT_EQ(um("SELECT Vasilhames FROM TABELA_NF").toInt(), 1);
    // Estoque da unidade arredondado a três casas.
    sessao.bancoLocal.Execute("INSERT INTO TABELA_ESTOQUE_UN (CODIGO, UNIDADE_NEGOCIO, UN_ESTOQUE) VALUES ('P13', 5, 2.0002)");
    // 2.0002 + 0.0002 = 2.0004, which rounds to 2.0 at three places.
    pAtualizarEstoqueUN(c, "P13", 5, 0.0002, true);
    EXPECT_EQ(um("SELECT UN_ESTOQUE FROM TABELA_ESTOQUE_UN WHERE CODIGO = 'P13' AND UNIDADE_NEGOCIO = 5").toDouble(), 2.0);
}

// Outra estação devolve ou baixa o recibo depois que esta o carregou: a
// devolução relê o que está em aberto, travado, e devolve só isso.
TEST_P(Movimentacoes, DevolucaoReleOQueEstaEmAbertoNaTransacao)
{
    auto ctx = contexto();
    qint32 recibo = 0;
    ASSERT_TRUE(GravarEntrada(ctx, lista({{"GAR600", 10}, {"P13", 3}}), recibo));
    ListaItens carregada = CarregarRecibo(sessao.bancoLocal, recibo);
    ASSERT_EQ(carregada.vivas().size(), 2u);
    // Baixa feita por outro programa da suíte entre a carga e a gravação.
    sessao.bancoLocal.Execute("UPDATE Tabela_Vasilhames SET QuantidadeBaixada = 4 WHERE Codigo_Vasilhame = 'GAR600'");
    sessao.bancoLocal.Execute("UPDATE Tabela_Vasilhames SET QuantidadeBaixada = 3 WHERE Codigo_Vasilhame = 'P13'");
    const double gar = estoque("GAR600"), p13 = estoque("P13");
    // The return rereads the open quantities inside its transaction: GAR600 has 10 − 4 = 6 and P13
    // has 3 − 3 = 0. Only 6 GAR600 are returned, and the list passed in is rewritten to match.
    ASSERT_TRUE(GravarDevolucao(ctx, carregada, recibo));
    // O recibo de devolução mostra o que foi devolvido de fato.
    ASSERT_EQ(carregada.vivas().size(), 1u);
    EXPECT_EQ(carregada.vivas()[0].Codigo, "GAR600");
    EXPECT_EQ(carregada.vivas()[0].Quantidade, 6);
    EXPECT_EQ(estoque("GAR600"), gar - 6);
    EXPECT_EQ(estoque("P13"), p13);
    EXPECT_EQ(contar("TABELA_MOV WHERE Tipo = 7"), 1);

    // A mesma lista carregada antes, devolvida de novo: nada em aberto, nada gravado.
    ASSERT_TRUE(GravarEntrada(ctx, lista({{"GAL20", 2}}), recibo));
    ListaItens velha = CarregarRecibo(sessao.bancoLocal, recibo);
    // The copy acts as a second station holding the same loaded list. Once it has returned the
    // receipt, the original finds nothing open, gets the informational message and writes nothing.
    ListaItens outraEstacao = velha;
    ASSERT_TRUE(GravarDevolucao(ctx, outraEstacao, recibo));
    const QString antes = foto();
    mensagens.mostradas.clear();
    EXPECT_FALSE(GravarDevolucao(ctx, velha, recibo));
    EXPECT_EQ(ultimaMensagem(), "Todos os vasilhames deste recibo foram utilizados.");
    EXPECT_EQ(mensagens.mostradas.back().estilo, msg::vbInformation);
    EXPECT_EQ(foto(), antes);
}

// Duas estações (processos) devolvendo o mesmo recibo ao mesmo tempo: uma
// devolve, a outra ouve que não há mais nada; o estoque desce uma vez só.
TEST_P(Movimentacoes, DevolucoesDisputadasPorDoisProcessosSaemUmaVez)
{
    auto ctx = contexto();
    // Six receipts of 5 GAR600 and 2 P13 each; for every receipt, two CLI processes start
    // returning it at the same moment.
    const int recibos = 6;
    for (int i = 0; i < recibos; ++i) {
        qint32 recibo = 0;
        ASSERT_TRUE(GravarEntrada(ctx, lista({{"GAR600", 5}, {"P13", 2}}), recibo));
    }
    const double gar = estoque("GAR600"), p13 = estoque("P13");
    for (int recibo = 1; recibo <= recibos; ++recibo) {
        QProcess estacoes[2];
        for (QProcess &p : estacoes) {
            p.setProcessEnvironment(ambienteCli(pasta.path()));
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(QStringLiteral(ZELTA_CLI), {"devolucao", "--funcionario", "2", QString::number(recibo)});
        }
        int devolveram = 0;
        for (QProcess &p : estacoes) {
            ASSERT_TRUE(p.waitForFinished(60000));
            const QString saida = QString::fromUtf8(p.readAll());
            if (p.exitCode() == 0)
                ++devolveram;
            else
                EXPECT_TRUE(saida.contains("Todos os vasilhames deste recibo foram utilizados.")) << saida.toStdString();
        }
        // Exactly one process per receipt must succeed, and the other must exit non-zero with the
        // all-used message. Stock then drops once: 6 × 5 = 30 GAR600 and 6 × 2 = 12 P13, with two
        // type 7 movements per receipt.
        EXPECT_EQ(devolveram, 1) << "recibo " << recibo;
    }
    EXPECT_EQ(contar("TABELA_MOV WHERE Tipo = 7"), 2 * recibos);
    EXPECT_EQ(estoque("GAR600"), gar - 5 * recibos);
    EXPECT_EQ(estoque("P13"), p13 - 2 * recibos);
}

// O servidor reinicia com a sessão aberta: a instrução seguinte reconecta
// sozinha; a postagem que perdeu a conexão no meio é desfeita pelo servidor,
// pergunta, e Repetir (com ele de volta) grava uma vez só.
TEST_F(NaPastaDoTeste, ServidorReiniciadoComASessaoAbertaEPostagemNoMeio)
{
    // The restart uses a private server instance, so the shared one used by the other tests stays
    // up.
    ServidorPostgres proprio;  // só este teste o reinicia
    ASSERT_TRUE(proprio.pronto()) << proprio.erro.toStdString();
    ASSERT_TRUE(criarDemo(pasta.path()));
    const jet::EnderecoServidor endereco = proprio.enderecoDeBaseNova();
    app::levarParaServidor(QStringLiteral("Zelta.mdb"), config::conexaoBanco(), endereco);
    app::iniciarPrograma(sessao, 10, 1, 1);
    Camada_BaseDados &camada = sessao.camada();
    ASSERT_TRUE(validarCodigo(camada, "P13").aceito);

    ASSERT_TRUE(proprio.reiniciar());
    EXPECT_TRUE(validarCodigo(camada, "P13").aceito);
    EXPECT_TRUE(mensagens.mostradas.empty());

    const auto estoque = [&] { return camada.CONSULTA_Carregar("SELECT Qt_Estoque FROM TABELA_PRO WHERE Codigo = 'GAL20'", false, true, 270)->Fields(0).toDouble(); };
    const double antes = estoque();
    bool reiniciou = false;
    ContextoMovimentacao ctx{camada, sessao.bancoLocal, 2, 1, {}, [&](int linha) {
                                 if (linha == 1 && !reiniciou) {
                                     reiniciou = true;
                                     ASSERT_TRUE(proprio.reiniciar());
                                 }
                             }};
    mensagens.respostas = {msg::vbRetry};
    ListaItens itens;
    itens.incluir("GAL20", "", 2);
    itens.incluir("P13", "", 1);
    qint32 recibo = 0;
    ASSERT_TRUE(GravarEntrada(ctx, itens, recibo));
    EXPECT_TRUE(reiniciou);
    ASSERT_EQ(mensagens.mostradas.size(), 1u);
    EXPECT_EQ(ultimaMensagem(), "A movimentação não pode ser efetuada pois a conexão com o servidor de dados foi perdida! "
                                "Verifique o servidor e pressione Repetir.");
    EXPECT_EQ(mensagens.mostradas.back().estilo, msg::vbRetryCancel + msg::vbExclamation);
    // Receipt 1 and exactly two rows in each table show the retry wrote the posting once, not on
    // top of a partial first attempt.
    EXPECT_EQ(recibo, 1);
    EXPECT_EQ(camada.CONSULTA_Carregar("SELECT COUNT(*) FROM TABELA_MOV", false, true, 270)->Fields(0).toInt(), 2);
    EXPECT_EQ(camada.CONSULTA_Carregar("SELECT COUNT(*) FROM Tabela_Vasilhames", false, true, 270)->Fields(0).toInt(), 2);
    EXPECT_EQ(estoque(), antes + 2);
}
