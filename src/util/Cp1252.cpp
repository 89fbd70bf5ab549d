/*
 * Converts between Unicode and code page 1252. Codes below 0x80 and from 0xA0 to 0xFF equal their
 * Unicode code points. Only 0x80 to 0x9F go through the 32-entry table, where 0 marks the
 * unassigned codes.
 */
#include "Cp1252.h"

namespace util {

namespace {
// 0x80 a 0x9F; 0 marca os códigos sem caractere.
constexpr char16_t kFaixa80[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};
}  // namespace

std::optional<unsigned char> paraCp1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<unsigned char>(u);
    // The reverse mapping searches the table linearly: a character found at index i becomes byte
    // 0x80 + i, and the u != 0 test keeps unassigned slots from matching.
    for (int i = 0; i < 32; ++i)
        if (kFaixa80[i] == u && u != 0)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::optional<QChar> deCp1252(unsigned char codigo)
{
    if (codigo < 0x80 || codigo >= 0xA0)
        return QChar(static_cast<char16_t>(codigo));
    const char16_t u = kFaixa80[codigo - 0x80];
    if (u == 0)
        return std::nullopt;
    return QChar(u);
}

QByteArray textoCp1252(const QString &texto)
{
    QByteArray b;
    b.reserve(texto.size());
    for (QChar c : texto)
        b.append(static_cast<char>(paraCp1252(c).value_or('?')));
    return b;
}

QString deBytesCp1252(const QByteArray &bytes)
{
    QString s;
    s.reserve(bytes.size());
    for (char b : bytes) {
        const auto codigo = static_cast<unsigned char>(b);
        // An unassigned byte falls back to the code point of the same number, so decoding never
        // drops a byte.
        s.append(deCp1252(codigo).value_or(QChar(static_cast<char16_t>(codigo))));
    }
    return s;
}

}  // namespace util
