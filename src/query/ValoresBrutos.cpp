/*
 * Converts raw Jet values: anything that is not a number reads as 0, anything that is not text
 * reads as empty, and codes become upper-cased keys for case-insensitive matching.
 */
#include "ValoresBrutos.h"

namespace query {

double numeroBruto(const jet::ValorBruto &v)
{
    return v.tipo == jet::ValorBruto::Real ? v.d : v.tipo == jet::ValorBruto::Inteiro ? static_cast<double>(v.i) : 0;
}

QString textoBruto(const jet::ValorBruto &v)
{
    return v.tipo == jet::ValorBruto::Texto ? QString::fromUtf8(v.p, v.n) : QString();
}

QByteArray chaveDoCodigo(const jet::ValorBruto &v, std::array<char, 64> &espaco)
{
    // ASCII codes of up to 64 bytes are upper-cased into the caller's buffer, and fromRawData
    // returns a view of it, valid only until espaco is reused. Longer or non-ASCII codes go
    // through QString::toUpper.
    bool ascii = v.n <= static_cast<int>(espaco.size());
    for (int i = 0; ascii && i < v.n; ++i)
        ascii = static_cast<unsigned char>(v.p[i]) < 0x80;
    if (!ascii)
        return textoBruto(v).toUpper().toUtf8();
    for (int i = 0; i < v.n; ++i)
        espaco[i] = v.p[i] >= 'a' && v.p[i] <= 'z' ? static_cast<char>(v.p[i] - 'a' + 'A') : v.p[i];
    return QByteArray::fromRawData(espaco.data(), v.n);
}

}  // namespace query
