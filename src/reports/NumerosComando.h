#pragma once
// Unidades e textos de números na conversa com o componente de PDF: o
// programa mede em twips, o componente em pontos (twips × 0,05); a largura da
// linha vai multiplicada por 0,12.
#include <QString>

namespace reports {

constexpr double kPontosPorTwip = 0.05;
constexpr double kPontosPorLarguraLinha = 0.12;

// Coordenada de DrawLine e FillRectangle: precisão simples, forma geral,
// sempre com ponto decimal (12.5 em qualquer região).
QString numeroCoordenada(double twips);
// Valor de CurrentX:=, CurrentY:=, FontSize:= e DrawWidth:=: a forma geral da
// região do operador (12,5 no Brasil).
QString numeroRegional(double valor);
// Uma resposta numérica do componente (com ponto ou vírgula).
double lerNumeroResposta(const QString &texto, bool *ok = nullptr);

}  // namespace reports
