/*
 * Black-box tests of the command-line program. cli() runs the binary at ZELTA_CLI and captures its
 * exit code, standard output and standard error. The tests check the text output of demo, sql,
 * entrada, devolucao, impressao and recibo against a demo database inside the fixture folder.
 * Concurrency tests start processes in parallel on the same file and then check the database's
 * counters. Printing tests read the bytes written by --saida or the stderr of a device that could
 * not open.
 */
#include "Auxiliar.h"

#include "data/motor/dao/Transacao.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

namespace {
struct Saida {
    int codigo;
    QString out, err;
};

// pastaConfig: onde fica a pasta config/ (a de todos os testes quando vazia).
Saida cli(const QStringList &args, const QString &pastaConfig = {})
{
    QProcess p;
    // A static folder shared by every cli() call in this process, so settings saved by impressao
    // in one test stay in place for later tests unless a caller passes its own folder.
    static QTemporaryDir configuracao;
    p.setProcessEnvironment(ambienteCli(pastaConfig.isEmpty() ? configuracao.path() : pastaConfig));
    p.start(QStringLiteral(ZELTA_CLI), args);
    // The wait result is not checked; the code and both streams are read either way.
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}
}  // namespace

class ZeltaCli : public ComPasta {
protected:
    // The database sits in the demo subfolder, which the demo command or criarDemo creates.
    QString banco() const { return caminho("demo/Zelta.mdb"); }
    Saida sql(const QString &instrucao) { return cli({"sql", "--banco", banco(), instrucao}); }
};

TEST_F(ZeltaCli, DemoTemOsFatosFixos)
{
    // The first demo must succeed; a second one on the same folder exits with 1 and "já existe",
    // leaving the database untouched.
    ASSERT_EQ(cli({"demo", caminho("demo")}).codigo, 0);
    // Não sobrescreve.
    const Saida de_novo = cli({"demo", caminho("demo")});
    EXPECT_EQ(de_novo.codigo, 1);
    EXPECT_TRUE(de_novo.err.contains("já existe"));

    // Yes/no fields print as -1 for true and 0 for false, and columns are separated by tabs, with
    // a header line first.
    EXPECT_EQ(sql("SELECT Codigo, Nome, LOJA, GERENTE, Vendedor, OPERADOR, ADMINISTRATIVO FROM TABELA_FUN "
                  "WHERE Codigo <= 3 ORDER BY Codigo").out,
              "Codigo\tNome\tLOJA\tGERENTE\tVendedor\tOPERADOR\tADMINISTRATIVO\n"
              "1\tADMINISTRADOR\t-1\t-1\t-1\t-1\t-1\n"
              "2\tMARIA\t1\t0\t0\t-1\t0\n"
              "3\tJOAO\t2\t0\t-1\t0\t0\n");
    // Cada vasilhame fixo tem produto próprio e é citado por um produto; XCAIXA só é citado.
    const Saida v = sql("SELECT P.Codigo_Vasilhame, COUNT(*) AS N, MAX(IIF(V.Codigo IS NULL, 0, 1)) AS Cadastro "
                        "FROM TABELA_PRO AS P LEFT JOIN TABELA_PRO AS V ON P.Codigo_Vasilhame = V.Codigo "
                        "WHERE P.USA_VASILHAME = TRUE GROUP BY P.Codigo_Vasilhame ORDER BY P.Codigo_Vasilhame");
    // Each fixed code must have a line with any count and Cadastro 1; the leading and trailing
    // newlines stop partial code matches.
    for (const char *c : {"BAR30", "BAR50", "ENG600", "GAL20", "GAR1L", "GAR600", "P13"})
        EXPECT_TRUE(QRegularExpression(QStringLiteral("\\n%1\\t\\d+\\t1\\n").arg(c)).match(v.out).hasMatch()) << c;
    EXPECT_TRUE(v.out.contains("\nXCAIXA\t1\t0\n"));
    EXPECT_EQ(sql("SELECT MINHA_UN, Versao FROM TABELA_CONFIG").out, "MINHA_UN\tVersao\n1\t10.01\n");
    EXPECT_EQ(sql("SELECT COUNT(*) AS N FROM TABELA_PRO WHERE Codigo IN ('ENG600','GAR600','GAR1L','BAR30','BAR50','GAL20','P13')").out,
              "N\n7\n");
}

TEST_F(ZeltaCli, SqlFormataValoresEContaLinhas)
{
    ASSERT_EQ(cli({"demo", caminho("demo")}).codigo, 0);
    // A statement that returns no rows prints only the number of rows it affected, which is 0 for
    // CREATE.
    EXPECT_EQ(sql("CREATE TABLE T (A LONG, B DOUBLE, C DATE, D YESNO, E TEXT(10))").out, "0\n");
    EXPECT_EQ(sql("INSERT INTO T VALUES (1, 1234.5, #01/31/2024 13:05:09#, TRUE, 'a')").out, "1\n");
    EXPECT_EQ(sql("INSERT INTO T VALUES (2, 0.25, CVDate('01/02/2024'), FALSE, NULL)").out, "1\n");
    // Dates print day first, so #01/31/2024 13:05:09# becomes 31/01/2024 13:05:09; a date with no
    // time prints without one, and NULL prints as an empty field.
    EXPECT_EQ(sql("SELECT * FROM T ORDER BY A").out,
              "A\tB\tC\tD\tE\n1\t1234.5\t31/01/2024 13:05:09\t-1\ta\n2\t0.25\t01/02/2024\t0\t\n");
    // A bare table name returns the table's rows: one header and two data lines make three
    // newlines.
    EXPECT_EQ(sql("t").out.count('\n'), 3);
    EXPECT_EQ(sql("UPDATE T SET B = B * 2").out, "2\n");
    // O que devolve linhas é decidido pelo motor, não pela primeira palavra.
    EXPECT_EQ(sql("SELECT A INTO Copia FROM T").out, "2\n");
    // B has been doubled, so 1234.5 became 2469 and 0.25 became 0.5. The pivot gives columns E, 1
    // and 2, and the row with a NULL E holds only 0.5, under A=2.
    EXPECT_EQ(sql("TRANSFORM Sum(B) SELECT E FROM T GROUP BY E PIVOT A").out, "E\t1\t2\n\t\t0.5\na\t2469\t\n");

    const Saida erro = sql("SELECT * FROM NaoExiste");
    EXPECT_EQ(erro.codigo, 1);
    EXPECT_TRUE(erro.err.startsWith("Ocorreu o erro 3078 - ")) << erro.err.toStdString();
    // A wrong password on the command line ends with code 1 and error 3031.
    const Saida senha = cli({"sql", "--banco", banco(), "--senha", "errada", "SELECT 1"});
    EXPECT_EQ(senha.codigo, 1);
    EXPECT_TRUE(senha.err.startsWith("Ocorreu o erro 3031 - "));
    EXPECT_EQ(cli({"sql", "--banco", caminho("nada.mdb"), "SELECT 1"}).codigo, 1);

    // A senha fora da linha de comando (que o ps mostra): variável de ambiente ou entrada padrão.
    for (const auto &[variavel, entrada, codigo] : {std::tuple{"errada", "", 1}, {"vormitex", "", 0}, {"", "errada\n", 1},
                                                     {"errada", "vormitex\n", 0}}) {
        QProcess p;
        QProcessEnvironment ambiente = ambienteCli(caminho("config-senha"));
        ambiente.insert("ZELTA_SENHA", variavel);
        p.setProcessEnvironment(ambiente);
        const QStringList senhaNaEntrada = *entrada ? QStringList{"--senha", "-"} : QStringList{};
        p.start(QStringLiteral(ZELTA_CLI), QStringList{"sql", "--banco", banco()} + senhaNaEntrada + QStringList{"SELECT 1"});
        // Standard input is closed after writing, so a read of the password sees end of input even
        // when nothing was sent.
        p.write(entrada);
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), codigo) << variavel << "|" << entrada;
        if (codigo == 1) {
            EXPECT_TRUE(p.readAllStandardError().startsWith("Ocorreu o erro 3031 - ")) << variavel << "|" << entrada;
        }
    }
}

TEST_F(ZeltaCli, OutroProcessoEsperaATransacaoTerminar)
{
    ASSERT_EQ(cli({"demo", caminho("demo")}).codigo, 0);
    // The same file is opened in this process and the increment stays uncommitted inside the
    // transaction.
    jet::Database db = jet::Workspace::padrao().OpenDatabase(banco(), false, false, ";pwd=vormitex");
    jet::Transacao transacao;
    db.Execute("UPDATE TABELA_NF SET Numero = Numero + 1");
    // Leitura continua possível; escrita fica ocupada.
    EXPECT_EQ(sql("SELECT Numero FROM TABELA_NF").out, "Numero\n1520\n");
    const Saida ocupado = sql("UPDATE TABELA_NF SET Orcamento = 1");
    EXPECT_EQ(ocupado.codigo, 1);
    EXPECT_TRUE(ocupado.err.startsWith("Ocorreu o erro 3260 - ")) << ocupado.err.toStdString();
    transacao.confirmar();
    EXPECT_EQ(sql("UPDATE TABELA_NF SET Orcamento = 1").out, "1\n");
    EXPECT_EQ(sql("SELECT Numero, Orcamento FROM TABELA_NF").out, "Numero\tOrcamento\n1521\t1\n");
}

TEST_F(ZeltaCli, EntradaEDevolucaoPelaLinhaDeComando)
{
    ASSERT_TRUE(criarDemo(caminho("demo")));
    // Codes are matched regardless of case and merged into one line: gal20=2 and GAL20=1 give a
    // single row with 3, kept under the first spelling. The output "1" is the receipt number.
    const Saida entrada = cli({"entrada", "--banco", banco(), "--funcionario", "2", "ENG600=3", "gal20=2", "GAL20=1"});
    EXPECT_EQ(entrada.codigo, 0) << entrada.err.toStdString();
    EXPECT_EQ(entrada.out, "1\n");
    EXPECT_EQ(sql("SELECT Codigo_Vasilhame, Quantidade FROM Tabela_Vasilhames ORDER BY Codigo_Vasilhame").out,
              "Codigo_Vasilhame\tQuantidade\nENG600\t3\ngal20\t3\n");
    struct {
        QStringList args;
        const char *erro;
    } recusas[] = {
        {{"XCAIXA=1"}, "não está cadastrado como produto"},
        {{"0001=1"}, "não pertence a um vasilhame"},
        {{"ENG600=0"}, "Linha inválida"},
        {{"ENG600"}, "Linha inválida"},
    };
    // Each refused line exits with 1 and names the reason: an unknown product, a product that is
    // not a vasilhame, a zero quantity, or a missing quantity.
    for (const auto &r : recusas) {
        const Saida s = cli(QStringList{"entrada", "--banco", banco(), "--funcionario", "2"} + r.args);
        EXPECT_EQ(s.codigo, 1);
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(r.erro))) << s.err.toStdString();
    }
    // JOAO é da unidade 2 e LUCIANA não tem função: não movimentam aqui.
    for (const char *f : {"3", "8", "999"})
        EXPECT_EQ(cli({"entrada", "--banco", banco(), "--funcionario", f, "P13=1"}).codigo, 1) << f;
    // Still two rows: none of the refused commands wrote anything.
    EXPECT_EQ(sql("SELECT COUNT(*) AS N FROM Tabela_Vasilhames").out, "N\n2\n");

    const Saida devolucao = cli({"devolucao", "--banco", banco(), "--funcionario", "2", "1"});
    // Returning receipt 1, which has two lines, prints 2; in the printing test below, a one-line
    // receipt prints 1.
    EXPECT_EQ(devolucao.out, "2\n");
    // A second return of the same receipt is refused, since all its vasilhames have already been
    // used.
    const Saida deNovo = cli({"devolucao", "--banco", banco(), "--funcionario", "2", "1"});
    EXPECT_EQ(deNovo.codigo, 1);
    EXPECT_TRUE(deNovo.err.contains(QStringLiteral("Todos os vasilhames deste recibo foram utilizados.")));
    EXPECT_TRUE(cli({"devolucao", "--banco", banco(), "--funcionario", "2", "77"}).err.contains(QStringLiteral("Recibo não encontrado!")));
    // Two rows for each of the two movement types: the two lines of receipt 1, once for the entry
    // and once for the return.
    EXPECT_EQ(sql("SELECT Tipo, COUNT(*) AS N FROM TABELA_MOV GROUP BY Tipo ORDER BY Tipo").out, "Tipo\tN\n7\t2\n8\t2\n");
}

TEST_F(ZeltaCli, DoisProcessosGravandoAoMesmoTempoNaoRepetemNemPulamNumeros)
{
    ASSERT_TRUE(criarDemo(caminho("demo")));
    const double antes = sql("SELECT Qt_Estoque FROM TABELA_PRO WHERE Codigo = 'GAR600'").out.section('\n', 1, 1).toDouble();
    // Each bash loop runs entrada 50 times, appending each printed receipt number, or FALHOU when
    // the command fails, to its own file.
    const QString laco = QStringLiteral("for i in $(seq 50); do \"%1\" entrada --banco \"%2\" --funcionario %3 GAR600=1 P13=2 "
                                        ">> \"%4\" || echo FALHOU >> \"%4\"; done");
    QProcess a, b;
    a.setProcessEnvironment(ambienteCli(pasta.path()));
    b.setProcessEnvironment(ambienteCli(pasta.path()));
    // Employees 2 and 1 write at the same time through two separate processes.
    a.start("bash", {"-c", laco.arg(ZELTA_CLI, banco(), "2", caminho("a.txt"))});
    b.start("bash", {"-c", laco.arg(ZELTA_CLI, banco(), "1", caminho("b.txt"))});
    ASSERT_TRUE(a.waitForFinished(300000));
    ASSERT_TRUE(b.waitForFinished(300000));
    QStringList numeros;
    for (const char *f : {"a.txt", "b.txt"}) {
        QFile arquivo(caminho(f));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        numeros += QString::fromUtf8(arquivo.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    EXPECT_FALSE(numeros.contains("FALHOU"));
    std::vector<int> n;
    for (const QString &s : numeros)
        n.push_back(s.toInt());
    std::sort(n.begin(), n.end());
    ASSERT_EQ(n.size(), 100u);
    // The 100 sorted numbers must be exactly 1 to 100, so there are no repeats and no gaps.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(n[i], i + 1);
    // Each receipt writes two rows, GAR600 and P13, so 100 receipts make 200 rows. The NF counter
    // ends at 100, GAR600 stock rises by one per receipt, and there are 200 distinct movement
    // counters.
    EXPECT_EQ(sql("SELECT COUNT(*) AS N FROM Tabela_Vasilhames").out, "N\n200\n");
    EXPECT_EQ(sql("SELECT COUNT(*) AS R FROM (SELECT DISTINCT Codigo FROM Tabela_Vasilhames)").out, "R\n100\n");
    EXPECT_EQ(sql("SELECT Vasilhames FROM TABELA_NF").out, "Vasilhames\n100\n");
    EXPECT_EQ(sql("SELECT Qt_Estoque FROM TABELA_PRO WHERE Codigo = 'GAR600'").out.section('\n', 1, 1).toDouble(), antes + 100);
    EXPECT_EQ(sql("SELECT COUNT(*) AS N FROM (SELECT DISTINCT Codigo_Contador FROM TABELA_MOV)").out, "N\n200\n");
}

TEST_F(ZeltaCli, ReciboEConfiguracaoDaImpressao)
{
    ASSERT_TRUE(criarDemo(caminho("demo")));
    // With no arguments, impressao prints the current settings as key=value lines, here the
    // defaults.
    EXPECT_TRUE(cli({"impressao"}).out.contains("VasilhamesDevolucao=1\n2Vias=1\nLinhas=10\n"));
    EXPECT_EQ(cli({"impressao", "Tamanho=40", "VasilhamesEntrada=1", "StringGuilhotina=27;105"}).codigo, 0);
    // One bad value rejects the whole command, and the message names the key at fault.
    const Saida invalido = cli({"impressao", "Tamanho=40", "CabCNPJ=2"});
    EXPECT_EQ(invalido.codigo, 1);
    EXPECT_TRUE(invalido.err.contains("CabCNPJ"));
    EXPECT_EQ(cli({"impressao", "Nada=1"}).codigo, 1);
    EXPECT_TRUE(cli({"impressao"}).out.contains("Tamanho=40\n"));

    // --saida writes the printed bytes to a file; recibo reprints receipt 1, and the two files
    // must match byte for byte.
    ASSERT_EQ(cli({"entrada", "--banco", banco(), "--funcionario", "2", "--saida", caminho("e.bin"), "P13=4"}).out, "1\n");
    ASSERT_EQ(cli({"recibo", "--banco", banco(), "--saida", caminho("r.bin"), "1"}).codigo, 0);
    QFile e(caminho("e.bin")), r(caminho("r.bin"));
    ASSERT_TRUE(e.open(QIODevice::ReadOnly) && r.open(QIODevice::ReadOnly));
    const QByteArray bytesEntrada = e.readAll();
    EXPECT_EQ(r.readAll(), bytesEntrada);
    EXPECT_TRUE(bytesEntrada.contains("P13           BOTIJAO DE GAS P13 VAZ   4\r\n"));
    EXPECT_TRUE(bytesEntrada.endsWith("\x1bi\r\n"));
    EXPECT_EQ(cli({"recibo", "--banco", banco(), "--saida", caminho("x.bin"), "99"}).codigo, 1);
    // Sem impressora configurada e sem --saida, nada é impresso e nada falha.
    EXPECT_EQ(cli({"recibo", "--banco", banco(), "1"}).codigo, 0);
}

TEST_F(ZeltaCli, SenhaDoBancoVemDoZeltaConf)
{
    // O arquivo que o README indica; o zelta.ini ao lado é o INI da suíte.
    ASSERT_TRUE(QDir().mkpath(caminho("config/Zelta")));
    // The two files hold different passwords. A read without --senha succeeds, and giving
    // zelta.ini's password fails with 3031, which shows the password comes from zelta.conf.
    for (auto [arquivo, senha] : {std::pair{"config/Zelta/zelta.conf", "outra"}, {"config/Zelta/zelta.ini", "vormitex"}}) {
        QFile f(caminho(arquivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[BancoDados]\nSenha=") + senha + "\n");
    }
    ASSERT_TRUE(criarDemo(pasta.path()));
    const QString mdb = caminho("Zelta.mdb");
    // Passing this test's folder makes the program read the files written above instead of the
    // shared folder.
    const Saida lida = cli({"sql", "--banco", mdb, "SELECT COUNT(*) AS N FROM TABELA_FUN"}, pasta.path());
    EXPECT_EQ(lida.codigo, 0) << lida.err.toStdString();
    EXPECT_EQ(lida.out, "N\n12\n");
    const Saida padrao = cli({"sql", "--banco", mdb, "--senha", "vormitex", "SELECT 1"}, pasta.path());
    EXPECT_TRUE(padrao.err.startsWith("Ocorreu o erro 3031 - ")) << padrao.err.toStdString();
}

TEST_F(ZeltaCli, DemoMortoNoMeioNaoDeixaBancoNemAtrapalhaOProximo)
{
    QProcess demo;
    demo.setProcessEnvironment(ambienteCli(pasta.path()));
    // --grande 100000 makes the build long enough to kill it partway. The loop waits up to 60 s,
    // 6000 times 10 ms, for the journal of Zelta-criando.mdb to reach 4 MiB.
    demo.start(QStringLiteral(ZELTA_CLI), {"demo", "--grande", "100000", caminho("demo")});
    ASSERT_TRUE(demo.waitForStarted());
    // Mata o processo quando o banco em construção já tem dados no diário.
    const QString diario = caminho("demo/Zelta-criando.mdb-wal");
    for (int i = 0; i < 6000 && demo.state() == QProcess::Running && QFileInfo(diario).size() < 4 * 1024 * 1024; ++i)
        QThread::msleep(10);
    ASSERT_EQ(demo.state(), QProcess::Running) << "o demo terminou antes de ser morto";
    ASSERT_GE(QFileInfo(diario).size(), 4 * 1024 * 1024);
    demo.kill();
    demo.waitForFinished();
    // The build happens under a temporary name, so killing it leaves no Zelta.mdb; the next demo
    // must clear what is left, leaving Zelta.mdb as the only file.
    EXPECT_FALSE(QFileInfo::exists(banco()));

    const Saida deNovo = cli({"demo", caminho("demo")});
    EXPECT_EQ(deNovo.codigo, 0) << deNovo.err.toStdString();
    EXPECT_EQ(QDir(caminho("demo")).entryList(QDir::Files), QStringList{"Zelta.mdb"});
    EXPECT_EQ(sql("SELECT COUNT(*) AS N FROM TABELA_FUN").out, "N\n12\n");
}

TEST_F(ZeltaCli, BenchmarkComBancoEstragadoRelataOErro)
{
    // O que um demo morto deixava: 4 KB que não são um banco.
    ASSERT_TRUE(QDir().mkpath(caminho("estragado")));
    QFile f(caminho("estragado/Zelta.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x', which are not a database.
    f.write(QByteArray(4096, 'x'));
    f.close();
    for (const char *programa : {ZELTA_BENCH_MOTOR, ZELTA_BENCH_MOVIMENTACAO}) {
        QProcess p;
        // Each benchmark gets the broken folder twice and must exit normally with code 1 and a
        // message on standard error, not crash.
        p.start(QString::fromUtf8(programa), {caminho("estragado"), caminho("estragado")});
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << programa;
        EXPECT_EQ(p.exitCode(), 1) << programa;
        EXPECT_FALSE(p.readAllStandardError().isEmpty()) << programa;
    }
}

TEST_F(ZeltaCli, ReciboQueNaoSaiTemMotivoECodigoUm)
{
    ASSERT_TRUE(criarDemo(caminho("demo")));
    const QString falta = QStringLiteral("O recibo %1 não foi impresso: o dispositivo /dev/zelta-nenhum não abriu (não existe).");
    // This setting is saved in the folder shared by this process, and is reset at the end of the
    // test.
    ASSERT_EQ(cli({"impressao", "Impressora=/dev/zelta-nenhum"}).codigo, 0);
    // A entrada fica gravada e mostra o número; o recibo perdido dá o motivo e o código 1.
    const Saida entrada = cli({"entrada", "--banco", banco(), "--funcionario", "2", "P13=1"});
    // The entry is saved and its number printed, but the lost receipt makes the exit code 1, with
    // the reason on standard error.
    EXPECT_EQ(entrada.codigo, 1);
    EXPECT_EQ(entrada.out, "1\n");
    EXPECT_EQ(entrada.err.trimmed(), falta.arg(1));
    EXPECT_EQ(sql("SELECT COUNT(*) AS N FROM Tabela_Vasilhames").out, "N\n1\n");
    const Saida devolucao = cli({"devolucao", "--banco", banco(), "--funcionario", "2", "1"});
    EXPECT_EQ(devolucao.codigo, 1);
    EXPECT_EQ(devolucao.out, "1\n");
    // After the return, the receipt's single line has a quantity of 0.
    EXPECT_EQ(sql("SELECT Quantidade FROM Tabela_Vasilhames").out, "Quantidade\n0\n");  // devolvido
    // Puts the printer setting back, so later tests that share the configuration folder print
    // nothing.
    ASSERT_EQ(cli({"impressao", "Impressora=Nenhuma Impressora"}).codigo, 0);
    // --impressora picks the device for this call only, whatever the saved setting says.
    const Saida recibo = cli({"recibo", "--banco", banco(), "--impressora", "/dev/zelta-nenhum", "1"});
    EXPECT_EQ(recibo.codigo, 1);
    EXPECT_EQ(recibo.err.trimmed(), falta.arg(1));
}

TEST_F(ZeltaCli, StringsDeBytesConferidasAntesDeGravar)
{
    for (auto [chave, valor, campo] : {std::tuple{"StringGuilhotina", "27;300", "String Guilhotina"},
                                       {"StringBarras", "27;;98", "String Código de Barras"},
                                       {"StringBarras", " ", "String Código de Barras"}}) {
        const Saida s = cli({"impressao", QStringLiteral("%1=%2").arg(chave, valor)});
        EXPECT_EQ(s.codigo, 1) << chave << valor;
        // Each bad value exits with 1, and the message quotes the field's display name followed by
        // "inválida".
        EXPECT_TRUE(s.err.contains(QStringLiteral("\"%1\" inválida").arg(QString::fromUtf8(campo)))) << s.err.toStdString();
    }
    // Commas are accepted as separators too, and an empty value clears the string.
    EXPECT_EQ(cli({"impressao", "StringGuilhotina=29,86,0", "StringBarras="}).codigo, 0);
}

// A versão se lê sem banco e sem tela, nos dois programas.
TEST_F(ZeltaCli, VersaoDoSistemaEDaCompilacao)
{
    // --version works with no database and no window; the graphical program in the same folder
    // must print exactly the same text.
    const Saida s = cli({"--version"});
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(s.out.startsWith(QStringLiteral("Zelta Vasilhames 10.01.001 (compilação "))) << s.out.toStdString();
    QProcess janela;
    janela.start(QFileInfo(QStringLiteral(ZELTA_CLI)).dir().filePath(QStringLiteral("zelta-vasilhames")), {"--version"});
    ASSERT_TRUE(janela.waitForFinished(30000));
    EXPECT_EQ(janela.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(janela.readAllStandardOutput()), s.out);
}
