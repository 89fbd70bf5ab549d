// Vasilhames em aberto nos recibos numa data: as três visões, as faixas de
// idade, baixas com data depois da data pedida e a conferência com o estoque.
#include "Auxiliar.h"
#include "LinhasAbertas.h"

#include "data/motor/dao/Transacao.h"
#include "query/VasilhamesEmAberto.h"
#include "util/Formatos.h"

namespace {

// Só as colunas que o teste confere, na ordem dada.
QStringList colunas(const query::TabelaAbertos &t, std::initializer_list<int> quais)
{
    QStringList r;
    for (const QStringList &l : t.linhas) {
        QStringList s;
        for (int c : quais)
            s << l[c];
        r << s.join('|');
    }
    return r;
}

}  // namespace

class Abertos : public ComProgramaDemo {
protected:
    void SetUp() override
    {
        ComProgramaDemo::SetUp();
        gravarLinhasAbertas(sessao.camada().BancoDados);
    }
    query::TabelaAbertos ver(const QDate &ate, query::VisaoAbertos v)
    {
        return query::VasilhamesEmAberto(sessao.camada().BancoDados, ate, v);
    }
};

TEST_F(Abertos, PorVasilhameComFaixasEConferenciaDoEstoque)
{
    const QDate ate(2024, 5, 31);
    const auto t = ver(ate, query::VisaoAbertos::Vasilhame);
    ASSERT_EQ(t.legendas.size(), 12);
    EXPECT_EQ(t.tipos.size(), 12u);
    EXPECT_EQ(colunas(t, {0, 2, 3, 4, 5, 6, 7, 8, 9}),
              (QStringList{"BAR30|2|1|01/02/2024|01/02/2024|0|0|0|2", "GAR600|12|3|15/03/2024|25/05/2024|3|6|3|0"}));
    // Estoque do cadastro ao lado do aberto, e a diferença.
    jet::Recordset pro = sessao.camada().BancoDados.OpenRecordset(
        "SELECT Qt_Estoque FROM TABELA_PRO WHERE Codigo IN ('BAR30', 'GAR600') ORDER BY Codigo", jet::dbOpenSnapshot);
    const double bar30 = pro.Fields(0).toDouble();
    pro.MoveNext();
    const double gar600 = pro.Fields(0).toDouble();
    EXPECT_EQ(t.linhas[0][10], util::fFormatarQuantidade(bar30));
    EXPECT_EQ(t.linhas[0][11], util::fFormatarQuantidade(bar30 - 2));
    EXPECT_EQ(t.linhas[1][11], util::fFormatarQuantidade(gar600 - 12));
    EXPECT_EQ(t.totais.first(), "Total em aberto nos recibos 14");
    EXPECT_EQ(t.totais.last(), "Estoque dos vasilhames " + util::fFormatarQuantidade(bar30 + gar600) + ", diferença "
                                   + util::fFormatarQuantidade(bar30 + gar600 - 14));

    // Numa data anterior o recibo 2 ainda não existia.
    EXPECT_EQ(ver({2024, 5, 20}, query::VisaoAbertos::Vasilhame).totais.first(), "Total em aberto nos recibos 11");
    EXPECT_TRUE(ver({2024, 1, 31}, query::VisaoAbertos::Vasilhame).linhas.empty());
}

TEST_F(Abertos, PorVasilhameSemDistinguirMaiusculasNemExigirCadastro)
{
    // O código digitado em minúsculas é o mesmo vasilhame (e aparece como
    // está na linha mais recente); o que não está no cadastro aparece sem
    // descrição e com estoque zero.
    auto &banco = sessao.camada().BancoDados;
    gravarLinhaAberta(banco, 6, {2024, 5, 28}, 2, "gar600", 2, "NULL", "NULL");
    gravarLinhaAberta(banco, 7, {2024, 4, 20}, 3, "SEM-CADASTRO", 5, "1", "#04/30/2024#");
    const auto t = ver({2024, 5, 31}, query::VisaoAbertos::Vasilhame);
    EXPECT_EQ(colunas(t, {0, 2, 3, 4, 5, 6, 7, 8, 9}),
              (QStringList{"BAR30|2|1|01/02/2024|01/02/2024|0|0|0|2", "gar600|14|4|15/03/2024|28/05/2024|5|6|3|0",
                           "SEM-CADASTRO|4|1|20/04/2024|20/04/2024|0|0|4|0"}));
    EXPECT_FALSE(t.linhas[1][1].isEmpty());
    EXPECT_EQ(colunas(t, {1, 10, 11}).last(), "|0|-4");
    EXPECT_EQ(t.totais.first(), "Total em aberto nos recibos 20");
}

// A soma lê as duas metades dos códigos em paralelo: cada vasilhame do
// cadastro, em maiúsculas e em minúsculas, e a linha sem código dão um grupo
// cada, na ordem do banco, onde quer que caia o meio.
TEST_F(Abertos, PorVasilhameEmDuasMetadesComoNumaSo)
{
    auto &banco = sessao.camada().BancoDados;
    banco.Execute("DELETE FROM Tabela_Vasilhames");
    QStringList esperado{"|1"};
    int recibo = 10;
    for (jet::Recordset rs = banco.OpenRecordset(
             "SELECT DISTINCT Codigo_Vasilhame FROM TABELA_PRO WHERE USA_VASILHAME <> 0 ORDER BY Codigo_Vasilhame",
             jet::dbOpenSnapshot);
         !rs.EOF_(); rs.MoveNext()) {
        const QString codigo = rs.Fields(0).toString();
        gravarLinhaAberta(banco, recibo++, {2024, 5, 2}, 2, codigo.toUpper().toUtf8().constData(), 1, "NULL", "NULL");
        gravarLinhaAberta(banco, recibo++, {2024, 5, 3}, 2, codigo.toLower().toUtf8().constData(), 1, "NULL", "NULL");
        esperado << codigo.toLower() + "|2";
    }
    ASSERT_GT(esperado.size(), 3);
    // Uma linha sem código só existe num banco de antes da chave primária que
    // recusa Nulo (ou gravado por outro programa): a chave vira um índice único.
    banco.Execute("DROP INDEX ID_Vasilhames ON Tabela_Vasilhames");
    banco.Execute("CREATE UNIQUE INDEX ID_Vasilhames ON Tabela_Vasilhames (Codigo, Codigo_Vasilhame)");
    banco.Execute("INSERT INTO Tabela_Vasilhames (Codigo, Dia, Funcionario, Quantidade) VALUES (99, #05/01/2024#, 2, 1)");
    EXPECT_EQ(colunas(ver({2024, 5, 31}, query::VisaoAbertos::Vasilhame), {0, 3}), esperado);
}

TEST_F(Abertos, PorReciboEPorFuncionario)
{
    const QDate ate(2024, 5, 31);
    const auto r = ver(ate, query::VisaoAbertos::Recibo);
    EXPECT_EQ(colunas(r, {0, 1, 2, 3, 5, 6, 7, 8}),
              (QStringList{"3|01/02/2024|MARIA|BAR30|2|0|2|120", "5|15/03/2024|MARIA|GAR600|4|1|3|77",
                           "1|01/05/2024|MARIA|GAR600|10|4|6|30", "2|25/05/2024|JOAO|GAR600|3|0|3|6"}));
    EXPECT_EQ(r.totais.last(), "Linhas de recibo em aberto 4");
    EXPECT_EQ(r.tipos.size(), static_cast<size_t>(r.legendas.size()));

    const auto f = ver(ate, query::VisaoAbertos::Funcionario);
    EXPECT_EQ(colunas(f, {0, 1, 2, 3, 4, 5, 6, 7, 8}),
              (QStringList{"3|JOAO|3|1|25/05/2024|3|0|0|0", "2|MARIA|11|3|01/02/2024|0|6|3|2"}));
    EXPECT_EQ(f.totais, (QStringList{"Total em aberto nos recibos 14", "Recibos em aberto 4"}));
    EXPECT_EQ(f.tipos.size(), static_cast<size_t>(f.legendas.size()));
    EXPECT_EQ(query::tituloAbertos(query::VisaoAbertos::Funcionario, ate),
              "Vasilhames em aberto em 31/05/2024, por funcionário");
    EXPECT_FALSE(query::visaoAbertosDe("produto").has_value());

    // O zelta-cli escreve cada célula em UTF-8 direto: o mesmo texto da grade.
    for (const auto &t : {r, f, ver(ate, query::VisaoAbertos::Vasilhame)})
        for (size_t l = 0; l < t.linhas.size(); ++l)
            for (int c = 0; c < t.legendas.size(); ++c) {
                QByteArray utf8;
                t.linhas.acrescentarUtf8(l, c, utf8);
                EXPECT_EQ(utf8, t.linhas.texto(l, c).toUtf8()) << l << " " << c;
            }
}

TEST_F(Abertos, AosLotesEmOutraLinhaDeExecucaoComoNumaTabelaSo)
{
    // Mais linhas que um lote, com códigos que só aparecem num lote seguinte,
    // códigos que voltam e horas diferentes no mesmo dia.
    jet::Database &banco = sessao.camada().BancoDados;
    {
        jet::Transacao transacao;
        jet::Recordset rs = banco.OpenRecordset("Tabela_Vasilhames", jet::dbOpenTable);
        for (int i = 0; i < 20000; ++i) {
            rs.AddNew();
            rs.SetField("Codigo", 1000 + i / 3);
            rs.SetField("Dia", QDateTime(QDate(2024, 1, 1).addDays(i / 200), QTime(8, 0).addSecs(i % 200 * 60)));
            rs.SetField("Funcionario", 2 + i % 2);
            rs.SetField("Codigo_Vasilhame", QStringLiteral("L%1").arg(i % 12000));
            rs.SetField("Quantidade", 1 + i % 4);
            rs.Update();
        }
        transacao.confirmar();
    }
    const QDate ate(2024, 5, 31);
    for (const auto visao :
         {query::VisaoAbertos::Recibo, query::VisaoAbertos::Vasilhame, query::VisaoAbertos::Funcionario}) {
        const query::TabelaAbertos inteira = ver(ate, visao);
        QList<QStringList> recebidas;
        int lotes = 0;
        query::CelulasAbertas quemRecebe;
        const query::TabelaAbertos aosLotes =
            query::VasilhamesEmAberto(banco, ate, visao, nullptr, [&](query::CelulasAbertas &bloco) {
                quemRecebe.receberLote(bloco.retirarLote());
                ++lotes;
                for (const QStringList &linha : quemRecebe)
                    recebidas << linha;
            });
        EXPECT_TRUE(aosLotes.linhas.empty());
        EXPECT_EQ(aosLotes.totais, inteira.totais);
        EXPECT_EQ(aosLotes.legendas, inteira.legendas);
        ASSERT_EQ(recebidas.size(), static_cast<qsizetype>(inteira.linhas.size()));
        EXPECT_EQ(recebidas, QList<QStringList>(inteira.linhas.begin(), inteira.linhas.end()));
        if (visao == query::VisaoAbertos::Recibo) {
            EXPECT_GT(lotes, 2);
        }
    }
}
