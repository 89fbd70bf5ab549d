/*
 * Builds the component's text commands and converts numbers for them. Coordinates leave as
 * single-precision points with a dot, property writes use the operator's regional form, and
 * replies are read with either separator.
 */
#include "ComandosPdf.h"

#include "util/DataJet.h"

namespace reports {

QString numeroCoordenada(double twips)
{
    // Sete algarismos significativos, como um Single escrito por extenso.
    const float pontos = static_cast<float>(twips * kPontosPorTwip);
    // Example: 250 twips → 12.5 points → "12.5".
    return QString::number(static_cast<double>(pontos), 'g', 7).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString numeroRegional(double valor)
{
    return util::textoNumeroBrasileiro(valor);
}

double lerNumeroResposta(const QString &texto, bool *ok)
{
    QString t = texto.trimmed();
    // The comma becomes a dot, so "12,5" reads as 12.5; text that is still not a number gives 0
    // and sets *ok to false.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble(ok);
}

namespace comando {

QString DrawLine(double x1, double y1, double x2, double y2)
{
    return QStringLiteral("DrawLine:") + numeroCoordenada(x1) + QLatin1Char(',') + numeroCoordenada(y1) + QLatin1Char(',')
           + numeroCoordenada(x2) + QLatin1Char(',') + numeroCoordenada(y2);
}

QString FillRectangle(double x, double y, double largura, double altura, int cor)
{
    return QStringLiteral("FillRectangle:") + numeroCoordenada(x) + QLatin1Char(',') + numeroCoordenada(y)
           + QLatin1Char(',') + numeroCoordenada(largura) + QLatin1Char(',') + numeroCoordenada(altura)
           + QLatin1Char(',') + QString::number(cor);
}

QString DrawText(const QString &texto, bool novaLinha)
{
    // The text follows the first comma unchanged, as in DrawText:True,Total.
    return QStringLiteral("DrawText:") + (novaLinha ? QStringLiteral("True") : QStringLiteral("False"))
           + QLatin1Char(',') + texto;
}

QString TextWidth(const QString &texto)
{
    return QStringLiteral("TextWidth:") + texto;
}

QString TextHeight(const QString &texto)
{
    return QStringLiteral("TextHeight:") + texto;
}

QString ler(const QString &propriedade)
{
    return propriedade + QStringLiteral(".Get");
}

QString escrever(const QString &propriedade, const QString &valor)
{
    return propriedade + QStringLiteral(":=") + valor;
}

}  // namespace comando

}  // namespace reports
