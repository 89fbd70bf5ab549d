#pragma once
// Os comandos de texto do componente de PDF. O programa mede em twips, o
// componente em pontos (twips × 0,05); a largura da linha vai multiplicada
// por 0,12.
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

// Os textos dos comandos, com as coordenadas em twips.
namespace comando {
QString DrawLine(double x1, double y1, double x2, double y2);
QString FillRectangle(double x, double y, double largura, double altura, int cor);
QString DrawText(const QString &texto, bool novaLinha);
QString TextWidth(const QString &texto);
QString TextHeight(const QString &texto);
// P.Get e P:=valor.
QString ler(const QString &propriedade);
QString escrever(const QString &propriedade, const QString &valor);
}  // namespace comando

}  // namespace reports
