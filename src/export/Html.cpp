/*
 * Escapes text for the exported page, so every character either exists in Windows-1252 or becomes
 * a numeric character reference.
 */
#include "Html.h"

#include "util/Cp1252.h"

namespace exportacao {

QString escaparHtml(const QString &texto)
{
    QString s;
    s.reserve(texto.size() + 8);
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        switch (c.unicode()) {
        case '&': s += QLatin1String("&amp;"); break;
        case '<': s += QLatin1String("&lt;"); break;
        case '>': s += QLatin1String("&gt;"); break;
        case '"': s += QLatin1String("&quot;"); break;
        default:
            // Characters that util::paraCp1252 accepts are copied unchanged.
            if (util::paraCp1252(c)) {
                s += c;
            } else if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
                // A surrogate pair becomes one reference to the full code point, for example
                // U+1F600 gives "&#128512;", and the low half is skipped. A lone surrogate falls
                // to the last branch.
                s += QStringLiteral("&#%1;").arg(QChar::surrogateToUcs4(c, texto.at(i + 1)));
                ++i;
            } else {
                s += QStringLiteral("&#%1;").arg(c.unicode());
            }
        }
    }
    return s;
}

}  // namespace exportacao
