// A dobra da busca dos seletores, contra a tabela de casos, e a busca
// posicionada numa lista ordenada como o banco ordena.
#include "Auxiliar.h"

#include "pickers/Normalizacao.h"
#include "pickers/Posicionar.h"
#include "pickers/Promocao.h"

#include <QStringList>

using namespace pickers;

TEST(Normalizacao, RemoverAcentosETrocarCaractere)
{
    // Upper-case by default, with each accented letter replaced by its plain letter.
    EXPECT_EQ(fRemoverAcentos("Pão de Açúcar"), "PAO DE ACUCAR");
    EXPECT_EQ(fRemoverAcentos("1º andar"), "1o ANDAR");
    EXPECT_EQ(fRemoverAcentos("ª§´Ñ"), "aP'N");
    // The second argument keeps the original case.
    EXPECT_EQ(fRemoverAcentos("Água", true), "Agua");
    EXPECT_EQ(fRemoverAcentos("straße").size(), 6);  // o tamanho nunca muda
    // The replacement may be empty or longer than one character; every occurrence is replaced.
    EXPECT_EQ(fTrocarCaractere("AB-C", '-', ""), "ABC");
    EXPECT_EQ(fTrocarCaractere("AB-C", '-', "  "), "AB  C");
    EXPECT_EQ(fTrocarCaractere("", '-', "x"), "");
}

TEST(Normalizacao, PadroesDeMesmoSom)
{
    struct Caso {
        const char *texto;
        const char *padrao1;
        const char *padrao2;  // nulo: igual ao primeiro
    };
    // Each case traces the folding. Blanks become "*" (see "coca cola"), surrounding blanks,
    // brackets and repeated "*" drop out (" [a]**b "), an apostrophe is doubled, and "?#" passes
    // unchanged. Padrao2 differs only for "Thor", where TH is kept.
    const Caso casos[] = {
        {"agua", "[aáàâäã][gj][uúùûül][aáàâäã]", nullptr},
        {"chá", "[xcçkqu]*[aáàâäã]", nullptr},
        {"Thor", "t[oóòôöõ]R", "TH[oóòôöõ]R"},
        {"coca cola", "[cçkqu][oóòôöõ][cçkqu][aáàâäã]*[cçkqu][oóòôöõ][uúùûül][aáàâäã]", nullptr},
        {"d'água", "D''[aáàâäã][gj][uúùûül][aáàâäã]", nullptr},
        {" [a]**b ", "[aáàâäã]*B", nullptr},
        {"xope", "[xcçkqu]*[oóòôöõ]P[eéèêë]", nullptr},
        {"jelo", "[gj][eéèêë][uúùûül][oóòôöõ]", nullptr},
        {"açaí", "[aáàâäã][cçkqu][aáàâäã][iíìîïyÿý]", nullptr},
        {"phone", "[fph]*[oóòôöõ][nñm][eéèêë]", nullptr},
        {"?#", "?#", nullptr},
    };
    for (const Caso &c : casos) {
        // Third argument true turns blanks into "*"; the simple mode below, with its arguments
        // swapped, expands only the vowels.
        const PadraoPesquisa p = fPadraoPesquisa(QString::fromUtf8(c.texto), false, true);
        EXPECT_EQ(p.Padrao1, QString::fromUtf8(c.padrao1)) << c.texto;
        EXPECT_EQ(p.Padrao2, QString::fromUtf8(c.padrao2 ? c.padrao2 : c.padrao1)) << c.texto;
    }
    // Simples: só as vogais; sem curinga o branco fica.
    EXPECT_EQ(fPadraoPesquisa("gás x", true, false).Padrao1, "G[aáàâäã]S X");
}

TEST(Normalizacao, PosicionarPorBuscaBinaria)
{
    const QStringList lista = {"ÁGUA", "AGUARDENTE", "BALDE"};
    auto coluna = [&](long i) { return lista[i]; };
    // Prefix match that ignores accents and case: "ag" finds "ÁGUA" at index 0. An empty search
    // gives 0, no match or an empty list gives -1.
    EXPECT_EQ(pPosicionarPorTexto(3, coluna, "ag"), 0);
    EXPECT_EQ(pPosicionarPorTexto(3, coluna, "aguar"), 1);
    EXPECT_EQ(pPosicionarPorTexto(3, coluna, "az"), -1);
    EXPECT_EQ(pPosicionarPorTexto(3, coluna, ""), 0);
    EXPECT_EQ(pPosicionarPorTexto(0, coluna, "a"), -1);
    // Códigos: o "-" não conta e só os brancos do fim saem.
    const QStringList codigos = {"BAR30", "GAR-1L", "GAR600", "P13"};
    auto codigo = [&](long i) { return codigos[i]; };
    // The "-" in "GAR-1L" is ignored, so "GAR1" lands on index 1.
    EXPECT_EQ(posicionarPorCodigo(4, codigo, "gar"), 1);
    EXPECT_EQ(posicionarPorCodigo(4, codigo, "GAR1"), 1);
    EXPECT_EQ(posicionarPorCodigo(4, codigo, "GAR6"), 2);
    EXPECT_EQ(posicionarPorCodigo(4, codigo, "ZZ"), -1);
    // Cada comparação olha uma linha: numa lista grande são log2(n) olhadas.
    long olhadas = 0;
    auto contando = [&](long i) {
        ++olhadas;
        return QStringLiteral("V%1").arg(i, 6, 10, QLatin1Char('0'));
    };
    // With 100000 rows named V000000 onward, the first row starting with V04321 is V043210 at
    // index 43210. Binary search needs about 17 looks, well under 20.
    EXPECT_EQ(posicionarPorCodigo(100000, contando, "V04321"), 43210);
    EXPECT_LE(olhadas, 20);
}

TEST(Normalizacao, MascaraDosDiasDaPromocao)
{
    const QDate domingo(2024, 3, 3), segunda(2024, 3, 4), sabado(2024, 3, 9);
    // The asserts show a seven-character mask that starts on Sunday: zeros at both ends exclude
    // Sunday and Saturday.
    EXPECT_FALSE(fDiaSemanaPromoValido("0111110", domingo));
    EXPECT_TRUE(fDiaSemanaPromoValido("0111110", segunda));
    EXPECT_FALSE(fDiaSemanaPromoValido("0111110", sabado));
    // An empty mask or a one-character "1" accepts Saturday, while "000000" rejects Sunday.
    EXPECT_TRUE(fDiaSemanaPromoValido("", sabado));
    EXPECT_TRUE(fDiaSemanaPromoValido("1", sabado));
    EXPECT_FALSE(fDiaSemanaPromoValido("000000", domingo));
}
