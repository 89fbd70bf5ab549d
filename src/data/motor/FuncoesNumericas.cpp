// Funções numéricas do VB: Int, Fix, Round, Sgn, Abs e as matemáticas.
#include "FuncoesPorFamilia.h"

#include <sqlite3.h>

#include "ErroJet.h"

#include <cmath>
#include <limits>

namespace jet::funcoes {

namespace {
// Int e Fix: Nulo passa, inteiro continua inteiro.
void aplicar(sqlite3_context *ctx, sqlite3_value *v, double (*f)(double))
{
    if (ehNulo(v))
        return sqlite3_result_null(ctx);
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return sqlite3_result_value(ctx, v);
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
    const sqlite3_int64 i = sqlite3_value_int64(argv[0]);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && i > std::numeric_limits<sqlite3_int64>::min())
        return sqlite3_result_int64(ctx, i < 0 ? -i : i);
    aplicar(ctx, argv[0], [](double x) { return std::fabs(x); });
}

// Round(número[, casas]): metade para o par, como o VB.
FUNCAO_JET(fRound)
{
    if (ehNulo(argv[0]))
        return sqlite3_result_null(ctx);
    qint64 casas = 0;
    if (argc > 1) {
        auto c = exigirInteiro(ctx, argv[1], -32768, 32767);
        if (!c)
            return;
        if (*c < 0 || *c > 22)
            return falhar(ctx, erro::ChamadaInvalida);
        casas = *c;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_value(ctx, argv[0]);
    auto n = exigirNumero(ctx, argv[0]);
    if (!n)
        return;
    if (casas == 0)
        return resultadoNumero(ctx, arredondarPar(*n));
    const double escala = std::pow(10.0, static_cast<double>(casas));
    const double escalado = *n * escala;
    sqlite3_result_double(ctx, std::isfinite(escalado) ? arredondarPar(escalado) / escala : *n);
}

FUNCAO_JET(fSgn)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return sqlite3_result_null(ctx);
    if (auto n = exigirNumero(ctx, argv[0]))
        sqlite3_result_int(ctx, (*n > 0) - (*n < 0));
}

namespace {
// As funções matemáticas: Nulo passa; fora do domínio é o erro 5.
void matematica(sqlite3_context *ctx, sqlite3_value *v, double (*f)(double), bool (*dominio)(double))
{
    if (ehNulo(v))
        return sqlite3_result_null(ctx);
    auto n = exigirNumero(ctx, v);
    if (!n)
        return;
    if (!dominio(*n))
        return falhar(ctx, erro::ChamadaInvalida);
    const double r = f(*n);
    if (!std::isfinite(r))
        return falhar(ctx, erro::Estouro);
    sqlite3_result_double(ctx, r);
}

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
