/*
 * Checks the text and file helpers of util: quantity and version formatting, digit filtering,
 * trimming to a width, dd/mm/yyyy validation, period validation into SQL bounds with user
 * messages, apostrophe checks, file and folder operations, and the cache folders. The tests built
 * on ComMensagens read the messages shown through mensagens.mostradas, which is cleared before
 * each check, and the file test works inside the ComPasta folder.
 */
#include "Auxiliar.h"

#include "util/Arquivos.h"
#include "util/Formatos.h"
#include "util/Periodo.h"

#include <QDir>
#include <QFile>

TEST(Formatos, QuantidadesVersoesEDigitos)
{
    const std::pair<double, const char *> quantidades[] = {
        {3, "3"}, {2.5, "2,500"}, {1234567, "1.234.567"}, {1234.5, "1.234,500"}, {2.0004, "2"}, {-1234, "-1.234"},
        {-0.0001, "0"}, {2.0006, "2,001"}, {0, "0"}, {999, "999"}, {1000, "1.000"}, {-999999.9998, "-1.000.000"},
        {123456789012, "123.456.789.012"}, {1e15, "1.000.000.000.000.000"}, {-0.9996, "-1"},
    };
    // Quantities round to three decimals, with a comma for decimals and dots for thousands: 2.0006
    // gives "2,001" and a fractional value keeps three places ("2,500"), while 2.0004 rounds to a
    // whole number and shows none; -0.0001 shows "0" with no sign.
    for (auto [valor, texto] : quantidades)
        EXPECT_EQ(util::fFormatarQuantidade(valor), QString::fromUtf8(texto)) << valor;

    const std::pair<const char *, const char *> versoes[] = {
        {"10.1", "10.01.000.000"}, {"9.2.15.7", "09.02.015.007"}, {"10.1.3.0", "10.01.003.000"},
        {"10..3.1.9", "10.00.003.001"}, {"a.1", "a.01.000.000"}, {"", "00.00.000.000"},
    };
    for (auto [versao, comparavel] : versoes)
        EXPECT_EQ(util::fVersaoComparavel(versao), comparavel) << versao;
    // The padding makes string order follow numeric order: "09.02..." sorts before "10.01...".
    EXPECT_LT(util::fVersaoComparavel("9.2.15.7"), util::fVersaoComparavel("10.1"));
    EXPECT_EQ(util::fVersaoResumida("10.01.0001"), "10.01001");

    EXPECT_EQ(util::fSomenteDigitos(" 12.345-6/x "), "123456");
    EXPECT_EQ(util::fSomenteDigitos("   "), "");

    // Every character measures 10, so a width of 35 fits three characters (30) but not four (40).
    const auto medir = [](const QString &t) { return t.size() * 10.0; };
    QString texto = "abcdef";
    EXPECT_EQ(util::fCortarPelaLargura(texto, 100, medir), "abcdef");
    EXPECT_EQ(util::fCortarPelaLargura(texto, 35, medir), "abc");
    // fCortarPelaLargura also shortens the string passed in.
    EXPECT_EQ(texto, "abc");
    EXPECT_EQ(util::fCortarPelaLargura(texto, 0, medir), "");
}

class Periodo : public ComMensagens {};

TEST_F(Periodo, DatasEPeriodos)
{
    const std::pair<const char *, bool> datas[] = {
        {"15/03/2024", true}, {"01/02/2024", true}, {"1/2/2024", false}, {"31/02/2024", false},
        {"15/03/1900", false}, {"29/02/2024", true}, {"29/02/2023", false}, {"15/03/24", false}, {"", false},
        {" 15/03/2024", false},
    };
    // Only exact dd/mm/yyyy is valid: no one-digit parts, two-digit years or leading spaces; 29/02
    // passes only in a leap year, and 1900 is rejected.
    for (auto [texto, valida] : datas)
        EXPECT_EQ(util::fDataValida(texto), valida) << texto;

    // The period runs from the first of the month to the given day.
    EXPECT_EQ(util::pPeriodoDoMes(QDate(2024, 3, 5)), std::pair(QString("01/03/2024"), QString("05/03/2024")));

    struct Caso {
        const char *inicial, *final;
        bool restaurante;
        const char *mensagem;  // vazio: aceito
        util::CampoPeriodo campo;
        const char *sqlInicial, *sqlFinal;
    };
    // Restaurant periods run from 06:00 on the first day to 05:59:59 on the day after the last,
    // crossing into the next year for 31/12; other periods end at 23:59:59 on the last day.
    const Caso casos[] = {
        {"01/05/2024", "31/05/2024", false, "", {}, "CDbl(CVDate('01/05/2024'))", "CDbl(CVDate('31/05/2024 23:59:59'))"},
        {"01/05/2024", "31/05/2024", true, "", {}, "CDbl(CVDate('01/05/2024 06:00:00'))",
         "CDbl(CVDate('01/06/2024 05:59:59'))"},
        {"31/12/2024", "31/12/2024", true, "", {}, "CDbl(CVDate('31/12/2024 06:00:00'))",
         "CDbl(CVDate('01/01/2025 05:59:59'))"},
        {"10/05/2024", "09/05/2024", false, "Período inválido! A data inicial é maior do que a data final.",
         util::CampoPeriodo::Inicial, "", ""},
        {"31/02/2024", "09/05/2024", false, "Data inicial inválida!", util::CampoPeriodo::Inicial, "", ""},
        {"01/05/2024", "1/6/2024", false, "Data final inválida!", util::CampoPeriodo::Final, "", ""},
    };
    for (const Caso &c : casos) {
        mensagens.mostradas.clear();
        // It is set to Final before each call, so the Inicial cases show that the function writes
        // the field that failed.
        util::CampoPeriodo campo = util::CampoPeriodo::Final;
        const auto p = util::fValidarPeriodo(c.inicial, c.final, c.restaurante, &campo);
        if (c.mensagem == std::string()) {
            ASSERT_TRUE(p.has_value()) << c.inicial;
            EXPECT_EQ(p->inicial, c.sqlInicial);
            EXPECT_EQ(p->final, c.sqlFinal);
            EXPECT_TRUE(mensagens.mostradas.empty());
        } else {
            EXPECT_FALSE(p.has_value()) << c.inicial;
            ASSERT_EQ(mensagens.mostradas.size(), 1u);
            EXPECT_EQ(mensagens.mostradas[0].texto, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(mensagens.mostradas[0].estilo, msg::vbCritical);
            EXPECT_EQ(campo, c.campo);
        }
    }

    mensagens.mostradas.clear();
    // An empty field shows no message; a value with an apostrophe returns true and shows one
    // exclamation message.
    EXPECT_FALSE(util::fTemApostrofo({"0010", ""}));
    EXPECT_TRUE(mensagens.mostradas.empty());
    EXPECT_TRUE(util::fTemApostrofo({"0010", "D'ÁGUA"}));
    ASSERT_EQ(mensagens.mostradas.size(), 1u);
    EXPECT_EQ(mensagens.mostradas[0].texto, "O caracter ' não pode ser utilizado nas consultas!");
    EXPECT_EQ(mensagens.mostradas[0].estilo, msg::vbExclamation);
}

TEST_F(ComPasta, ArquivosEPastas)
{
    const QString a = caminho("a.txt"), b = caminho("b.txt");
    QFile f(a);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("conteúdo");
    f.close();
    // The file is made read-only so that pExcluirArquivo has to clear its attributes before
    // deleting it.
    QFile::setPermissions(a, QFileDevice::ReadOwner);

    util::pCopiarArquivo(a, b, false);
    EXPECT_TRUE(QFileInfo::exists(a));
    util::pCopiarArquivo(caminho("nada.txt"), b, false);  // origem ausente: nada muda
    EXPECT_TRUE(QFileInfo::exists(b));
    util::pRenomearArquivo(b, caminho("c.txt"));
    EXPECT_FALSE(QFileInfo::exists(b));
    EXPECT_TRUE(QFileInfo::exists(caminho("c.txt")));
    util::pExcluirArquivo(a, false);  // somente leitura: os atributos saem antes
    EXPECT_FALSE(QFileInfo::exists(a));
    // Opening the file after its deletion returns 2.
    EXPECT_EQ(util::fAbrirArquivo(a), 2);

    EXPECT_FALSE(util::fExisteDiretorio(caminho("p")));
    util::pCriarDiretorio(caminho("p"));
    EXPECT_TRUE(util::fExisteDiretorio(caminho("p")));

    // XDG_CACHE_HOME redirects the cache folders into the test folder, where fPastaDllsTemp
    // creates Zelta/Dlls; the variable is unset afterwards so other tests see the normal location.
    qputenv("XDG_CACHE_HOME", caminho("cache").toLocal8Bit());
    EXPECT_EQ(util::fPastaDllsTemp(), caminho("cache/Zelta/Dlls/"));
    EXPECT_TRUE(util::fExisteDiretorio(caminho("cache/Zelta/Dlls")));
    EXPECT_EQ(util::fPastaTemp(), caminho("cache/"));
    qunsetenv("XDG_CACHE_HOME");
}
