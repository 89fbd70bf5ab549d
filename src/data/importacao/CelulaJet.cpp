#include "CelulaJet.h"

#include "util/Cp1252.h"

#include <QtEndian>

namespace importacao {

namespace {

void acrescentarUtf8(char32_t c, QByteArray &d)
{
    if (c < 0x80) {
        d += static_cast<char>(c);
    } else if (c < 0x800) {
        d += static_cast<char>(0xc0 | (c >> 6));
        d += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        d += static_cast<char>(0xe0 | (c >> 12));
        d += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        d += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        d += static_cast<char>(0xf0 | (c >> 18));
        d += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        d += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        d += static_cast<char>(0x80 | (c & 0x3f));
    }
}

// Unidades UTF-16 para UTF-8; o par substituto vira um caractere só, e a
// metade solta (que o Access não grava) vira o caractere de substituição.
class Utf16ParaUtf8 {
public:
    explicit Utf16ParaUtf8(QByteArray &d) : d_(d) {}
    ~Utf16ParaUtf8() { soltarAlta(); }
    Utf16ParaUtf8(const Utf16ParaUtf8 &) = delete;
    Utf16ParaUtf8 &operator=(const Utf16ParaUtf8 &) = delete;

    void unidade(char16_t u)
    {
        if (QChar::isHighSurrogate(u)) {
            soltarAlta();
            alta_ = u;
            return;
        }
        if (QChar::isLowSurrogate(u)) {
            if (alta_) {
                acrescentarUtf8(QChar::surrogateToUcs4(alta_, u), d_);
                alta_ = 0;
            } else {
                acrescentarUtf8(QChar::ReplacementCharacter, d_);
            }
            return;
        }
        soltarAlta();
        acrescentarUtf8(u, d_);
    }

private:
    void soltarAlta()
    {
        if (alta_)
            acrescentarUtf8(QChar::ReplacementCharacter, d_);
        alta_ = 0;
    }
    QByteArray &d_;
    char16_t alta_ = 0;
};

// Coluna calculada: o valor começa depois de 16 bytes e do seu tamanho.
constexpr int kCalculadaTamanho = 16, kCalculadaDados = 20;

}  // namespace

QByteArray textoGuid(const unsigned char *p)
{
    const QByteArray h = QByteArray(reinterpret_cast<const char *>(p), 16).toHex().toUpper();
    auto invertido = [&](int inicio, int bytes) {
        QByteArray s;
        for (int i = bytes - 1; i >= 0; --i)
            s += h.mid(2 * (inicio + i), 2);
        return s;
    };
    return '{' + invertido(0, 4) + '-' + invertido(4, 2) + '-' + invertido(6, 2) + '-' + h.mid(16, 4) + '-'
           + h.mid(20, 12) + '}';
}

void textoJet4(const char *p, qsizetype n, QByteArray &destino)
{
    destino.truncate(0);
    const auto *b = reinterpret_cast<const unsigned char *>(p);
    Utf16ParaUtf8 saida(destino);
    if (n >= 2 && b[0] == 0xff && b[1] == 0xfe) {
        bool comprimido = true;
        for (qsizetype i = 2; i < n;) {
            if (b[i] == 0) {
                comprimido = !comprimido;
                ++i;
            } else if (comprimido) {
                saida.unidade(b[i++]);
            } else if (i + 1 < n) {
                saida.unidade(static_cast<char16_t>(b[i] | (b[i + 1] << 8)));
                i += 2;
            } else {
                break;
            }
        }
        return;
    }
    for (qsizetype i = 0; i + 1 < n; i += 2)
        saida.unidade(static_cast<char16_t>(b[i] | (b[i + 1] << 8)));
}

void textoJet3(const char *p, qsizetype n, QByteArray &destino)
{
    destino.truncate(0);
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        acrescentarUtf8(util::deCp1252(b).value_or(QChar(b)).unicode(), destino);
    }
}

QByteArray textoNaEscala(Natural128 v, int escala, bool negativo)
{
    QByteArray digitos;
    do {
        digitos.prepend(static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v);
    if (escala > 0) {
        if (digitos.size() <= escala)
            digitos.prepend(QByteArray(escala - digitos.size() + 1, '0'));
        digitos.insert(digitos.size() - escala, '.');
    }
    const bool zero = digitos.count('0') + (escala > 0 ? 1 : 0) == digitos.size();
    if (negativo && !zero)
        digitos.prepend('-');
    return digitos;
}

QByteArray textoDecimal(const unsigned char *p, int escala)
{
    if (escala < 0 || escala > 28)
        return {};
    // Quatro palavras de 32 bits, a mais significativa primeiro, cada uma little-endian.
    Natural128 v = 0;
    for (int w = 0; w < 4; ++w)
        v = (v << 32) | qFromLittleEndian<quint32>(p + 1 + 4 * w);
    return textoNaEscala(v, escala, p[0] != 0);
}

QByteArray textoDecimalCalculado(const unsigned char *p, int tamanho)
{
    constexpr int kTamanho = 16, kSinalNegativo = 0x80;
    if (tamanho < kTamanho || p[2] > 28)
        return {};
    const Natural128 v = (static_cast<Natural128>(qFromLittleEndian<quint32>(p + 4)) << 64)
                         | qFromLittleEndian<quint64>(p + 8);
    return textoNaEscala(v, p[2], p[3] == kSinalNegativo);
}

std::optional<double> dataEstendida(const unsigned char *p, int tamanho)
{
    constexpr int kDigitos = 19, kTamanho = 2 * kDigitos + 3;  // a coluna tem 42: sobra um byte
    // 01/01/0001 é o dia 0 da data estendida; 30/12/1899, o dia 0 do Jet.
    constexpr qint64 kDia0Jet = 693593;
    constexpr double kUnidadesPorDia = 864e9;
    if (tamanho < kTamanho || p[kDigitos] != ':' || p[2 * kDigitos + 1] != ':')
        return std::nullopt;
    auto numero = [&](int inicio) -> std::optional<qint64> {
        qint64 v = 0;
        for (int i = inicio; i < inicio + kDigitos; ++i) {
            if (p[i] < '0' || p[i] > '9')
                return std::nullopt;
            v = v * 10 + (p[i] - '0');
        }
        return v;
    };
    const auto dias = numero(0), unidades = numero(kDigitos + 1);
    if (!dias || !unidades || *dias > 3652058 || *unidades >= static_cast<qint64>(kUnidadesPorDia))
        return std::nullopt;
    const double serial = static_cast<double>(*dias - kDia0Jet);
    const double fracao = static_cast<double>(*unidades) / kUnidadesPorDia;
    return serial < 0 ? serial - fracao : serial + fracao;
}

bool desembrulharCalculada(const unsigned char *&p, int &tamanho)
{
    if (tamanho < kCalculadaDados)
        return false;
    const qint32 n = qFromLittleEndian<qint32>(p + kCalculadaTamanho);
    if (n < 0 || n > tamanho - kCalculadaDados)
        return false;
    p += kCalculadaDados;
    tamanho = n;
    return true;
}

}  // namespace importacao
