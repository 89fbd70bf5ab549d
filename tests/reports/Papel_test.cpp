// O relatório no papel: um cupsd particular com uma fila crua cujo
// dispositivo é um socket em 127.0.0.1. Um trabalho por documento, o PDF do
// trabalho lido de volta, a orientação escolhida e a recusa da fila.
#include "Auxiliar.h"
#include "Escuta.h"
#include "LeituraPdf.h"
#include "Linhas.h"
#include "ServidorCups.h"

#include <QFile>
#include <QProcess>

namespace {

class Papel : public ComProgramaDemo {
protected:
    void SetUp() override
    {
        ComProgramaDemo::SetUp();
        // The quantities run 1 to 80, so the received total the test expects is 80·81/2 = 3240.
        gravarLinhas(sessao.camada().BancoDados, 80);
        // The session's databases are closed after seeding and before any zelta-cli run opens that
        // folder.
        sessao.fecharBancos();
    }
    QProcessEnvironment cups(const ServidorCups &servidor) const
    {
        QProcessEnvironment e;
        // libcups reads CUPS_SERVER, so zelta-cli talks to this private cupsd socket.
        e.insert("CUPS_SERVER", servidor.socket());
        return e;
    }
    QString guardar(const QByteArray &bytes, const QString &nome) const
    {
        QFile f(caminho(nome));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }
};

}  // namespace

TEST_F(Papel, UmTrabalhoPorDocumentoNaOrientacaoEscolhida)
{
    struct Caso {
        QStringList args;
        const char *folha;
    };
    // The default is portrait A4, 595 x 842 points, and --paisagem swaps the two sizes.
    const Caso casos[] = {{{}, "595 x 842"}, {{"--paisagem"}, "842 x 595"}};
    for (const Caso &c : casos) {
        // Each case gets a new listener and cupsd, so the received bytes hold only that case's
        // job.
        Escuta escuta;
        ServidorCups servidor("laser", escuta.porta());
        ASSERT_TRUE(servidor.pronto()) << servidor.erro.toStdString();
        const Saida s = consultaCli(pasta.path(), QStringList{"--impressora", "laser"} + c.args, cups(servidor));
        ASSERT_EQ(s.codigo, 0) << s.erros.toStdString();
        // Waits up to 30 seconds for the raw queue to pass the job on to the socket.
        const QByteArray bytes = escuta.recebido(30000);
        ASSERT_TRUE(bytes.startsWith("%PDF-")) << bytes.left(40).toStdString();
        // Counting "%PDF-" headers would catch a report sent as several jobs.
        EXPECT_EQ(bytes.count("%PDF-"), 1);  // um documento, um trabalho
        const QString arquivo = guardar(bytes, "trabalho.pdf");
        EXPECT_EQ(tamanhoFolha(arquivo), c.folha);
        const QString texto = textoPdf(arquivo);
        for (int i = 1; i <= 80; ++i)
            EXPECT_TRUE(texto.contains(notaDaLinha(i))) << i;
        EXPECT_TRUE(texto.contains("Total de vasilhames recebidos 3240"));
    }
}

TEST_F(Papel, FilaQueRecusaOuNaoExisteDaMensagem)
{
    Escuta escuta;
    ServidorCups servidor("laser", escuta.porta());
    ASSERT_TRUE(servidor.pronto()) << servidor.erro.toStdString();
    // The server has no queue with this name: the run exits with 1 and says the printer was not
    // found.
    const Saida semFila = consultaCli(pasta.path(), {"--impressora", "outra"}, cups(servidor));
    EXPECT_EQ(semFila.codigo, 1);
    EXPECT_TRUE(semFila.erros.contains("A impressora outra não foi encontrada.")) << semFila.erros.toStdString();

    // cupsreject makes the existing queue refuse new jobs, so the second run must fail with the
    // not-printed message.
    QProcess::execute("cupsreject", {"-h", servidor.socket(), "laser"});
    const Saida recusada = consultaCli(pasta.path(), {"--impressora", "laser"}, cups(servidor));
    EXPECT_EQ(recusada.codigo, 1);
    EXPECT_TRUE(recusada.erros.contains("O relatório não foi impresso: ")) << recusada.erros.toStdString();
}
