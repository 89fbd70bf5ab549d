/*
 * Normalises version strings into fixed-width, zero-padded parts so that plain string comparison
 * orders them numerically. The short form keeps three parts and leaves the first one unpadded.
 */
#include "Versoes.h"

#include <QStringList>

namespace updates {

namespace {
QString parte(const QString &texto, int digitos)
{
    bool numero = false;
    const qulonglong valor = texto.trimmed().toULongLong(&numero);
    if (texto.trimmed().isEmpty())
        return QString(digitos, QLatin1Char('0'));
    // A non-numeric part is kept as written, so it compares as text against the padded digits. An
    // empty part becomes all zeros.
    return numero ? QStringLiteral("%1").arg(valor, digitos, 10, QLatin1Char('0')) : texto;
}
}  // namespace

QString fVersaoComparavel(const QString &versao)
{
    QStringList partes = versao.split(QLatin1Char('.'));
    // resize fills missing parts with empty strings, which become zeros, and drops any fifth part
    // onward. For example, "10.1" becomes 10.01.000.000.
    partes.resize(4);
    const int digitos[] = {2, 2, 3, 3};
    for (int i = 0; i < 4; ++i)
        partes[i] = parte(partes[i], digitos[i]);
    return partes.join(QLatin1Char('.'));
}

QString versaoCurta(const QString &versaoProduto)
{
    if (versaoProduto.trimmed().isEmpty())
        return {};
    QStringList partes = versaoProduto.split(QLatin1Char('.'));
    partes.resize(3);
    bool ok = false;
    // The major part is not padded: "7.2.5" becomes "7.02.005". A non-numeric major part is kept
    // as trimmed text.
    const QString maior = QString::number(partes[0].trimmed().toULongLong(&ok));
    return (ok ? maior : partes[0].trimmed()) + QLatin1Char('.') + parte(partes[1], 2) + QLatin1Char('.')
           + parte(partes[2], 3);
}

bool versaoAbaixo(const QString &a, const QString &b)
{
    return fVersaoComparavel(a) < fVersaoComparavel(b);
}

}  // namespace updates
