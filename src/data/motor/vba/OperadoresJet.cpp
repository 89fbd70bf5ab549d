// Os operadores do Jet como funções internas que o tradutor emite: &, /, \,
// ^, Mod, o + entre variantes e a conversão ao gravar numa coluna.
#include "data/motor/vba/FuncoesPorFamilia.h"


#include "data/motor/comum/ErroJet.h"
#include "data/motor/comum/FaixasDao.h"
#include "util/DataJet.h"

#include <cfloat>
#include <cmath>

namespace jet::funcoes {

namespace {
// Os dois operandos numéricos; nullopt quando já respondeu (Nulo ou erro).
std::optional<std::pair<double, double>> operandos(Contexto *ctx, Valor **argv)
{
    if (ehNulo(argv[0]) || ehNulo(argv[1])) {
        ctx->nulo();
        return std::nullopt;
    }
    auto a = numeroDe(argv[0], false);
    auto b = numeroDe(argv[1], false);
    if (!a || !b) {
        falhar(ctx, erro::TipoIncompativel);
        return std::nullopt;
    }
    return std::pair{*a, *b};
}

// \ e Mod arredondam os operandos ao inteiro (metade para o par), como o VB.
std::optional<std::pair<qint64, qint64>> operandosInteiros(Contexto *ctx, Valor **argv)
{
    auto o = operandos(ctx, argv);
    if (!o)
        return std::nullopt;
    const double a = arredondarPar(o->first), b = arredondarPar(o->second);
    if (std::fabs(a) > 9.2e18 || std::fabs(b) > 9.2e18) {
        falhar(ctx, erro::Estouro);
        return std::nullopt;
    }
    if (b == 0) {
        falhar(ctx, erro::DivisaoPorZero);
        return std::nullopt;
    }
    return std::pair{static_cast<qint64>(a), static_cast<qint64>(b)};
}

// Número gravado numa coluna numérica: arredondado e conferido como o Jet.
void gravarNumero(Contexto *ctx, double n, int tipo)
{
    switch (tipo) {
    case dbByte:
    case dbInteger:
    case dbLong: {
        const double r = arredondarPar(n);
        const Faixa faixa = faixaInteira(tipo);
        if (!(r >= faixa.minimo && r <= faixa.maximo))
            return falhar(ctx, erro::EstouroCampoNumerico);
        return ctx->inteiro(static_cast<qint64>(r));
    }
    case dbSingle:
        if (std::fabs(n) > FLT_MAX)
            return falhar(ctx, erro::EstouroCampoNumerico);
        return ctx->real(static_cast<double>(static_cast<float>(n)));
    default:
        return ctx->real(n);
    }
}

void resultadoReal(Contexto *ctx, double v)
{
    if (!std::isfinite(v))
        return falhar(ctx, erro::Estouro);
    ctx->real(v);
}
}  // namespace

// a & b[, tipo DAO de a, tipo DAO de b]: Nulo só quando os dois são Nulo.
FUNCAO_JET(fConcatenar)
{
    if (ehNulo(argv[0]) && ehNulo(argv[1]))
        return ctx->nulo();
    const QString a = ehNulo(argv[0]) ? QString() : textoVb(argv[0], tipoDoArgumento(argc, argv, 2));
    const QString b = ehNulo(argv[1]) ? QString() : textoVb(argv[1], tipoDoArgumento(argc, argv, 3));
    resultadoTexto(ctx, a + b);
}

FUNCAO_JET(fDividir)
{
    (void)argc;
    auto o = operandos(ctx, argv);
    if (!o)
        return;
    // Como o VB: 0/0 estoura, x/0 é divisão por zero.
    if (o->second == 0)
        return falhar(ctx, o->first == 0 ? erro::Estouro : erro::DivisaoPorZero);
    resultadoReal(ctx, o->first / o->second);
}

FUNCAO_JET(fDividirInteiro)
{
    (void)argc;
    if (auto o = operandosInteiros(ctx, argv))
        ctx->inteiro(o->first / o->second);
}

FUNCAO_JET(fResto)
{
    (void)argc;
    if (auto o = operandosInteiros(ctx, argv))
        ctx->inteiro(o->first % o->second);
}

FUNCAO_JET(fPotencia)
{
    (void)argc;
    auto o = operandos(ctx, argv);
    if (!o)
        return;
    const auto [base, expoente] = *o;
    if ((base < 0 && expoente != std::trunc(expoente)) || (base == 0 && expoente < 0))
        return falhar(ctx, erro::ChamadaInvalida);
    resultadoReal(ctx, std::pow(base, expoente));
}

// a + b quando o tipo não se sabe: dois textos concatenam, senão soma.
FUNCAO_JET(fSomar)
{
    (void)argc;
    if (ehTexto(argv[0]) && ehTexto(argv[1]))
        return resultadoTexto(ctx, textoDe(argv[0]) + textoDe(argv[1]));
    if (argv[0]->tipo() == Valor::Inteiro && argv[1]->tipo() == Valor::Inteiro) {
        qint64 soma;
        if (!__builtin_add_overflow(argv[0]->inteiro(), argv[1]->inteiro(), &soma))
            return ctx->inteiro(soma);
    }
    if (auto o = operandos(ctx, argv))
        resultadoReal(ctx, o->first + o->second);
}

// a - b e a * b com um texto ou variante: o texto que é número conta, o que
// não é dá 3464 (nunca vira zero calado).
FUNCAO_JET(fSubtrair)
{
    (void)argc;
    if (argv[0]->tipo() == Valor::Inteiro && argv[1]->tipo() == Valor::Inteiro) {
        qint64 r;
        if (!__builtin_sub_overflow(argv[0]->inteiro(), argv[1]->inteiro(), &r))
            return ctx->inteiro(r);
    }
    if (auto o = operandos(ctx, argv))
        resultadoReal(ctx, o->first - o->second);
}

FUNCAO_JET(fMultiplicar)
{
    (void)argc;
    if (argv[0]->tipo() == Valor::Inteiro && argv[1]->tipo() == Valor::Inteiro) {
        qint64 r;
        if (!__builtin_mul_overflow(argv[0]->inteiro(), argv[1]->inteiro(), &r))
            return ctx->inteiro(r);
    }
    if (auto o = operandos(ctx, argv))
        resultadoReal(ctx, o->first * o->second);
}

// (valor, tipo DAO da coluna[, tipo DAO do valor, precisão, escala]): o que o Jet grava numa
// coluna por SQL; estouro 3349, o que não converte 3464.
FUNCAO_JET(fConverter)
{
    Valor *v = argv[0];
    if (ehNulo(v))
        return ctx->nulo();
    const int tipo = argv[1]->inteiroCurto();
    switch (tipo) {
    case dbBoolean: {
        auto b = logicoDe(v);
        if (!b)
            return falhar(ctx, erro::TipoIncompativel);
        return resultadoLogico(ctx, *b);
    }
    case dbCurrency:
    case dbDecimal: {
        const int origem = tipoDoArgumento(argc, argv, 2);
        const bool exato = origem == dbCurrency || origem == dbDecimal;
        // Sem precisão (coluna de um arquivo antigo): só o limite de 28 algarismos.
        const bool comEscala = argc > 4;
        return gravarExato(ctx, v, exato, tipo, comEscala ? argv[3]->inteiroCurto() : 2 * NumeroExato::kAlgarismos,
                           comEscala ? argv[4]->inteiroCurto() : NumeroExato::kAlgarismos);
    }
    case dbByte:
    case dbInteger:
    case dbLong:
    case dbSingle:
    case dbDouble: {
        auto n = numeroDe(v, false);
        if (!n)
            return falhar(ctx, erro::TipoIncompativel);
        return gravarNumero(ctx, *n, tipo);
    }
    case dbDate: {
        auto n = dataDe(v);
        if (!n)
            return falhar(ctx, erro::TipoIncompativel);
        // 01/01/100 a 31/12/9999, as datas que o Jet guarda.
        if (*n < -657434.0 || *n >= 2958466.0)
            return falhar(ctx, erro::EstouroCampoNumerico);
        return ctx->real(*n);
    }
    case dbText:
    case dbMemo:
        if (ehTexto(v))
            return ctx->copiar(*v);
        return resultadoTexto(ctx, textoVb(v, tipoDoArgumento(argc, argv, 2)));
    default:
        return ctx->copiar(*v);
    }
}

}  // namespace jet::funcoes
