/*
 * Converts the arguments of Jet functions the way Brazilian-locale VB reads them, and writes
 * results and errors through the abstract Valor and Contexto. numeroDe, dataDe and logicoDe
 * convert without failing. The exigir helpers build on them: on bad input they call falhar and
 * return nullopt, so a function just returns when a value is empty. The resultado helpers put
 * numbers, text, booleans and currency into the context in the forms the engine expects.
 */
#include "data/motor/vba/ArgumentosFuncao.h"


#include "data/motor/comum/ErroJet.h"
#include "data/motor/vba/FuncoesJet.h"
#include "data/motor/comum/TiposDao.h"
#include "util/DataJet.h"

#include <cmath>

namespace jet::funcoes {

bool ehNulo(Valor *v)
{
    return v->tipo() == Valor::Nulo;
}

bool ehTexto(Valor *v)
{
    return v->tipo() == Valor::Texto;
}

QString textoDe(Valor *v)
{
    return QString::fromUtf8(v->utf8());
}

QString textoVb(Valor *v, int tipoDao)
{
    switch (v->tipo()) {
    case Valor::Inteiro:
        // An integer prints as plain digits unless it is a date; as a date it falls through and is
        // read as a real date serial.
        if (tipoDao != dbDate)
            return QString::number(v->inteiro());
        [[fallthrough]];
    case Valor::Real:
        if (tipoDao == dbDate)
            return util::textoDataBrasileira(v->real());
        // Um Single tem sete algarismos: CStr(CSng(0,1)) é 0,1.
        return util::textoNumeroBrasileiro(v->real(), tipoDao == dbSingle ? 7 : 15);
    default:
        return textoDe(v);
    }
}

int tipoDoArgumento(int argc, Valor **argv, int indice)
{
    // An extra argument beyond argc counts as 0, meaning no source type.
    return indice < argc ? argv[indice]->inteiroCurto() : 0;
}

namespace {

int algarismoNaBase(QChar c, int base)
{
    // Digits give 0 to 9 and A to F in either case give 10 to 15; anything at or above the base is
    // rejected, so 9 in base 8 gives -1.
    const int d = c.isDigit() ? c.digitValue()
                  : (c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F'))
                      ? c.toUpper().unicode() - 'A' + 10
                      : -1;
    return d < base ? d : -1;
}

}  // namespace

LeituraHex lerHexOuOctal(const QString &texto, int inicio)
{
    LeituraHex r;
    // There must be an & and at least one character after it.
    if (inicio + 1 >= texto.size() || texto[inicio] != QLatin1Char('&'))
        return r;
    const QChar marca = texto[inicio + 1].toUpper();
    const int base = marca == QLatin1Char('H') ? 16 : 8;
    // &H and &O skip two characters; a bare & followed by an octal digit skips one and reads
    // octal.
    int i = inicio + (marca == QLatin1Char('H') || marca == QLatin1Char('O') ? 2 : 1);
    if (i == inicio + 1 && algarismoNaBase(texto[i], 8) < 0)
        return r;
    const int comeco = i;
    quint64 valor = 0;
    for (int d; i < texto.size() && (d = algarismoNaBase(texto[i], base)) >= 0; ++i) {
        valor = valor * static_cast<quint64>(base) + static_cast<quint64>(d);
        // Above 32 bits the value stays empty and fim marks where reading stopped.
        if (valor > 0xFFFFFFFFull)
            return {std::nullopt, i, 0};
    }
    r.fim = i;
    r.algarismos = i - comeco;
    // Até 16 bits é um Integer, depois um Long: os dois em complemento de dois.
    if (valor <= 0xFFFF && (base == 8 || r.algarismos <= 4))
        r.valor = static_cast<qint16>(static_cast<quint16>(valor));
    else
        r.valor = static_cast<qint32>(static_cast<quint32>(valor));
    return r;
}

namespace {

// Texto que o VB lê como número: "1.234,5" ou as formas &H e &O.
std::optional<double> numeroDoTexto(const QString &t)
{
    if (auto n = util::lerNumeroBrasileiro(t))
        return n;
    const QString aparado = t.trimmed();
    const LeituraHex hex = lerHexOuOctal(aparado, 0);
    // The whole trimmed text must be read, with at least one digit, so &H alone or &H1Fx is not a
    // number.
    if (hex.valor && hex.fim == aparado.size() && hex.algarismos > 0)
        return hex.valor;
    return std::nullopt;
}

}  // namespace

bool ehNumeroComVirgula(const QString &texto)
{
    return texto.contains(QLatin1Char(',')) && util::lerNumeroBrasileiro(texto).has_value();
}

std::optional<double> numeroDe(Valor *v, bool aceitaData)
{
    switch (v->tipo()) {
    case Valor::Inteiro:
    case Valor::Real:
        // Integers are read through real() as well, so every number comes back as a double.
        return v->real();
    case Valor::Texto: {
        const QString t = textoDe(v);
        if (auto n = numeroDoTexto(t))
            return n;
        // Dates are accepted only when asked, and become the Jet serial number.
        if (aceitaData)
            if (auto d = util::lerDataBrasileira(t))
                return util::paraNumeroJet(*d);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<double> dataDe(Valor *v)
{
    if (ehTexto(v)) {
        // "3,9" é o número 3,9 (um dia e horas), não 3 de setembro.
        const QString t = textoDe(v);
        if (ehNumeroComVirgula(t))
            return util::lerNumeroBrasileiro(t);
        if (auto d = util::lerDataBrasileira(t))
            return util::paraNumeroJet(*d);
        return std::nullopt;
    }
    // Anything that is not text goes through numeroDe without date reading; Nulo and binary give
    // nullopt.
    return numeroDe(v, false);
}

std::optional<bool> logicoDe(Valor *v)
{
    if (ehTexto(v)) {
        const QString t = textoDe(v).trimmed().toLower();
        // The text is trimmed and lowered first; não is read with fromUtf8 because of its
        // non-ASCII letter.
        for (const char *sim : {"verdadeiro", "sim", "true", "yes", "on", "ativado"})
            if (t == QLatin1String(sim))
                return true;
        for (const char *nao : {"falso", "não", "false", "no", "off", "desativado"})
            if (t == QString::fromUtf8(nao))
                return false;
    }
    // Otherwise any number that is not zero counts as true, so the text 0,5 is true.
    if (auto n = numeroDe(v, false))
        return *n != 0;
    return std::nullopt;
}

std::optional<double> exigirNumero(Contexto *ctx, Valor *v)
{
    if (ehNulo(v)) {
        falhar(ctx, erro::UsoInvalidoNulo);
        return std::nullopt;
    }
    // exigirNumero also accepts date text, so a date-like argument passes as its serial number.
    auto n = numeroDe(v, true);
    if (!n)
        falhar(ctx, erro::TipoIncompativel);
    return n;
}

std::optional<double> exigirData(Contexto *ctx, Valor *v)
{
    if (ehNulo(v)) {
        falhar(ctx, erro::UsoInvalidoNulo);
        return std::nullopt;
    }
    auto n = dataDe(v);
    if (!n)
        falhar(ctx, erro::TipoIncompativel);
    return n;
}

std::optional<QChar> exigirPrimeiroCaractere(Contexto *ctx, Valor *v)
{
    if (ehNulo(v)) {
        falhar(ctx, erro::UsoInvalidoNulo);
        return std::nullopt;
    }
    const QString s = textoVb(v);
    if (s.isEmpty()) {
        falhar(ctx, erro::ChamadaInvalida);
        return std::nullopt;
    }
    return s[0];
}

std::optional<qint64> exigirInteiro(Contexto *ctx, Valor *v, qint64 minimo, qint64 maximo)
{
    auto n = exigirNumero(ctx, v);
    if (!n)
        return std::nullopt;
    // Under the default rounding mode, nearbyint rounds halves to even: 2.5 gives 2 and 3.5 gives
    // 4.
    const double r = arredondarPar(*n);
    // Written in negated form so that NaN also fails with overflow.
    if (!(r >= static_cast<double>(minimo) && r <= static_cast<double>(maximo))) {
        falhar(ctx, erro::Estouro);
        return std::nullopt;
    }
    return static_cast<qint64>(r);
}

std::optional<int> opcaoInteira(Contexto *ctx, int argc, Valor **argv, int indice, int padrao,
                                bool (*valida)(int))
{
    // A missing or Nulo argument takes the default without raising an error.
    if (indice >= argc || ehNulo(argv[indice]))
        return padrao;
    // Options must fit in a VB Integer.
    auto n = exigirInteiro(ctx, argv[indice], -32768, 32767);
    if (!n)
        return std::nullopt;
    if (!valida(static_cast<int>(*n))) {
        falhar(ctx, erro::ChamadaInvalida);
        return std::nullopt;
    }
    return static_cast<int>(*n);
}

std::optional<qint64> exigirPosicao(Contexto *ctx, Valor *v, qint64 minimo)
{
    // The range is that of a Long; a value below minimo then gives error 5.
    auto n = exigirInteiro(ctx, v, -2147483648LL, 2147483647LL);
    if (n && *n < minimo) {
        falhar(ctx, erro::ChamadaInvalida);
        return std::nullopt;
    }
    return n;
}

std::optional<calendario::Opcoes> exigirSemanas(Contexto *ctx, int argc, Valor **argv, int indice)
{
    auto primeiro = opcaoInteira(ctx, argc, argv, indice, 1, calendario::primeiroDiaValido);
    if (!primeiro)
        return std::nullopt;
    auto semana = opcaoInteira(ctx, argc, argv, indice + 1, 1, calendario::primeiraSemanaValida);
    if (!semana)
        return std::nullopt;
    return calendario::Opcoes{*primeiro, *semana};
}

void resultadoTexto(Contexto *ctx, const QString &s)
{
    const QByteArray b = s.toUtf8();
    ctx->texto(b);
}

void resultadoNumero(Contexto *ctx, double v)
{
    // Whole values under 9e15, which is below 2^53, go out as integers, so 3.0 comes back as 3;
    // 2.5 and larger values stay real.
    if (v == std::trunc(v) && std::fabs(v) < 9e15)
        ctx->inteiro(static_cast<qint64>(v));
    else
        ctx->real(v);
}

void resultadoLogico(Contexto *ctx, bool v)
{
    // VB True is -1.
    ctx->inteiro(v ? -1 : 0);
}

void resultadoMoeda(Contexto *ctx, double v, int numeroEstouro)
{
    // Example: 1.23456 scaled is 12345.6, rounds to 12346, and comes back as 1.2346.
    auto m = moedaEscalada(v);
    if (!m)
        return falhar(ctx, numeroEstouro);
    ctx->real(static_cast<double>(*m) / 10000.0);
}

void falhar(Contexto *ctx, int numero)
{
    // The message is built from the error number and its default description.
    const QByteArray b = mensagemErroFuncao(numero, descricaoPadrao(numero)).toUtf8();
    ctx->erro(b);
}

double arredondarPar(double v)
{
    return std::nearbyint(v);
}

std::optional<qint64> moedaEscalada(double v)
{
    const double escalado = arredondarPar(v * 10000.0);
    // Faixa do CURRENCY do Jet: ±922.337.203.685.477,5807.
    if (!(std::fabs(escalado) < 9.2233720368547758e18))
        return std::nullopt;
    return static_cast<qint64>(escalado);
}

}  // namespace jet::funcoes
