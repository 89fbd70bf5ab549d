// Funções numéricas do VB: Int, Fix, Round, Sgn, Abs e as matemáticas.
#include "data/motor/vba/FuncoesPorFamilia.h"


#include "data/motor/comum/ErroJet.h"

#include <cmath>
#include <limits>

namespace jet::funcoes {

namespace {
// Int e Fix: Nulo passa, inteiro continua inteiro.
void aplicar(Contexto *ctx, Valor *v, double (*f)(double))
{
    // Null passes through unchanged. Integers are copied as they are, so Int and Fix keep them
    // integer. If exigirNumero yields nothing, no result is set here.
    if (ehNulo(v))
        return ctx->nulo();
    if (v->tipo() == Valor::Inteiro)
        return ctx->copiar(*v);
    if (auto n = exigirNumero(ctx, v))
        resultadoNumero(ctx, f(*n));
}
}  // namespace

FUNCAO_JET(fInt)
{
    (void)argc;
    aplicar(ctx, argv[0], [](double x) { return std::floor(x); });
}

FUNCAO_JET(fFix)
{
    (void)argc;
    aplicar(ctx, argv[0], [](double x) { return std::trunc(x); });
}

FUNCAO_JET(fAbs)
{
    (void)argc;
    const qint64 i = argv[0]->inteiro();
    // The smallest qint64 is excluded because negating it overflows. That value takes the double
    // path instead.
    if (argv[0]->tipo() == Valor::Inteiro && i > std::numeric_limits<qint64>::min())
        return ctx->inteiro(i < 0 ? -i : i);
    aplicar(ctx, argv[0], [](double x) { return std::fabs(x); });
}

// Round(número[, casas]): metade para o par, como o VB.
FUNCAO_JET(fRound)
{
    // Null returns Null before the places argument is checked.
    if (ehNulo(argv[0]))
        return ctx->nulo();
    qint64 casas = 0;
    if (argc > 1) {
        auto c = exigirInteiro(ctx, argv[1], -32768, 32767);
        if (!c)
            return;
        // The places value is first read in the -32768..32767 range. Only 0 to 22 is then
        // accepted; any other value is the invalid-call error.
        if (*c < 0 || *c > 22)
            return falhar(ctx, erro::ChamadaInvalida);
        casas = *c;
    }
    // Integers come back unchanged whatever the number of places.
    if (argv[0]->tipo() == Valor::Inteiro)
        return ctx->copiar(*argv[0]);
    auto n = exigirNumero(ctx, argv[0]);
    if (!n)
        return;
    if (casas == 0)
        return resultadoNumero(ctx, arredondarPar(*n));
    // The number is scaled by 10^places, rounded and scaled back. Round(1.25, 1) gives 12.5, which
    // rounds half-to-even to 12, giving 1.2. If scaling overflows to infinity, the number is
    // returned unrounded.
    const double escala = std::pow(10.0, static_cast<double>(casas));
    const double escalado = *n * escala;
    ctx->real(std::isfinite(escalado) ? arredondarPar(escalado) / escala : *n);
}

FUNCAO_JET(fSgn)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return ctx->nulo();
    if (auto n = exigirNumero(ctx, argv[0]))
        ctx->inteiro((*n > 0) - (*n < 0));
}

namespace {
// As funções matemáticas: Nulo passa; fora do domínio é o erro 5.
void matematica(Contexto *ctx, Valor *v, double (*f)(double), bool (*dominio)(double))
{
    if (ehNulo(v))
        return ctx->nulo();
    auto n = exigirNumero(ctx, v);
    if (!n)
        return;
    // The domain is checked before f runs. This way Sqr(-1) and Log(0) raise the invalid-call
    // error instead of producing NaN or -inf.
    if (!dominio(*n))
        return falhar(ctx, erro::ChamadaInvalida);
    const double r = f(*n);
    // A non-finite result, such as Exp(1000), becomes the overflow error.
    if (!std::isfinite(r))
        return falhar(ctx, erro::Estouro);
    ctx->real(r);
}

// This is the domain that accepts every value, used by Exp, Atn, Sin, Cos and Tan.
bool qualquer(double) { return true; }
}  // namespace

FUNCAO_JET(fSqr)
{
    (void)argc;
    matematica(ctx, argv[0], [](double x) { return std::sqrt(x); }, [](double x) { return x >= 0; });
}

FUNCAO_JET(fLog)
{
    (void)argc;
    matematica(ctx, argv[0], [](double x) { return std::log(x); }, [](double x) { return x > 0; });
}

FUNCAO_JET(fExp)
{
    (void)argc;
    matematica(ctx, argv[0], [](double x) { return std::exp(x); }, qualquer);
}

FUNCAO_JET(fAtn)
{
    (void)argc;
    matematica(ctx, argv[0], [](double x) { return std::atan(x); }, qualquer);
}

FUNCAO_JET(fSin)
{
    (void)argc;
    matematica(ctx, argv[0], [](double x) { return std::sin(x); }, qualquer);
}

FUNCAO_JET(fCos)
{
    (void)argc;
    matematica(ctx, argv[0], [](double x) { return std::cos(x); }, qualquer);
}

FUNCAO_JET(fTan)
{
    (void)argc;
    matematica(ctx, argv[0], [](double x) { return std::tan(x); }, qualquer);
}

}  // namespace jet::funcoes
