/*
 * Exercises Camada_BaseDados against real Jet files created in a temporary folder. Opening a file
 * reads TABELA_CONFIG or falls back to defaults, and a SQL Server front end is worked on through a
 * local copy. Commands run either directly or through the EDITAR queue, which is filled field by
 * field and normally emptied by each EDITAR_Executar call. Boxes raised by the layer are recorded
 * in mensagens, with scripted answers taken from respostas, so tests assert on their text, title
 * and style; fatal paths throw ProgramaEncerrado. Erro_Tratar answers and the password-stripping
 * error log are covered last.
 */
#include "Auxiliar.h"

#include "data/Camada_BaseDados.h"
#include "data/TratamentoErro.h"
#include "sessao/Sessao.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using jet::Database;

namespace {
// Connect-string password suffix shared by every database this file creates and opens.
const QString kSenha = QStringLiteral(";pwd=segredo");

// A null versao is written as SQL NULL. Any other value is put between apostrophes.
void criarConfig(Database &db, const QVariant &versao, int un = 1)
{
    db.Execute("CREATE TABLE TABELA_CONFIG (MINHA_UN LONG, Versao TEXT(10))");
    QString v = versao.isNull() ? QStringLiteral("NULL") : "'" + versao.toString() + "'";
    db.Execute(QStringLiteral("INSERT INTO TABELA_CONFIG VALUES (%1, %2)").arg(un).arg(v));
}
}  // namespace

class CamadaDados : public ComMensagens {
protected:
    Camada_BaseDados camada;
    // comCopia becomes copiarSQLParaTemp and trata becomes rotinaTrataErro.
    void definir(const QString &arquivo, bool comCopia = false, bool trata = true)
    {
        QString local = caminho(arquivo), senha = kSenha;
        camada.BASE_Definir(local, senha, {.rotinaTrataErro = trata, .copiarSQLParaTemp = comCopia});
    }
};

TEST_F(CamadaDados, VersaoEUnidadeDoArquivoDoAccess)
{
    struct {
        QVariant versao;
        const char *esperado;
    } casos[] = {{"9.50", "9"}, {"10.01", "10"}, {QVariant(), ""}, {"10 ", "10"}};
    int i = 0;
    for (const auto &c : casos) {
        // A separate file per case, so each definir reads a freshly written configuration row.
        const QString nome = QStringLiteral("v%1.mdb").arg(i++);
        Database db = novoBanco(nome);
        criarConfig(db, c.versao, 7);
        definir(nome);
        EXPECT_EQ(camada.VersaoBase, QString::fromLatin1(c.esperado));
        EXPECT_EQ(camada.MinhaUN, 7);
        EXPECT_EQ(camada.TipoBancoDados, TipoBanco::Access);
        EXPECT_TRUE(camada.SQL_Servidor.isEmpty());
        // For an Access file these fields do not depend on the configuration row.
        EXPECT_EQ(camada.MinhaMaquina, "99");
    }
    // Sem TABELA_CONFIG, ou sem a coluna MINHA_UN: valores de partida.
    Database sem = novoBanco("sem.mdb");
    // With no TABELA_CONFIG at all, the unit stays 1 and the version stays empty.
    definir("sem.mdb");
    EXPECT_EQ(camada.MinhaUN, 1);
    EXPECT_EQ(camada.VersaoBase, "");
    Database semColuna = novoBanco("semcoluna.mdb");
    semColuna.Execute("CREATE TABLE TABELA_CONFIG (Versao TEXT(10))");
    semColuna.Execute("INSERT INTO TABELA_CONFIG VALUES ('10.01')");
    // Without MINHA_UN the version is not read either, even though the row holds 10.01.
    definir("semcoluna.mdb");
    EXPECT_EQ(camada.VersaoBase, "");
}

TEST_F(CamadaDados, ChavesDaConexaoDoVinculo)
{
    camada.TipoBancoDados = TipoBanco::SqlServer;
    const QString c = "ODBC;DRIVER=SQL Server;PWD=s3nh@;UID=sa;DATABASE=Loja;SERVER=srv\\inst";
    // Each key is looked up with its equals sign, and the value ends at the next semicolon or at
    // the end of the string.
    EXPECT_EQ(camada.Outros_ValorParametroConexao(c, "SERVER="), "srv\\inst");
    EXPECT_EQ(camada.Outros_ValorParametroConexao(c, "UID="), "sa");
    EXPECT_EQ(camada.Outros_ValorParametroConexao(c, "PWD="), "s3nh@");
    EXPECT_EQ(camada.Outros_ValorParametroConexao(c, "DATABASE="), "Loja");
    // Key matching is case-sensitive here: lowercase server= is not found and gives an empty
    // string.
    EXPECT_EQ(camada.Outros_ValorParametroConexao("ODBC;server=x", "SERVER="), "");
    // Only the name after the last slash is kept; a bare name comes back unchanged.
    EXPECT_EQ(Camada_BaseDados::Outros_Arquivos_RetornaBanco("/a/b/Zelta.mdb"), "Zelta.mdb");
    EXPECT_EQ(Camada_BaseDados::Outros_Arquivos_RetornaBanco("Zelta.mdb"), "Zelta.mdb");
}

TEST_F(CamadaDados, FrontEndDoSqlServerTrabalhaNumaCopiaLocal)
{
    // Redirecting the cache base puts the local copy inside the temporary folder, at the copia
    // path below.
    qputenv("XDG_CACHE_HOME", caminho("cache").toUtf8());
    const QString conexao = "ODBC;DRIVER=SQL Server;SERVER=srv;UID=sa;PWD=x;DATABASE=Loja";
    {
        Database fe = novoBanco("Front.mdb");
        // The front end holds only a linked TABELA_CONFIG. The layer reads that link's connect
        // string to detect SQL Server and to take SERVER and DATABASE from it.
        fe.CreateTableDefLink("TABELA_CONFIG", conexao, "TABELA_CONFIG");
    }
    const QString copia = caminho("cache/zelta-vasilhames/Front.mdb");
    definir("Front.mdb", true);
    EXPECT_EQ(camada.TipoBancoDados, TipoBanco::SqlServer);
    EXPECT_EQ(camada.SQL_Servidor, "srv");
    EXPECT_EQ(camada.SQL_Base, "Loja");
    EXPECT_EQ(camada.BancoDados_Local, copia);
    EXPECT_EQ(camada.vBancoOriginal_Conexao, conexao);
    EXPECT_TRUE(QFile::exists(copia));

    // Segunda execução: cópia velha sem trava é apagada e copiada de novo.
    camada.BancoDados.Close();
    camada.BancoDados = Database();
    {
        Database velho = jet::Workspace::padrao().OpenDatabase(copia, false, false, kSenha);
        // Marca tags the stale copy; its absence after definir shows the copy was deleted and
        // copied again.
        velho.Execute("CREATE TABLE Marca (X LONG)");
    }
    definir("Front.mdb", true);
    EXPECT_FALSE(camada.Existe_Tabela("Marca"));

    // Com trava de outra instância, a cópia não é apagada nem sobrescrita.
    {
        Database outra = jet::Workspace::padrao().OpenDatabase(copia, false, false, kSenha);
        outra.Execute("CREATE TABLE Marca (X LONG)");
    }
    // An empty lock file, named after the copy in uppercase with the LDB extension, is enough to
    // count as another instance.
    QFile trava(caminho("cache/zelta-vasilhames/FRONT.LDB"));
    ASSERT_TRUE(trava.open(QIODevice::WriteOnly));
    trava.close();
    camada.BancoDados = Database();
    definir("Front.mdb", true);
    EXPECT_TRUE(camada.Existe_Tabela("Marca"));

    // As consultas de passagem vão para a cópia com o texto que seria enviado.
    // Sem servidor nesta versão: a falha de conexão encerra, como manda o SQL Server.
    EXPECT_THROW(camada.CONSULTA_Carregar("tabela_pro", false, false, 270), ProgramaEncerrado);
    auto q = camada.BancoDados.queryDef("zelta-vasilhamesConsultaPadrao");
    ASSERT_TRUE(q);
    EXPECT_EQ(q->SQL(), " SET LANGUAGE 'English' \r\nSET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED\r\nSELECT * FROM tabela_pro");
    EXPECT_EQ(q->Connect(), conexao);
    EXPECT_EQ(q->ODBCTimeout(), 270);
    ASSERT_FALSE(mensagens.mostradas.empty());
    EXPECT_TRUE(ultimaMensagem().startsWith("Ocorreu o erro 3151 na base de dados (SQL Server)."));
    EXPECT_EQ(mensagens.mostradas.back().titulo, "A T E N Ç Ã O");
    // Removed so later tests use the default cache location.
    qunsetenv("XDG_CACHE_HOME");
}

TEST_F(CamadaDados, FalhasDaAberturaEncerramOPrograma)
{
    Database db = novoBanco();
    db.Close();
    QString local = caminho("Zelta.mdb"), errada = QStringLiteral(";pwd=outra");
    // A wrong password is reported as a version mismatch in a critical box, and the program ends.
    EXPECT_THROW(camada.BASE_Definir(local, errada, false, true, false, false, false, false), ProgramaEncerrado);
    EXPECT_EQ(ultimaMensagem(), "A base de dados do Zelta não se encontra na versão 9! Erro na linha: 310");
    EXPECT_EQ(mensagens.mostradas.back().estilo, msg::vbCritical);

    QString falta = QStringLiteral("Zelta.mdb"), senha = kSenha;
    // The working directory moves to an empty folder, so the relative file name resolves nowhere
    // and opening fails with 3024.
    QDir::setCurrent(caminho("."));
    QDir().mkpath(caminho("vazia"));
    QDir::setCurrent(caminho("vazia"));
    EXPECT_THROW(camada.BASE_Definir(falta, senha, false, true, false, false, false, false), ProgramaEncerrado);
    // The message chains the Jet description, the install hint, the line marker, the file name and
    // the routine name, with blocks separated by CRLF pairs.
    EXPECT_EQ(ultimaMensagem(),
              "Ocorreu o erro 3024 na base de dados (Access). " + jet::descricaoPadrao(3024, "Zelta.mdb")
                  + "\r\n\r\nO programa não encontrou a base de dados. Para instalá-la use o CD original do Zelta. "
                    "Erro na linha: 310\r\n(Base de dados = Zelta.mdb)\r\n\r\n(Camada_BaseDados.BASE_Definir)");
}

TEST_F(CamadaDados, ComandosConsultasEEditor)
{
    Database db = novoBanco();
    db.Execute("CREATE TABLE T (Codigo LONG, Descricao TEXT(30), Preco DOUBLE, Ativo YESNO, Dia DATE, "
               "CONSTRAINT PK PRIMARY KEY (Codigo))");
    db.Execute("CREATE TABLE TABELA_NF (Numero LONG, Vasilhames LONG)");
    db.Execute("INSERT INTO TABELA_NF VALUES (0, 0)");
    definir("Zelta.mdb");

    // In these calls the third argument follows the column kind: 1 LONG, 0 text, 2 DOUBLE, 5
    // YESNO, 3 DATE. Values are given as display text with a decimal comma and day/month/year
    // dates.
    camada.EDITAR_CampoValor("Codigo", 5, 1);
    camada.EDITAR_CampoValor("Descricao", "Caixa d'agua", 0);
    camada.EDITAR_CampoValor("Preco", "12,5", 2);
    camada.EDITAR_CampoValor("Ativo", true, 5);
    camada.EDITAR_CampoValor("Dia", "31/01/2024", 3);
    // A successful insert sets RegistrosAfetados and empties the queue.
    camada.EDITAR_Executar_INSERT("T", true);
    EXPECT_EQ(camada.RegistrosAfetados, 1);
    EXPECT_TRUE(camada.EditarCampoValor.empty());
    auto rs = camada.CONSULTA_Carregar("SELECT * FROM T", false, true, 270);
    ASSERT_TRUE(rs);
    // The apostrophe comes back intact, so text values are quoted before the INSERT is built.
    EXPECT_EQ(rs->Fields("Descricao").toString(), "Caixa d'agua");
    EXPECT_EQ(rs->Fields("Preco").toDouble(), 12.5);
    EXPECT_EQ(rs->Fields("Dia").toDate(), QDate(2024, 1, 31));

    // INSERT sem linha afetada: 3022 com o texto e o comando.
    QString sql = "INSERT INTO T (Codigo) SELECT Codigo FROM T WHERE Codigo = 99";
    camada.EDITAR_CampoValor("X", 1, 1);
    try {
        camada.COMANDO_Executar(sql, true);
        FAIL();
    } catch (const jet::ErroJet &e) {
        EXPECT_EQ(e.Number(), 3022);
        EXPECT_TRUE(e.Description().endsWith("\r\n\r\nRecordsAffected = 0\r\nComando: " + sql));
    }
    // The queue is emptied even though this command never used the queued field.
    EXPECT_TRUE(camada.EditarCampoValor.empty());

    // Chave duplicada relatada pela camada: caixa, fila vazia, afetados 0.
    camada.EDITAR_CampoValor("Codigo", 5, 1);
    // Inserting Codigo 5 again breaks the primary key. With false, the error is kept in ErroNumero
    // and ErroDescricao and shown in exactly one box.
    camada.EDITAR_Executar_INSERT("T", false);
    EXPECT_EQ(camada.ErroNumero, 3022);
    EXPECT_TRUE(camada.ErroDescricao.endsWith("A movimentação não foi efetuada. Você deve refazer a operação.\r\n"
                                              "(Camada_BaseDados.COMANDO_Executar)"));
    EXPECT_EQ(mensagens.mostradas.size(), 1u);

    // UPDATE sem condição só em TABELA_NF e TABELA_CONFIG.
    camada.EDITAR_CampoValor("Preco", 1, 2);
    // A condition made only of blanks counts as none. On T the update is refused with a box, and
    // the queued field is kept.
    camada.EDITAR_Executar_UPDATE("T", "  ", false);
    EXPECT_EQ(ultimaMensagem(), "Erro catastrófico: UPDATE SEM TABELA!\r\nO comando não foi executado!");
    EXPECT_EQ(mensagens.mostradas.back().titulo, "ATENÇÃO!");
    EXPECT_EQ(camada.EditarCampoValor.size(), 1u);
    camada.EDITAR_Limpar();
    camada.EDITAR_CampoValor("Vasilhames", 7, 1);
    // TABELA_NF may be updated without a condition; its single row gives one affected row.
    camada.EDITAR_Executar_UPDATE("TABELA_NF", "", true, true, 3);
    EXPECT_EQ(camada.RegistrosAfetados, 1);

    // Um erro que volta ao chamador deixa a fila como estava.
    camada.EDITAR_CampoValor("NaoExiste", 1, 1);
    // The failing command throws before the queue is cleared, so the next call brings it to two
    // entries.
    EXPECT_THROW(camada.EDITAR_Executar_UPDATE("T", "Codigo = 5", true), jet::ErroJet);
    camada.EDITAR_CampoValor("NaoExiste", 1, 1);
    EXPECT_EQ(camada.EditarCampoValor.size(), 2u);
}

TEST_F(CamadaDados, RenumeraMovimentoComUnidade)
{
    Database db = novoBanco();
    db.Execute("CREATE TABLE TABELA_MOV (Contador COUNTER, Codigo_Contador LONG, Codigo TEXT(20), Data_Inclusao DATE)");
    db.Execute("CREATE TABLE TABELA_CONFIG (MINHA_UN LONG, Versao TEXT(10))");
    db.Execute("INSERT INTO TABELA_CONFIG VALUES (3, '10.01')");
    definir("Zelta.mdb");
    // A negative CodigoMovTemp marks a provisional number that the insert replaces.
    camada.CodigoMovTemp = "-77";
    camada.EDITAR_CampoValor("Codigo_Contador", camada.CodigoMovTemp, 1);
    camada.EDITAR_CampoValor("Codigo", "ENG600", 0);
    camada.EDITAR_Executar_INSERT("TABELA_MOV", false);
    // With MINHA_UN 3 from the configuration, the provisional -77 becomes 300000001 both here and
    // in the stored row, and Data_Inclusao is filled with today's date.
    EXPECT_EQ(camada.CodigoMovTemp, "300000001");
    auto rs = camada.CONSULTA_Carregar("SELECT * FROM TABELA_MOV", false, true, 270);
    EXPECT_EQ(rs->Fields("Codigo_Contador").toInt(), 300000001);
    EXPECT_EQ(rs->Fields("Data_Inclusao").toDate(), QDate::currentDate());

    // Unidade 25 não cabe: estouro relatado, nada muda.
    camada.MinhaUN = 25;
    camada.CodigoMovTemp = "-78";
    camada.EDITAR_CampoValor("Codigo_Contador", camada.CodigoMovTemp, 1);
    camada.EDITAR_Executar_INSERT("TABELA_MOV", false);
    EXPECT_EQ(camada.CodigoMovTemp, "-78");
    EXPECT_EQ(camada.ErroNumero, 6);
}

TEST_F(CamadaDados, ErroTratarMensagensERespostas)
{
    struct Caso {
        int tipo, numero;
        bool mostrar, link, mov;
        QList<int> roteiro;
        int resposta;
        // caixas counts the boxes shown. resposta is the expected return: 4 in the cases scripted
        // with vbRetry, 2 with vbCancel.
        int caixas;
    } casos[] = {
        {0, 3260, false, false, true, {msg::vbRetry}, 4, 1},
        {0, 3260, false, false, true, {msg::vbCancel}, 2, 1},
        {0, 3197, true, false, true, {msg::vbRetry}, 4, 1},
        {0, 3022, true, true, false, {}, 4, 0},
        {0, 3022, true, false, false, {}, 2, 1},
        {0, 2601, false, true, false, {}, 2, 0},
        {1, 2601, true, true, false, {}, 4, 0},
        {1, 1205, true, false, false, {}, 4, 0},
        {0, 1205, false, false, false, {}, 2, 0},
        {0, 3021, false, false, true, {}, 2, 0},
    };
    for (const Caso &c : casos) {
        // Boxes are cleared per case, so caixas counts only this call.
        mensagens.mostradas.clear();
        for (int r : c.roteiro)
            mensagens.respostas.push_back(r);
        // tipo is cast straight to TipoBanco.
        camada.TipoBancoDados = static_cast<TipoBanco>(c.tipo);
        camada.ErroNumero = c.numero;
        camada.ErroDescricao = "D";
        EXPECT_EQ(camada.Erro_Tratar(c.mostrar, "R.x", "", false, c.link, c.mov, " SQL = x"), c.resposta) << c.numero;
        EXPECT_EQ(static_cast<int>(mensagens.mostradas.size()), c.caixas) << c.numero;
    }
    camada.TipoBancoDados = TipoBanco::Access;
    camada.ErroNumero = 3021;
    camada.ErroDescricao = "Não há registro corrente.";
    camada.Erro_Tratar(true, "Camada_BaseDados.CONSULTA_Carregar", "DETALHE", false, false, true, "");
    // The final description joins a prefix with the number and base type, the original text,
    // DETALHE, the redo notice and the routine in parentheses, all separated by CRLF.
    EXPECT_EQ(camada.ErroDescricao,
              "Ocorreu o erro 3021 na base de dados (Access). Não há registro corrente.\r\n\r\nDETALHE\r\n\r\n"
              "A movimentação não foi efetuada. Você deve refazer a operação.\r\n(Camada_BaseDados.CONSULTA_Carregar)");
    camada.ErroNumero = 3260;
    camada.ErroDescricao = "x";
    // In this call the busy-database message names the update and offers retry and cancel with an
    // exclamation icon.
    camada.Erro_Tratar(false, "", "", true, false, false, "");
    EXPECT_EQ(ultimaMensagem(), QString("A movimentação não pode ser efetuada pois a base de dados está ocupada!\r\n\r\n"
                                        "Ocorreu o erro 3260 na ATUALIZAÇÃO da base de dados (Access). x\r\n"));
    EXPECT_EQ(mensagens.mostradas.back().estilo, msg::vbRetryCancel + msg::vbExclamation);

    // SQL Server sem conexão encerra o programa, mesmo sem mostrar erros.
    camada.TipoBancoDados = TipoBanco::SqlServer;
    camada.ErroNumero = 3151;
    camada.ErroDescricao = "sem rede";
    // Error 3151 on SQL Server shows its box and throws even with mostrar false.
    EXPECT_THROW(camada.Erro_Tratar(false, "R.x", "", false, false, true, ""), ProgramaEncerrado);
    EXPECT_EQ(mensagens.mostradas.back().titulo, "A T E N Ç Ã O");
    EXPECT_EQ(ultimaMensagem(), "Ocorreu o erro 3151 na base de dados (SQL Server). sem rede\r\n"
                                "Não foi possível se conectar ao SQL Server.\r\n(R.x)\r\n\r\nO programa será encerrado!");
}

TEST_F(CamadaDados, LogDeErrosSemSenha)
{
    Sessao sessao;
    // Even without a trailing separator, the log lands in LOGs under this folder.
    sessao.ambiente.caminhoSistema = pasta.path();  // sem a barra final
    const mod_TratamentoErro::DestinoLog destino = sessao.destinoLog();
    // The on-screen message keeps the connect text unchanged; only the file written below is
    // stripped.
    mod_TratamentoErro::Sub_MsgErr_GravaLog(destino, textoErro(5, "Chamada inválida ;pwd=vormitex PWD=abc;"),
                                            "frm_Selecionar_Produto_Codigo.Form_Load");
    EXPECT_EQ(ultimaMensagem(), "Ocorreu o erro 5 - Chamada inválida ;pwd=vormitex PWD=abc;!\r\n"
                                "(frm_Selecionar_Produto_Codigo.Form_Load)");
    mod_TratamentoErro::sub_Grava_Log(destino, "Err", "segunda", false, true);
    QFile log(caminho("LOGs/Log_Err.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    // Each entry starts with CRLF and a year/month/day timestamp. A ;pwd= part is removed
    // entirely, and the value after PWD= is dropped. The origin gets the application prefix, and
    // the second call appends its text after a blank line.
    const QRegularExpression re(
        "^\\r\\n\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2} Ocorreu o erro 5 - Chamada inválida  PWD=;! "
        "\\(zelta-vasilhames:frm_Selecionar_Produto_Codigo.Form_Load\\)\\r\\n\\r\\nsegunda\\r\\n$");
    EXPECT_TRUE(re.match(texto).hasMatch()) << texto.toStdString();
}
