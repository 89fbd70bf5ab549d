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
    int topoObservacoes = 540;  // 540 + 240 + 240 conforme as chaves
    // Altura (twips) que a caixa de observações pede para mostrar uma linha
    // inteira na fonte da tela; quem mede é a janela.
    int linhaObservacoes = 0;
    static RegrasLegenda da(const configBASE &config);
    // Com observações, a menor legenda: 870 + extra, ou mais quando a caixa
    // abaixo do topo dela não mostraria uma linha (fontes mais altas que as
    // de 870 twips).
    int minimo() const;
    // A altura guardada depois da regra: com observações ao menos minimo(),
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

// + e - : a nova altura da legenda (passos de 240, nunca abaixo do mínimo
// nem tomando a lista).
int alturaPorTecla(bool mais, int legenda, int lista, int minimo);

constexpr int kLarguraMinima = 8970, kAlturaMinima = 6450;

}  // namespace pickers
