// Agregados do Jet que o SQLite não tem: First, Last, StDev e Var (a soma
// exata fica em FuncoesExatas.cpp).
#include "FuncoesPorFamilia.h"

#include <sqlite3.h>

#include "ErroJet.h"

#include <cmath>

namespace jet::funcoes {

namespace {
// Valor guardado por First e Last (cópia do SQLite, liberada no final).
struct Guardado {
    sqlite3_value *valor;
    bool tem;
};

void guardar(sqlite3_context *ctx, sqlite3_value *v, bool substituir)
{
    auto *g = static_cast<Guardado *>(sqlite3_aggregate_context(ctx, sizeof(Guardado)));
    if (!g)
        return sqlite3_result_error_nomem(ctx);
    if (g->tem && !substituir)
        return;
    sqlite3_value_free(g->valor);
    g->valor = sqlite3_value_dup(v);
    g->tem = true;
}

// Média e soma dos quadrados dos desvios, pelo método de Welford (estável).
struct Dispersao {
    sqlite3_int64 n;
    double media;
    double m2;
    bool falhou;
};

enum class Medida { Variancia, Desvio };

void resultadoDispersao(sqlite3_context *ctx, bool amostral, Medida medida)
{
    auto *d = static_cast<Dispersao *>(sqlite3_aggregate_context(ctx, 0));
    if (!d || d->falhou)
        return sqlite3_result_null(ctx);
    const sqlite3_int64 divisor = amostral ? d->n - 1 : d->n;
    if (divisor <= 0)
        return sqlite3_result_null(ctx);
    const double variancia = d->m2 / static_cast<double>(divisor);
    sqlite3_result_double(ctx, medida == Medida::Desvio ? std::sqrt(variancia) : variancia);
}

}  // namespace

FUNCAO_JET(fFirst)
{
    (void)argc;
    guardar(ctx, argv[0], false);
}

FUNCAO_JET(fLast)
{
    (void)argc;
    guardar(ctx, argv[0], true);
}

void fimGuardado(sqlite3_context *ctx)
{
    auto *g = static_cast<Guardado *>(sqlite3_aggregate_context(ctx, 0));
    if (!g || !g->tem)
        return sqlite3_result_null(ctx);
    sqlite3_result_value(ctx, g->valor);
    sqlite3_value_free(g->valor);
    g->valor = nullptr;
}

// Um passo de StDev, StDevP, Var e VarP: Nulo não conta.
FUNCAO_JET(fPassoDispersao)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return;
    auto *d = static_cast<Dispersao *>(sqlite3_aggregate_context(ctx, sizeof(Dispersao)));
    if (!d)
        return sqlite3_result_error_nomem(ctx);
    auto x = numeroDe(argv[0], false);
    if (!x) {
        d->falhou = true;
        return falhar(ctx, erro::TipoIncompativel);
    }
    ++d->n;
    const double delta = *x - d->media;
    d->media += delta / static_cast<double>(d->n);
    d->m2 += delta * (*x - d->media);
}

void fimStdev(sqlite3_context *ctx) { resultadoDispersao(ctx, true, Medida::Desvio); }
void fimStdevp(sqlite3_context *ctx) { resultadoDispersao(ctx, false, Medida::Desvio); }
void fimVar(sqlite3_context *ctx) { resultadoDispersao(ctx, true, Medida::Variancia); }
void fimVarp(sqlite3_context *ctx) { resultadoDispersao(ctx, false, Medida::Variancia); }

}  // namespace jet::funcoes
