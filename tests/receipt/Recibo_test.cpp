/*
 * Checks the receipt text byte by byte. linhasRecibo builds the lines from a Recibo and its
 * configuration, and bytes joins them with CR LF as the printer receives them. Each layout test
 * turns options on over the all-off configuration from tudoDesligado. The TextoRecibo helpers are
 * checked on their own, and MPrinter is opened against names that are not printers and against a
 * local socket listener, to see exactly what it sends.
 */
#include "Auxiliar.h"
#include "Escuta.h"

#include "receipt/LayoutRecibo.h"
#include "receipt/MPrinter.h"
#include "receipt/TextoRecibo.h"

using namespace receipt;

namespace {

// Every flag is "0" and Linhas is "10", so each test changes only the options it exercises.
ConfiguracaoRecibo tudoDesligado(const char *tamanho)
{
    ConfiguracaoRecibo c;
    c.Impressora = "fila";
    c.Tamanho = tamanho;
    c.CabEndereco = c.CabTelefone = c.CabCNPJ = c.CodigoBarras = c.VasilhamesEntrada = c.VasilhamesDevolucao = c.DuasVias = "0";
    c.Linhas = "10";
    return c;
}

// As linhas do recibo, cada uma com CR LF, como a impressora recebe.
QByteArray bytes(const Recibo &r)
{
    QByteArray b;
    for (const QByteArray &l : linhasRecibo(r))
        b += l + "\r\n";
    return b;
}

// Builds the expected bytes the same way bytes does, but from literal lines.
QByteArray juntar(std::initializer_list<QByteArray> linhas)
{
    QByteArray b;
    for (const QByteArray &l : linhas)
        b += l + "\r\n";
    return b;
}

QByteArray vezes(char c, int n)
{
    return QByteArray(n, c);
}

}  // namespace

class LayoutDoRecibo : public ComMensagens {};

TEST_F(LayoutDoRecibo, EntradaComTudoDesligadoEm40Colunas)
{
    Recibo r;
    r.numero = 7;
    r.empresa.Nome = "Loja Água";
    r.configuracao = tudoDesligado("40");
    // Centered lines get padding on the left only: (40 − 9) / 2 gives 15 spaces before LOJA AGUA,
    // and (40 − 19) / 2 gives 10 before the receipt number. The title's odd spare goes to the
    // right, with 8 = on the left and 9 on the right. Text is upper case with the accents removed.
    QByteArray esperado = juntar({vezes(' ', 15) + "LOJA AGUA", vezes('=', 40),
                                  "======== ENTRADA DE VASILHAMES =========", vezes('=', 40),
                                  vezes(' ', 10) + "NUMERO DO RECIBO: 7", vezes('=', 40)});
    // Linhas "10" adds ten lines, each holding one space.
    for (int i = 0; i < 10; ++i)
        esperado += " \r\n";
    EXPECT_EQ(bytes(r), esperado);
}

TEST_F(LayoutDoRecibo, DevolucaoEmDuasViasComLinhasEGuilhotina)
{
    Recibo r;
    r.entrada = false;
    r.numero = 12;
    r.empresa.Nome = "Depósito São João";
    r.configuracao = tudoDesligado("48");
    r.configuracao.VasilhamesDevolucao = "1";
    r.configuracao.DuasVias = "1";
    r.configuracao.Linhas = "0";
    // Codes can be separated by commas too. They become the bytes at the end of each copy, and
    // Linhas "0" adds no blank lines.
    r.configuracao.StringGuilhotina = "27,109";
    r.linhas = {{"GAR600", "Garrafa âmbar 600ml", 6}, {"BAR50", "Barril de chope inox 50 litros longo demais", 10000}};
    // In 48 columns the code takes 14 positions, the description 30 and the quantity 4, aligned
    // right. 10000 needs 5, so the description is cut to 29.
    const QByteArray copia = juntar({vezes(' ', 15) + "DEPOSITO SAO JOAO", vezes('=', 48),
                                     "=========== DEVOLUCAO DE VASILHAMES ============", vezes('=', 48),
                                     vezes(' ', 14) + "NUMERO DO RECIBO: 12", vezes('=', 48),
                                     "CODIGO        DESCRICAO                  QTD DEV", vezes('-', 48),
                                     "GAR600        GARRAFA AMBAR 600ML              6",
                                     // 10000 sai inteiro: a descrição cede uma posição.
                                     "BAR50         BARRIL DE CHOPE INOX 50 LITRO10000", vezes('=', 48), "\x1bm"});
    // DuasVias repeats the whole copy, cut codes included.
    EXPECT_EQ(bytes(r), copia + copia);
    r.configuracao.DuasVias = "0";
    EXPECT_EQ(bytes(r), copia);
}

TEST_F(LayoutDoRecibo, CabecalhoQuebraNoSeparadorECnpj)
{
    Recibo r;
    r.numero = 1;
    r.configuracao = tudoDesligado("40");
    r.configuracao.CabEndereco = r.configuracao.CabTelefone = r.configuracao.CabCNPJ = "1";
    r.configuracao.Linhas = "0";
    // The first header line joins street and neighbourhood with " - ", the second joins city,
    // state and phone, and the third holds the 14-digit CNPJ with its IE. Each line is centered;
    // for example, 35 characters in 40 columns get 2 spaces.
    r.empresa = {"Loja", "Rua Sete de Setembro, 1450", "Centro", "Santa Maria", "RS", "(55) 3222-1234", "12345678000195",
                 "0960012345"};
    const QList<QByteArray> linhas = bytes(r).split('\n');
    EXPECT_EQ(linhas[1], "  RUA SETE DE SETEMBRO, 1450 - CENTRO\r");
    EXPECT_EQ(linhas[2], "   SANTA MARIA - RS - (55) 3222-1234\r");
    EXPECT_EQ(linhas[3], "CNPJ: 12.345.678/0001-95 IE: 0960012345\r");
    // An 11-digit number is formatted as 123.456.789-09, and the 21-character line "CNPJ:
    // 123.456.789-09 " gets (40 − 21) / 2 = 9 spaces.
    r.empresa.CNPJ = "12345678909";
    r.empresa.IE.clear();
    r.empresa.Bairro = "Praça";
    // Sem IE o texto termina no espaço que separaria os dois.
    EXPECT_EQ(bytes(r).split('\n')[3], "         CNPJ: 123.456.789-09 \r");
    EXPECT_TRUE(bytes(r).contains("PRACA"));
    // Sem endereço nem telefone ligados, nenhuma linha.
    r.configuracao.CabEndereco = r.configuracao.CabTelefone = r.configuracao.CabCNPJ = "0";
    EXPECT_EQ(bytes(r).split('\n')[1], vezes('=', 40) + "\r");
}

TEST_F(LayoutDoRecibo, CodigoDeBarrasComNulDepoisDeEscB)
{
    Recibo r;
    r.numero = 7;
    r.hoje = QDate(2024, 1, 31);
    r.configuracao = tudoDesligado("48");
    r.configuracao.CodigoBarras = "1";
    r.configuracao.StringBarras = "27;98;1";
    // With the opening codes 27;98;1, receipt 7 is padded to five digits after a seven-digit
    // prefix, and a NUL byte ends the line. With 29;107;4 no NUL is added, and a seven-digit
    // number goes in whole.
    EXPECT_EQ(linhasRecibo(r)[5], QByteArray("\x1b" "b" "\x01" "031012400007", 15) + QByteArray(1, '\0'));
    r.numero = 1234567;
    r.configuracao.StringBarras = "29;107;4";
    EXPECT_EQ(linhasRecibo(r)[5], QByteArray("\x1dk\x04" "0310124" "1234567"));
    // Devolução não leva código de barras.
    r.entrada = false;
    EXPECT_FALSE(linhasRecibo(r)[5].contains("0310124"));
    r.entrada = true;
    // A non-numeric code makes the opening string invalid: the line keeps only the digits and a
    // message is shown.
    r.configuracao.StringBarras = "27;abc";
    EXPECT_EQ(linhasRecibo(r)[5], QByteArray("0310124" "1234567"));
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("String de abertura inválida!"));
}

TEST(TextoRecibo, Rotinas)
{
    // fConverterCodigos reads decimal codes separated by ; or , into bytes, ignoring a trailing
    // separator, and returns nothing for an empty string.
    EXPECT_EQ(fConverterCodigos("27;109"), QByteArray("\x1bm"));
    EXPECT_EQ(fConverterCodigos(""), QByteArray());
    EXPECT_EQ(fConverterCodigos("0,255,"), QByteArray("\x00\xff", 2));
    EXPECT_EQ(fFormatarCNPJ("12345678000195"), "12.345.678/0001-95");
    EXPECT_EQ(fFormatarCNPJ("12345678909"), "123.456.789-09");
    // Short numbers are padded on the left with zeros to 11 digits and formatted as a CPF; blanks
    // give an empty string.
    EXPECT_EQ(fFormatarCNPJ("191"), "000.000.001-91");
    EXPECT_EQ(fFormatarCNPJ("  "), "");
    // fCentralizar upper-cases and pads on the left only, here (3 − 2) / 2 = 0 spaces;
    // fAlinharDireita cuts text that is longer than the width.
    EXPECT_EQ(fCentralizar("ab", 3), "AB");
    EXPECT_EQ(fAlinharDireita("12345", 4), "1234");
    // Accents are stripped and º becomes o.
    EXPECT_EQ(fTextoRecibo("ação º"), "ACAO o");
    // Separador logo depois das primeiras W posições: corta exatamente em W,
    // e o separador que sobra no começo do resto não vira linha vazia.
    EXPECT_EQ(fQuebrarTexto("AAAA-BBBB", 4, '-'), (QStringList{"AAAA", "BBBB"}));
    EXPECT_EQ(fQuebrarTexto("AA - BB - CCCCCC", 8, '-'), (QStringList{"AA - BB", "CCCCCC"}));
}

TEST(MPrinter, NomeQueNaoEImpressoraNaoAbre)
{
    // None of these three names opens, and no page is counted.
    MPrinter p;
    EXPECT_FALSE(p.OpenPrinter("Nenhuma Impressora"));
    EXPECT_FALSE(p.OpenPrinter("/dev/nao-existe-lp9"));
    EXPECT_FALSE(p.OpenPrinter("socket://127.0.0.1:1"));
    EXPECT_EQ(p.vContadorPaginas, 0);
}

TEST(MPrinter, BytesChegamIntactosPorSocket)
{
    Escuta escuta;
    MPrinter p;
    // Opening a socket printer counts one page and sends a CR. Each PrintLine adds CR LF and
    // counts a line, and NUL, 0xFF and other raw bytes pass through unchanged, 14 bytes in all.
    ASSERT_TRUE(p.OpenPrinter(QStringLiteral("socket://127.0.0.1:%1").arg(escuta.porta())));
    EXPECT_EQ(p.vContadorPaginas, 1);
    p.PrintLine(QByteArray("\x1b" "b\x00\xff" "A\xc7", 6));
    p.PrintLine("fim");
    EXPECT_EQ(p.vContadorLinhas, 2);
    p.ClosePrinter();
    EXPECT_EQ(escuta.recebido(), QByteArray("\r\x1b" "b\x00\xff" "A\xc7\r\nfim\r\n", 14));
}
