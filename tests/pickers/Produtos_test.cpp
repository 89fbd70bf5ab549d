// zelta-cli produtos sobre o banco de demonstração: o que os seletores
// listam, a busca completa que perdoa acentos e letras de mesmo som, e o
// índice que a conferência dos vasilhames usa.
#include "Auxiliar.h"

#include <QProcess>

namespace {

QStringList produtos(const QString &pasta, const QStringList &args)
{
    QProcess p;
    p.setProcessEnvironment(ambienteCli(pasta));
    p.start(QStringLiteral(ZELTA_CLI), QStringList{"produtos", "--banco", pasta + "/Zelta.mdb"} + args);
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

QStringList codigos(const QStringList &linhas)
{
    QStringList r;
    for (const QString &l : linhas.mid(1))
        r << l.section('\t', 0, 0);
    return r;
}

}  // namespace

class Produtos : public ComPasta {
protected:
    void SetUp() override { ASSERT_TRUE(criarDemo(pasta.path())); }
};

TEST_F(Produtos, PorCodigoPosicionaESoListaVasilhamesAtivosVisiveis)
{
    const QStringList linhas = produtos(pasta.path(), {"--codigo", "gar"});
    EXPECT_EQ(linhas.value(0), "Código\tDescrição\tEstoque\tATACADO\tVAREJO");
    EXPECT_EQ(codigos(linhas), QStringList({"GAR1L", "GAR600", "GFA10", "JRR05", "P13"}));
    const QStringList todos = codigos(produtos(pasta.path(), {}));
    EXPECT_TRUE(todos.contains("BAR30"));
    EXPECT_FALSE(todos.contains("ENGOC"));  // oculto
    EXPECT_FALSE(todos.contains("BARIN"));  // inativo
    EXPECT_FALSE(todos.contains("0001"));   // não é vasilhame de ninguém
    // Um código de barras vira o código do produto.
    QProcess sql;
    sql.setProcessEnvironment(ambienteCli(pasta.path()));
    sql.start(ZELTA_CLI, {"sql", "--banco", pasta.path() + "/Zelta.mdb", "INSERT INTO TABELA_CODIGO VALUES ('P13', '7891')"});
    sql.waitForFinished();
    EXPECT_EQ(codigos(produtos(pasta.path(), {"--codigo", "7891"})), QStringList({"P13"}));
}

TEST_F(Produtos, ConsultaCompletaPerdoaAcentosESom)
{
    struct Caso {
        const char *busca;
        QStringList esperados;
    };
    const Caso casos[] = {
        {"garrafa agua", {"GFA10"}},
        {"agua", {"GAL20", "GFA10"}},
        {"xope", {"BAR30", "BAR50", "CXT40"}},
        {"caicha termica", {"CXT40"}},
        {"jelo", {"CXG20"}},
        {"assai", {}},  // ss e ç não se encontram: não são letras de mesmo som aqui
        {"acai", {"JRR05"}},
        {"", {"BAR30", "BAR50", "P13", "CXG20", "CXT40", "ENG1L", "ENG600", "GAL20", "GAR1L", "GAR600", "GFA10", "JRR05"}},
    };
    for (const Caso &c : casos) {
        QStringList achados = codigos(produtos(pasta.path(), {"--descricao", QString::fromUtf8(c.busca), "--completa"}));
        QStringList esperados = c.esperados;
        achados.sort();
        esperados.sort();
        EXPECT_EQ(achados, esperados) << c.busca;
    }
    // Sem --completa a lista inteira vem, a partir da primeira descrição que começa com o texto.
    EXPECT_EQ(codigos(produtos(pasta.path(), {"--descricao", "gal"})).value(0), "GAL20");
}

TEST_F(Produtos, PartidaCriaOIndiceDaConferenciaDosVasilhames)
{
    auto sql = [&](const QString &instrucao) {
        QProcess p;
        p.setProcessEnvironment(ambienteCli(pasta.path()));
        p.start(ZELTA_CLI, {"sql", "--banco", pasta.path() + "/Zelta.mdb", instrucao});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardError());
    };
    const QString criar = "CREATE INDEX UsaVasilhame ON TABELA_PRO (USA_VASILHAME, Codigo_Vasilhame)";
    EXPECT_TRUE(sql(criar).contains("3375")) << "o demo já cria o índice";
    EXPECT_EQ(sql("DROP INDEX UsaVasilhame ON TABELA_PRO"), "");
    produtos(pasta.path(), {"--codigo", "P"});  // a partida confere a estrutura do banco
    EXPECT_TRUE(sql(criar).contains("3375")) << "a partida recriou o índice";
}
