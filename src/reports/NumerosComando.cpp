/*
 * Converts numbers for the PDF component's commands: twips to points written with a decimal point,
 * values in Brazilian form, and replies read with either separator.
 */
#include "NumerosComando.h"

#include "util/DataJet.h"

namespace reports {

QString numeroCoordenada(double twips)
{
    // Sete algarismos significativos, como um Single escrito por extenso.
    const float pontos = static_cast<float>(twips * kPontosPorTwip);
    return QString::number(static_cast<double>(pontos), 'g', 7).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString numeroRegional(double valor)
{
    return util::textoNumeroBrasileiro(valor);
}

double lerNumeroResposta(const QString &texto, bool *ok)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // "12,5" and "12.5" both read as 12.5.
    return t.toDouble(ok);
}

}  // namespace reports
