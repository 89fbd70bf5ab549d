/*
 * Implements the exact decimal used for CURRENCY and DECIMAL values as a 128-bit signed mantissa
 * plus a count of fraction digits, so the value is mantissa / 10^escala. Text, doubles and
 * integers come in through the factory functions; sums, products and divisions work on the
 * mantissas directly. Every result passes through ajustado, which drops fraction digits (rounding
 * half to even) until the mantissa has at most 28 digits, then strips trailing zeros; it gives
 * nullopt when even the integer part has more than 28 digits. Intermediate mantissas are kept
 * below 10^37, so one more multiplication by ten still fits in 128 bits.
 */
#include "data/motor/comum/NumeroExato.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace jet {

namespace {

using i128 = Inteiro128;

// Builds 10^n by repeated multiplication so it can run at compile time; callers keep n at or below
// 38, the largest power of ten that fits in the signed 128-bit type.
constexpr i128 potencia(int n)
{
    i128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Acima disto a mantissa ainda cabe multiplicada por dez.
constexpr i128 kLimiteAcumulo = potencia(37);
constexpr i128 kLimite28 = potencia(NumeroExato::kAlgarismos);

// Counts the decimal digits of the magnitude, with zero counting as one digit.
int algarismos(i128 m)
{
    if (m < 0)
        m = -m;
    int n = 1;
    while (m >= 10) {
        m /= 10;
        ++n;
    }
    return n;
}

// m / 10^k arredondado, metade para o par.
i128 dividirArredondando(i128 m, int k)
{
    // For example, m = 25 and k = 1 gives q = 2 and r = 5; r equals d - r and q is even, so the
    // result stays 2, while 35 rounds to 4.
    if (k <= 0)
        return m;
    // Every mantissa is smaller in magnitude than 10^39, so dividing by a larger power always
    // rounds to zero.
    if (k > 38)
        return 0;
    const i128 d = potencia(k);
    const bool negativo = m < 0;
    const i128 a = negativo ? -m : m;
    i128 q = a / d;
    const i128 r = a % d;
    // r > d - r e não 2r > d: com d = 10^38, 2r passaria do maior int128.
    if (r > d - r || (r == d - r && (q & 1)))
        ++q;
    return negativo ? -q : q;
}

// Cabe em 28 algarismos, tirando casas se preciso; nullopt se nem assim.
std::optional<NumeroExato> ajustado(NumeroExato n)
{
    // The scale is capped first, and the integer digits are then trimmed one at a time. For
    // example, a 30-digit mantissa with scale 5 loses two fraction digits and ends with scale 3.
    if (n.escala > NumeroExato::kAlgarismos) {
        n.mantissa = dividirArredondando(n.mantissa, n.escala - NumeroExato::kAlgarismos);
        n.escala = NumeroExato::kAlgarismos;
    }
    while ((n.mantissa >= kLimite28 || n.mantissa <= -kLimite28) && n.escala > 0) {
        n.mantissa = dividirArredondando(n.mantissa, 1);
        --n.escala;
    }
    if (n.mantissa >= kLimite28 || n.mantissa <= -kLimite28)
        return std::nullopt;
    return n.normalizado();
}

}  // namespace

// Leading zeros are not significant, and digits after an exponent mark are not counted, so
// "0.1234567890123456" counts 16 digits and is exact, but "1.5e300" counts 2.
bool literalExato(const QString &numero)
{
    int significativos = 0;
    bool comecou = false;
    for (const QChar c : numero) {
        if (c == QLatin1Char('e') || c == QLatin1Char('E'))
            break;
        if (!c.isDigit())
            continue;
        comecou = comecou || c != QLatin1Char('0');
        significativos += comecou ? 1 : 0;
    }
    return significativos > 15 && NumeroExato::deTexto(numero.toLatin1()).has_value();
}

// Accepts surrounding spaces, one sign, digits with at most one point, and an optional exponent;
// any other leftover character gives nullopt. For example, "1.5e3" reads as mantissa 15 and scale
// 1, the exponent moves the scale to -2, and the loop below turns that into 1500 with scale 0.
std::optional<NumeroExato> NumeroExato::deTexto(const char *p, int n)
{
    int i = 0;
    while (i < n && p[i] == ' ')
        ++i;
    bool negativo = false;
    if (i < n && (p[i] == '-' || p[i] == '+'))
        negativo = p[i++] == '-';
    NumeroExato r;
    bool algum = false, ponto = false, cortou = false;
    int deslocamento = 0;  // algarismos inteiros que não couberam
    for (; i < n; ++i) {
        const char c = p[i];
        if (c == '.' && !ponto) {
            ponto = true;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        algum = true;
        // Integer digits that do not fit raise the exponent instead. Only the first dropped
        // fraction digit decides whether to round up, and it rounds a half upward.
        if (r.mantissa >= kLimiteAcumulo) {
            // Algarismos além dos que a mantissa guarda: na fração somem
            // (com arredondamento pelo primeiro), na parte inteira contam.
            if (!ponto)
                ++deslocamento;
            else if (!cortou && c >= '5')
                ++r.mantissa;
            cortou = cortou || ponto;
            continue;
        }
        r.mantissa = r.mantissa * 10 + (c - '0');
        if (ponto)
            ++r.escala;
    }
    if (!algum)
        return std::nullopt;
    int expoente = deslocamento;
    if (i < n && (p[i] == 'e' || p[i] == 'E')) {
        ++i;
        bool expNegativo = false;
        if (i < n && (p[i] == '-' || p[i] == '+'))
            expNegativo = p[i++] == '-';
        int e = 0;
        bool temExp = false;
        for (; i < n && p[i] >= '0' && p[i] <= '9'; ++i) {
            temExp = true;
            if (e < 1000)
                e = e * 10 + (p[i] - '0');
        }
        if (!temExp)
            return std::nullopt;
        expoente += expNegativo ? -e : e;
    }
    while (i < n && p[i] == ' ')
        ++i;
    if (i != n)
        return std::nullopt;
    r.escala -= expoente;
    // A negative scale is turned into trailing zeros of the mantissa; this fails if the mantissa
    // would pass 10^38.
    while (r.escala < 0) {
        if (r.mantissa >= kLimiteAcumulo)
            return std::nullopt;
        r.mantissa *= 10;
        ++r.escala;
    }
    if (negativo)
        r.mantissa = -r.mantissa;
    return ajustado(r);
}

std::optional<NumeroExato> NumeroExato::deReal(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    // Caminho curto do valor de moeda de um arquivo antigo: até quatro casas
    // que voltam ao mesmo double são os mesmos algarismos de %.15g.
    if (std::fabs(v) < 1e11) {
        // For example, 0.1 scales to 1000, and 1000 / 10000 gives back 0.1, so the result is
        // {1000, 4}, normalized to {1, 1}.
        const double escalado = std::nearbyint(v * 10000.0);
        if (escalado / 10000.0 == v)
            return NumeroExato{static_cast<qint64>(escalado), 4}.normalizado();
    }
    char texto[40];
    // %.15g can write an exponent, such as "1e+20", and deTexto reads that form.
    const int n = std::snprintf(texto, sizeof texto, "%.15g", v);
    return deTexto(texto, n);
}

QByteArray NumeroExato::texto() const
{
    const bool negativo = mantissa < 0;
    i128 a = negativo ? -mantissa : mantissa;
    char algs[48];
    int n = 0;
    do {
        algs[n++] = static_cast<char>('0' + static_cast<int>(a % 10));
        a /= 10;
    } while (a > 0);
    // Pads with zeros so at least one digit comes before the point. For example, mantissa 5 with
    // scale 3 becomes the digits 0005 and is written as "0.005".
    while (n <= escala)
        algs[n++] = '0';
    QByteArray r;
    r.reserve(n + 2);
    if (negativo)
        r += '-';
    for (int k = n - 1; k >= 0; --k) {
        r += algs[k];
        if (k == escala && k > 0)
            r += '.';
    }
    return r;
}

double NumeroExato::real() const
{
    // Goes through the text form, so the double comes from Qt's conversion of the decimal string.
    return texto().toDouble();
}

NumeroExato NumeroExato::normalizado() const
{
    NumeroExato r = *this;
    if (r.mantissa == 0)
        return {0, 0};
    // For example, 1250 with scale 2 becomes 125 with scale 1; zero always becomes scale 0.
    while (r.escala > 0 && r.mantissa % 10 == 0) {
        r.mantissa /= 10;
        --r.escala;
    }
    return r;
}

NumeroExato NumeroExato::arredondado(int casas) const
{
    if (escala <= casas)
        return *this;
    return NumeroExato{dividirArredondando(mantissa, escala - casas), casas}.normalizado();
}

int NumeroExato::algarismosInteiros() const
{
    // Truncates the fraction. For example, 123.45 gives 3 and 0.5 gives 0, because a zero integer
    // part counts as no digits.
    const i128 inteira = mantissa / potencia(escala);
    return inteira == 0 ? 0 : algarismos(inteira);
}

bool NumeroExato::cabeNaMoeda() const
{
    const NumeroExato q = arredondado(4);
    // After rounding to four places, the value is scaled to ten-thousandths, the unit in which
    // CURRENCY is stored as a 64-bit integer.
    const i128 escalada = q.mantissa * potencia(4 - q.escala);
    return escalada >= std::numeric_limits<qint64>::min() && escalada <= std::numeric_limits<qint64>::max();
}

std::optional<NumeroExato> NumeroExato::somar(NumeroExato a, NumeroExato b)
{
    // The operand with more fraction digits becomes a. b is scaled up while it stays below 10^37;
    // otherwise a gives up fraction digits, so the sum loses precision but does not overflow.
    if (a.escala < b.escala)
        std::swap(a, b);
    // Alinha b às casas de a; o que não couber sai das casas de a.
    while (a.escala > b.escala) {
        if (b.mantissa < kLimiteAcumulo && b.mantissa > -kLimiteAcumulo) {
            b.mantissa *= 10;
            ++b.escala;
        } else {
            a.mantissa = dividirArredondando(a.mantissa, 1);
            --a.escala;
        }
    }
    return ajustado({a.mantissa + b.mantissa, a.escala});
}

std::optional<NumeroExato> NumeroExato::multiplicar(NumeroExato a, NumeroExato b)
{
    i128 produto;
    // Produto grande demais: cada fator perde a última casa até caber.
    while (__builtin_mul_overflow(a.mantissa, b.mantissa, &produto)) {
        NumeroExato &maior = algarismos(a.mantissa) >= algarismos(b.mantissa) ? a : b;
        if (maior.escala == 0)
            return std::nullopt;
        maior.mantissa = dividirArredondando(maior.mantissa, 1);
        --maior.escala;
    }
    return ajustado({produto, a.escala + b.escala});
}

std::optional<NumeroExato> NumeroExato::dividir(NumeroExato a, qint64 n)
{
    // Mais casas no dividendo, enquanto a mantissa couber: o quociente as guarda.
    while (a.escala < 2 * kAlgarismos && a.mantissa < kLimiteAcumulo / 10 && a.mantissa > -kLimiteAcumulo / 10) {
        a.mantissa *= 10;
        ++a.escala;
    }
    const bool negativo = a.mantissa < 0;
    const i128 m = negativo ? -a.mantissa : a.mantissa;
    i128 q = m / n;
    const i128 r = m % n;
    if (r * 2 > n || (r * 2 == n && (q & 1)))
        ++q;
    return ajustado({negativo ? -q : q, a.escala});
}

int NumeroExato::comparar(NumeroExato a, NumeroExato b)
{
    // The sign of a - b decides the order; this relies on somar succeeding whenever both operands
    // fit.
    const auto d = somar(a, {-b.mantissa, b.escala});
    if (d)
        return d->mantissa < 0 ? -1 : d->mantissa > 0 ? 1 : 0;
    return a.mantissa < 0 ? -1 : 1;  // só estoura com sinais opostos
}

}  // namespace jet
