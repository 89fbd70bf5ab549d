/*
 * Checks the password scrambler on its own and then the operator login lookup against a demo
 * database. The fixture adds two employees whose stored passwords are written through the same
 * scrambler, so a lookup matches only when it scrambles the typed text the same way. Login cases
 * go through entrar, which returns the found employee's Codigo, with 0 meaning no match.
 */
#include "Auxiliar.h"

#include "containers/BuscarFuncionario.h"
#include "util/EmbaralharSenha.h"
#include "data/Camada_BaseDados.h"

using containers::fBuscarFuncionario;
using util::fEmbaralharSenha;

// The second argument selects the direction: true scrambles and false unscrambles, as the SENHA
// round trip shows. The result is optional and comes back empty when a character would leave the
// single-byte range.
TEST(EmbaralharSenha, MaiusculasDeslocamentoEIdaEVolta)
{
    EXPECT_EQ(*fEmbaralharSenha("1234", true), "6587");
    EXPECT_EQ(*fEmbaralharSenha("abc", true), *fEmbaralharSenha("ABC", true));
    EXPECT_EQ(*fEmbaralharSenha(*fEmbaralharSenha("SENHA", true), false), "SENHA");
    EXPECT_EQ(fEmbaralharSenha("|", true), std::nullopt);       // 0x7C + 5 = 0x81: código sem caractere
    EXPECT_EQ(fEmbaralharSenha("\x02", false), std::nullopt);  // sairia da faixa de um byte
    EXPECT_EQ(fEmbaralharSenha("€", true)->size(), 1);         // 0x80 + 5 = 0x85 (reticências)
    // A character with no single-byte code makes the whole result empty; it is not silently
    // dropped.
    EXPECT_EQ(fEmbaralharSenha(QString(QChar(0x4E2D)), true), std::nullopt);
}

class EntradaDoOperador : public ComMensagens {
protected:
    Camada_BaseDados camada;
    void SetUp() override
    {
        ComMensagens::SetUp();
        ASSERT_TRUE(criarDemo(pasta.path()));
        QString arquivo = caminho("Zelta.mdb"), senha = ";pwd=vormitex";
        camada.BASE_Definir(arquivo, senha, {.rotinaTrataErro = true});
        // Senha principal de tamanho ímpar, com auxiliar, e uma com apóstrofo.
        QString sql = "INSERT INTO TABELA_FUN (Codigo, Nome, Senha, SENHA_AUXILIAR, LOJA, OPERADOR) VALUES (20, 'IMPAR', "
                      + camada.Con_Texto(*fEmbaralharSenha("123", true)) + ", " + camada.Con_Texto(*fEmbaralharSenha("45", true))
                      + ", 1, TRUE)";
        // Each stored value is scrambled first and then quoted by Con_Texto, so the double quote
        // in the second password must survive quoting and still match below.
        camada.COMANDO_Executar(sql, true);
        sql = "INSERT INTO TABELA_FUN (Codigo, Nome, Senha, LOJA, OPERADOR) VALUES (21, 'APOSTROFO', "
              + camada.Con_Texto(*fEmbaralharSenha("\"X", true)) + ", 1, TRUE)";
        camada.COMANDO_Executar(sql, true);
    }
    // unidade defaults to 1, the store most cases use.
    int entrar(QString texto, int unidade = 1) { return fBuscarFuncionario(camada, unidade, texto).Codigo; }
};

TEST_F(EntradaDoOperador, RegrasDaSenha)
{
    struct {
        const char *senha;
        int unidade;
        int codigo;
    } casos[] = {
        {"2222", 1, 2},      {"1234", 1, 1},    {"1234", 7, 1},     // LOJA -1 entra em qualquer unidade
        {"3333", 1, 0},      {"3333", 2, 3},                           // JOAO é da unidade 2
        {"2222-", 1, 2},     {"2222--", 1, 0},                         // só um traço sai
        {"8888", 1, 0},                                                // LUCIANA não tem função
        {"555512", 1, 5},    {"555512-", 1, 5},                        // principal par + auxiliar
        {"1212345", 1, 12},
        {"12345", 1, 0},     {"123", 1, 20},                           // principal ímpar + auxiliar não casa
        {"0000", 1, 0},      {"' OR '1'='1", 1, 0}, {"\"x", 1, 21},    // aspas não mudam o SQL
        {"ÿÿ", 1, 0},
    };
    // Each row streams its password and unit, so a failing case can be told apart from the others.
    for (const auto &c : casos)
        EXPECT_EQ(entrar(QString::fromUtf8(c.senha), c.unidade), c.codigo) << c.senha << " un " << c.unidade;
    // Neither unknown passwords nor SQL-looking text may raise an error box.
    EXPECT_TRUE(mensagens.mostradas.empty());
    QString texto = "2222-";
    // The text is passed by reference. After the single trailing dash is stripped, the shortened
    // password is written back, so texto reads 2222 afterwards.
    const auto f = fBuscarFuncionario(camada, 1, texto);
    EXPECT_EQ(f.Nome, "MARIA");
    EXPECT_EQ(texto, "2222");
}

TEST_F(EntradaDoOperador, MinusculasEntramComoMaiusculas)
{
    // Employee 2 gets the scrambled uppercase ABC9. The lowercase and mixed-case attempts below
    // match only if the lookup uppercases the typed text before scrambling it.
    camada.COMANDO_Executar(*new QString("UPDATE TABELA_FUN SET Senha = " + camada.Con_Texto(*fEmbaralharSenha("ABC9", true))
                                         + " WHERE Codigo = 2"),
                            true);
    EXPECT_EQ(entrar("abc9"), 2);
    EXPECT_EQ(entrar("AbC9"), 2);
}
