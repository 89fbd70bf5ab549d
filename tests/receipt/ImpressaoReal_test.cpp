// Recibos de verdade: gravados pelo programa, impressos por um cupsd
// particular e por socket, comparados byte a byte com o arquivo de --saida.
#include "Auxiliar.h"
#include "Escuta.h"
#include "ServidorCups.h"

#include "containers/Movimentacao.h"
#include "receipt/ConfiguracaoRecibo.h"
#include "receipt/ImprimirRecibo.h"
#include "receipt/MPrinter.h"

#include <QDir>
#include <QFile>

// Fixture for writing a real entry receipt and sending it to the printer destinations that
// ImprimirRecibo accepts.
class ImpressaoReal : public ComProgramaDemo {
protected:
    // Saves a 40-column layout with address, phone, CNPJ and entry lines turned on, three trailing
    // blank lines and the cut codes 29;86;0. It is saved under the executable name, so every
    // ImprimirRecibo call in the test loads it.
    void SetUp() override
    {
        ComProgramaDemo::SetUp();
        receipt::ConfiguracaoRecibo c = receipt::ConfiguracaoRecibo::carregar(sessao.ambiente.nomeExecutavel);
        c.Tamanho = "40";
        c.CabEndereco = c.CabTelefone = c.CabCNPJ = c.VasilhamesEntrada = "1";
        c.Linhas = "3";
        c.StringGuilhotina = "29;86;0";
        c.gravar(sessao.ambiente.nomeExecutavel);
    }
    // Records an entry of 2 GAL20 and 1 ENG600 and returns the receipt number that GravarEntrada
    // assigns.
    qint32 entrada()
    {
        containers::ListaItens itens;
        itens.incluir("GAL20", "", 2);
        itens.incluir("ENG600", "", 1);
        containers::ContextoMovimentacao ctx{sessao.camada(), sessao.bancoLocal, 2, 1, {}, {}};
        qint32 recibo = 0;
        EXPECT_TRUE(containers::GravarEntrada(ctx, itens, recibo));
        return recibo;
    }
    // Prints to the file named in the second member of the destination, with no printer, and
    // returns the bytes written there.
    QByteArray saida(qint32 recibo)
    {
        receipt::ImprimirRecibo(sessao, recibo, true, {}, {QString(), caminho("saida.bin")});
        QFile f(caminho("saida.bin"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

TEST_F(ImpressaoReal, ReciboPorSocketIgualAoArquivo)
{
    const qint32 recibo = entrada();
    const QByteArray esperado = saida(recibo);
    // The stream starts with a bare CR and ends with the codes 29;86;0 as bytes, followed by CR
    // LF.
    ASSERT_TRUE(esperado.startsWith("\r"));
    EXPECT_TRUE(esperado.contains("NUMERO DO RECIBO: 1\r\n"));
    EXPECT_TRUE(esperado.contains("GAL20         GALAO DE AGUA MINERAL    2\r\n"));
    EXPECT_TRUE(esperado.contains("SANTA MARIA"));
    EXPECT_TRUE(esperado.endsWith(QByteArray("\x1dV\x00\r\n", 5)));
    // Escuta provides a local port and collects whatever arrives on it; the socket copy must match
    // the file byte for byte.
    Escuta escuta;
    EXPECT_TRUE(receipt::ImprimirRecibo(sessao, recibo, true, {}, {QStringLiteral("socket://127.0.0.1:%1").arg(escuta.porta()), QString()}));
    EXPECT_EQ(escuta.recebido(), esperado);
}

TEST_F(ImpressaoReal, ReciboPelaFilaCruaDoCups)
{
    if (!QFile::exists("/usr/sbin/cupsd"))
        GTEST_SKIP() << "cupsd não instalado";
    const qint32 recibo = entrada();
    const QByteArray esperado = saida(recibo);
    Escuta escuta;
    // A private cupsd with a queue named recibos that delivers to the listener's port.
    ServidorCups cups("recibos", escuta.porta());
    ASSERT_TRUE(cups.pronto()) << cups.erro.toStdString();
    EXPECT_TRUE(receipt::listarImpressoras().contains("recibos"));
    // With the queue saved as Impressora, ImprimirRecibo is called with no destination and goes
    // through the configured queue; delivery is allowed up to 30 s.
    receipt::ConfiguracaoRecibo c = receipt::ConfiguracaoRecibo::carregar(sessao.ambiente.nomeExecutavel);
    c.Impressora = "recibos";
    c.gravar(sessao.ambiente.nomeExecutavel);
    EXPECT_TRUE(receipt::ImprimirRecibo(sessao, recibo, true));
    EXPECT_EQ(escuta.recebido(30000), esperado);
    EXPECT_TRUE(mensagens.mostradas.empty());
}

TEST_F(ImpressaoReal, ReciboQueNaoChegaAImpressoraAvisaComOMotivo)
{
    const qint32 recibo = entrada();
    // The listener is destroyed at the end of the block, leaving a port number with nobody
    // listening on it, so the connection is refused.
    int portaFechada = 0;
    {
        Escuta ninguem;  // a porta existia e ficou sem ouvinte
        portaFechada = ninguem.porta();
    }
    struct Caso {
        QString impressora, motivo;
    } casos[] = {
        {"/dev/zelta-nenhum", "o dispositivo /dev/zelta-nenhum não abriu (não existe)"},
        {pasta.path(), QStringLiteral("o dispositivo %1 não abriu (é uma pasta)").arg(pasta.path())},
        {QStringLiteral("socket://127.0.0.1:%1").arg(portaFechada),
         QStringLiteral("não foi possível conectar a 127.0.0.1:%1 (conexão recusada)").arg(portaFechada)},
    };
    // Each failing destination must return false with exactly one exclamation message naming
    // receipt 1 and the reason.
    for (const Caso &c : casos) {
        mensagens.mostradas.clear();
        EXPECT_FALSE(receipt::ImprimirRecibo(sessao, recibo, true, {}, {c.impressora, QString()}));
        ASSERT_EQ(mensagens.mostradas.size(), 1u) << c.impressora.toStdString();
        EXPECT_EQ(ultimaMensagem(), QStringLiteral("O recibo 1 não foi impresso: %1.").arg(c.motivo));
        EXPECT_EQ(mensagens.mostradas.back().estilo, msg::vbExclamation);
    }
    // A entrada continua gravada; sem impressora escolhida não há o que avisar.
    EXPECT_EQ(sessao.bancoLocal.OpenRecordset("SELECT COUNT(*) FROM Tabela_Vasilhames", jet::dbOpenSnapshot).Fields(0).toInt(), 2);
    // Printing to kNenhumaImpressora succeeds and shows no message.
    mensagens.mostradas.clear();
    EXPECT_TRUE(receipt::ImprimirRecibo(sessao, recibo, true, {}, {receipt::kNenhumaImpressora, QString()}));
    EXPECT_TRUE(mensagens.mostradas.empty());
}

TEST_F(ImpressaoReal, FilaQueSumiuDoCupsAvisa)
{
    if (!QFile::exists("/usr/sbin/cupsd"))
        GTEST_SKIP() << "cupsd não instalado";
    const qint32 recibo = entrada();
    Escuta escuta;
    ServidorCups cups("recibos", escuta.porta());
    ASSERT_TRUE(cups.pronto()) << cups.erro.toStdString();
    receipt::ConfiguracaoRecibo c = receipt::ConfiguracaoRecibo::carregar(sessao.ambiente.nomeExecutavel);
    c.Impressora = "recibos";
    c.gravar(sessao.ambiente.nomeExecutavel);
    // The queue is deleted after it has been saved as the printer, so printing fails with the
    // missing-queue message.
    ASSERT_EQ(QProcess::execute("lpadmin", {"-h", cups.socket(), "-x", "recibos"}), 0);
    EXPECT_FALSE(receipt::ImprimirRecibo(sessao, recibo, true));
    EXPECT_EQ(ultimaMensagem(), "O recibo 1 não foi impresso: a fila \"recibos\" não existe no servidor de impressão.");
}
