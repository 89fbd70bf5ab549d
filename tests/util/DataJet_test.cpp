// Literais #...# do SQL do Access e datas digitadas em dia/mês/ano.
#include "util/DataJet.h"

#include <gtest/gtest.h>

namespace {
// Turns a parse result into the text the tests compare: a valid date goes through the Jet number
// and back to day-first text, and a missing result becomes "inválida".
std::string lida(const std::optional<QDateTime> &d)
{
    return d ? util::textoDataBrasileira(util::paraNumeroJet(*d)).toStdString() : "inválida";
}
}  // namespace

TEST(DataJet, LiteraisComoOJetLe)
{
    const struct {
        const char *literal;
        const char *esperado;
    } casos[] = {
        {"5/1/2024", "01/05/2024"},
        {"05/01/2024 13:05:09", "01/05/2024 13:05:09"},
        {"5/1/2024 1:05 PM", "01/05/2024 13:05:00"},
        {"5/1/2024 12:00 AM", "01/05/2024"},
        {"5/1/2024 12:30 pm", "01/05/2024 12:30:00"},
        {"5/1/2024 9 AM", "01/05/2024 09:00:00"},
        {"2024-05-01", "01/05/2024"},
        {"2024-05-01 23:59:59", "01/05/2024 23:59:59"},
        // O primeiro número não pode ser mês: é o dia.
        {"13/5/2024", "13/05/2024"},
        {"May 1, 2024", "01/05/2024"},
        {"1-mai-2024", "01/05/2024"},
        {"1 de Março de 2024", "01/03/2024"},
        {"15-Jan-24", "15/01/2024"},
        {"2024 May 3", "03/05/2024"},
        {"maio 2024", "01/05/2024"},
        {"1/1/29", "01/01/2029"},
        {"1/1/30", "01/01/1930"},
        {"10:30 PM", "22:30:00"},
        {"10:30", "10:30:00"},
        {"2/30/2024", "inválida"},
        {"13/13/2024", "inválida"},
        {"5/1/2024 13:00 PM", "inválida"},
        {"abc", "inválida"},
        {"5/1/2024 xyz", "inválida"},
        {"", "inválida"},
    };
    // Slash dates are read month first, so "5/1/2024" is 1 May; a first number above 12 falls back
    // to day first; the two-digit years 29 and 30 map to 2029 and 1930; a time alone gives only
    // the time; a PM hour above 12 or trailing text is rejected.
    for (const auto &c : casos)
        EXPECT_EQ(lida(util::lerDataAmericana(QString::fromUtf8(c.literal))), c.esperado) << c.literal;
    // O literal que o programa escreve: mês primeiro, entre #.
    EXPECT_EQ(util::literalDataJet(QDate(2024, 1, 5)), "#01/05/2024#");
    // The written literal puts the month first: 5 January 2024 becomes "#01/05/2024#".
    EXPECT_EQ(util::literalDataJet(QDate(2024, 12, 31)), "#12/31/2024#");
}

TEST(DataJet, TextoBrasileiroDiaPrimeiro)
{
    EXPECT_EQ(lida(util::lerDataBrasileira("01/05/2024 06:00:00")), "01/05/2024 06:00:00");
    // This reader is day first, yet "05/13/2024" still reads as 13 May because 13 cannot be a
    // month.
    EXPECT_EQ(lida(util::lerDataBrasileira("05/13/2024")), "13/05/2024");
    EXPECT_EQ(lida(util::lerDataBrasileira("31/02/2024")), "inválida");
    // Large values use exponent form, and decimals use a comma.
    EXPECT_EQ(util::textoNumeroBrasileiro(1e20).toStdString(), "1E+20");
    EXPECT_EQ(util::textoNumeroBrasileiro(-2.5).toStdString(), "-2,5");
}
