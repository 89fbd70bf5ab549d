/*
 * Builds the column descriptions for the two picker grids. colunasPorCodigo and
 * colunasPorDescricao each put their code columns first, then share acrescentarDescricaoEmDiante
 * for everything after. In that shared part the description column takes whatever width the grid
 * has left. LegendasPreco::ler supplies the price captions and decides whether the second and
 * third price columns show.
 */
#include "ColunasSeletor.h"

namespace pickers {

namespace {

using F = ColunaLista::Formato;

int larguraDescricao(int grade, int fixas, const LegendasPreco &p, const OpcoesColunas &o)
{
    // Starts from the grid minus fixas, two 930 columns and the first 1150 price, then takes off
    // 1150 for each extra price shown. It gives back 930 when stock is hidden and 1860 when
    // min/max is hidden. Example: grade 12000, fixas 3030, second price shown, third not, stock
    // on, min/max off: 12000-3030-930-930-1150-1150+1860 = 6670.
    return grade - fixas - 930 - 930 - 1150 - (p.mostrar[1] ? 1150 : 0) - (p.mostrar[2] ? 1150 : 0)
           + (o.estoque ? 0 : 930) + (o.minMax ? 0 : 1860);
}

// A zero-width hidden entry that keeps the grid columns aligned with the query columns; here they
// fall on the promotion price, its two dates and the promotion days.
ColunaLista oculta()
{
    return {QString(), false, 0, F::Texto};
}

// Da descrição aos dias da promoção, iguais nas duas listas; fixas: a largura
// das colunas de código, que a descrição cede.
void acrescentarDescricaoEmDiante(std::vector<ColunaLista> &colunas, const LegendasPreco &p, const OpcoesColunas &o,
                                  int larguraGrade, int fixas)
{
    // The order must match the SELECT list column by column, since the model looks up colunas_ by
    // query column position.
    colunas.insert(colunas.end(), {
                                      {QStringLiteral("Descrição"), true, larguraDescricao(larguraGrade, fixas, p, o), F::Texto},
                                      {QStringLiteral("Estoque"), o.estoque, 930, F::Quantidade},
                                      {QStringLiteral("Mínimo"), o.minMax, 930, F::Quantidade},
                                      {QStringLiteral("Máximo"), o.minMax, 930, F::Quantidade},
                                      {p.texto[0], true, 1150, F::Preco},
                                      oculta(),
                                      oculta(),
                                      oculta(),
                                      {p.texto[1], p.mostrar[1], 1150, F::Preco},
                                      {p.texto[2], p.mostrar[2], 1150, F::Preco},
                                      oculta(),
                                  });
}

}  // namespace

LegendasPreco LegendasPreco::ler(Camada_BaseDados &camada, const Precos &p, bool porDescricao)
{
    LegendasPreco l;
    // The loop sets mostrar only for the second and third prices, so the first keeps its default
    // true.
    for (int i = 0; i < 3; ++i) {
        const QString semTabela = porDescricao && i == 2 ? QStringLiteral("Preço ") : QStringLiteral("Preço");
        l.texto[i] = legendaPreco(camada, p.tabela[i], p.percentual[i], semTabela);
        if (i > 0)
            l.mostrar[i] = (p.tabela[i] >= (porDescricao ? 1 : 0) && !fDescricaoTabelaPreco(camada, p.tabela[i]).isEmpty())
                           || p.percentual[i] != 0;
    }
    return l;
}

std::vector<ColunaLista> colunasPorCodigo(const LegendasPreco &p, int qualCodigo, const OpcoesColunas &o,
                                          int larguraGrade)
{
    std::vector<ColunaLista> colunas = {
        {QStringLiteral("Código"), qualCodigo == kCodigoProduto, 1500, F::Texto},
        {QStringLiteral("Código Fornecedor"), qualCodigo != kCodigoProduto, 1500, F::Texto},
    };
    // Both code columns are counted against the description width, although only one of them is
    // visible.
    acrescentarDescricaoEmDiante(colunas, p, o, larguraGrade, 3030);
    return colunas;
}

std::vector<ColunaLista> colunasPorDescricao(const LegendasPreco &p, const OpcoesColunas &o, int larguraGrade)
{
    std::vector<ColunaLista> colunas = {{QStringLiteral("Código"), false, 1500, F::Texto}};
    acrescentarDescricaoEmDiante(colunas, p, o, larguraGrade, 1530);
    return colunas;
}

}  // namespace pickers
