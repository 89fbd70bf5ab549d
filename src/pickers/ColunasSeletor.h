#pragma once
// As colunas das grades dos dois seletores: legendas, larguras e quais
// aparecem, pela configuração e pela largura da grade.
#include "Instrucoes.h"
#include "ListaProdutos.h"

#include <vector>

namespace pickers {

// As legendas das colunas de preço, lidas uma vez por carga da lista.
struct LegendasPreco {
    QString texto[3];
    bool mostrar[3] = {true, false, false};
    // porDescricao: a segunda e a terceira só com tabela acima de 0, e a
    // terceira sem tabela se chama "Preço " (com o branco).
    static LegendasPreco ler(Camada_BaseDados &camada, const Precos &p, bool porDescricao);
};

struct OpcoesColunas {
    bool estoque = true;  // configINI.OPER_MostrarEstoque
    bool minMax = false;  // MostrarMinMaxF3F4 e OPER_MostrarEstoqueMinMax
};

// larguraGrade em twips.
std::vector<ColunaLista> colunasPorCodigo(const LegendasPreco &precos, int qualCodigo, const OpcoesColunas &o,
                                          int larguraGrade);
std::vector<ColunaLista> colunasPorDescricao(const LegendasPreco &precos, const OpcoesColunas &o, int larguraGrade);

constexpr PosicoesLista kPosicoesPorCodigo{0, 6, 7, 8, 9, 12};
constexpr PosicoesLista kPosicoesPorDescricao{0, 5, 6, 7, 8, 11};

}  // namespace pickers
