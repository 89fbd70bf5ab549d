#pragma once
// O que a impressão guarda enquanto o programa roda: a impressora dos
// relatórios, a última orientação e linha separadora do diálogo, e as
// marcas do relatório em andamento. O programa cria um e o leva a quem
// imprime.
#include "ClassPrinter.h"

namespace reports {

struct EstadoImpressao {
    ClassPrinter ImpressoraRelatorio;
    int OrientacaoImpressao = 0;  // 1 retrato, 2 paisagem; 0 ainda não escolhida
    int LinhaSeparadoraCada = 0;  // 0: sem linhas separadoras
    bool ImprimindoRelatorio = false;
    bool CancelarProgresso = false;
    // A impressora do sistema escolhida por último e a bandeja dela.
    QString impressoraAtual;
    int bandejaAtual = 0;
};

}  // namespace reports
