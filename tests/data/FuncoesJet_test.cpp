// As funções do Jet pelo nome registrado, num arquivo SQLite real, com a
// semântica do VBA no Windows brasileiro.
#include "Auxiliar.h"
#include "data/BancoFuncoes.h"
#include "data/CasosFuncoesJet.h"
#include "data/motor/vba/RegistroFuncoes.h"

class FuncoesJet : public ComPasta {
protected:
    BancoFuncoes banco{caminho("funcoes.db")};
};

TEST_F(FuncoesJet, Textos)
{
    banco.conferir(casos::textos);
}

TEST_F(FuncoesJet, ConversoesNumerosEEscolhas)
{
    banco.conferir(casos::conversoesNumerosEEscolhas);
}

TEST_F(FuncoesJet, Datas)
{
    banco.conferir(casos::datas);
}

TEST_F(FuncoesJet, FormatNumerosDatasETextos)
{
    banco.conferir(casos::format);
}

TEST_F(FuncoesJet, FuncoesDoVbAlemDasBasicas)
{
    banco.conferir(casos::funcoesVb);
}

TEST_F(FuncoesJet, TabelaUnicaDizOQueOTradutorPodeChamar)
{
    using jet::TipoExpr;
    const struct {
        const char *nome;
        const char *sqlite;
        TipoExpr retorno;
        int doArgumento;
    } casos[] = {
        {"IIF", "jet_iif", TipoExpr::Variante, 1},  {"NZ", "jet_nz", TipoExpr::Variante, 0},
        {"FORMAT", "jet_format", TipoExpr::Texto, -1}, {"DATEADD", "jet_dateadd", TipoExpr::Data, -1},
        {"CCUR", "jet_ccur", TipoExpr::Moeda, -1},  {"CLNG", "jet_clng", TipoExpr::Inteiro, -1},
        {"FIRST", "jet_first", TipoExpr::Variante, 0}, {"STDEV", "jet_stdev", TipoExpr::Duplo, -1},
    };
    for (const auto &c : casos) {
        const jet::FuncaoJet *f = jet::funcaoJet(c.nome);
        ASSERT_NE(f, nullptr) << c.nome;
        EXPECT_STREQ(f->nomeSqlite, c.sqlite);
        EXPECT_EQ(f->retorno, c.retorno) << c.nome;
        EXPECT_EQ(f->doArgumento, c.doArgumento) << c.nome;
    }
    EXPECT_NE(jet::funcaoJet("STDEV")->final, nullptr);
    // Nem as internas nem as do SQLite são chamáveis pelo nome.
    for (const char *nome : {"JET_CAT", "PRINTF", "SQLITE_VERSION", "ZEROBLOB", "iif"})
        EXPECT_EQ(jet::funcaoJet(nome), nullptr) << nome;
    // O SQLite não conhece funções que não estão na tabela.
    EXPECT_EQ(banco.avaliar("jet_nao_existe(1)").left(8).toStdString(), "sintaxe:");
}
