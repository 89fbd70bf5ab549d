#pragma once
// O leiaute dos dois seletores, em twips: botões embaixo, lista, divisor e
// legenda, e as regras da altura da legenda (arrastar e teclas + e -).
#include <QRect>

class configBASE;

namespace pickers {

// Altura mínima da legenda e o acréscimo das linhas de fornecedor e OS.
struct RegrasLegenda {
    bool observacoes = false;  // MostrarObsF3F4
    int extra = 0;             // 240 com MostrarFornecedorF3F4 ou MostrarQtdOSF3F4
    int minimoArrasto = 870;   // 870 + 240 + 240 conforme as chaves
    static RegrasLegenda da(const configBASE &config);
    // A altura guardada depois da regra: com observações ao menos 870 + extra,
    // sem elas sempre 600 + extra.
    int valida(int guardada) const;
};

struct Leiaute {
    QRect ok, cancela, atualiza, lista, legenda, divisor, observacoes;
};

// interna: área interna da janela; botao: tamanho de um botão; obs: canto da
// caixa de observações dentro da legenda.
Leiaute pOrganizarJanelaF3F4(QSize interna, int topoLista, QSize botao, int alturaLegenda, bool observacoes,
                             QPoint obs);

// + e - : a nova altura da legenda (passos de 240, nunca abaixo de 870 nem
// tomando a lista).
int alturaPorTecla(bool mais, int legenda, int lista);

constexpr int kLarguraMinima = 8970, kAlturaMinima = 6450;

}  // namespace pickers
