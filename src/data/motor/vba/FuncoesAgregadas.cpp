// Agregados do Jet que o SQLite não tem: First, Last, StDev e Var (a soma
// exata fica em FuncoesExatas.cpp).
#include "data/motor/vba/FuncoesPorFamilia.h"

#include "data/motor/comum/ErroJet.h"

#include <cmath>

namespace jet::funcoes {

namespace {
// Valor guardado por First e Last (cópia liberada no final).
struct Guardado {
    ValorGuardado *valor;
    bool tem;
};

void guardar(Contexto *ctx, Valor *v, bool substituir)
{
    auto *g = static_cast<Guardado *>(ctx->estado(sizeof(Guardado)));
    if (!g)
        return ctx->semMemoria();
    if (g->tem && !substituir)
        return;
    delete g->valor;
    g->valor = new ValorGuardado(*v);
    g->tem = true;
}

// Média e soma dos quadrados dos desvios, pelo método de Welford (estável).
struct Dispersao {
    qint64 n;
    double media;
    double m2;
    bool falhou;
};

enum class Medida { Variancia, Desvio };

void resultadoDispersao(Contexto *ctx, bool amostral, Medida medida)
{
    auto *d = static_cast<Dispersao *>(ctx->estado(0));
    if (!d || d->falhou)
        return ctx->nulo();
    const qint64 divisor = amostral ? d->n - 1 : d->n;
    if (divisor <= 0)
        return ctx->nulo();
    const double variancia = d->m2 / static_cast<double>(divisor);
    ctx->real(medida == Medida::Desvio ? std::sqrt(variancia) : variancia);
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

void fimGuardado(Contexto *ctx)
{
    auto *g = static_cast<Guardado *>(ctx->estado(0));
    if (!g || !g->tem)
        return ctx->nulo();
    ctx->copiar(*g->valor);
    delete g->valor;
    g->valor = nullptr;
}

// Um passo de StDev, StDevP, Var e VarP: Nulo não conta.
FUNCAO_JET(fPassoDispersao)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return;
    auto *d = static_cast<Dispersao *>(ctx->estado(sizeof(Dispersao)));
    if (!d)
        return ctx->semMemoria();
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

void fimStdev(Contexto *ctx) { resultadoDispersao(ctx, true, Medida::Desvio); }
void fimStdevp(Contexto *ctx) { resultadoDispersao(ctx, false, Medida::Desvio); }
void fimVar(Contexto *ctx) { resultadoDispersao(ctx, true, Medida::Variancia); }
void fimVarp(Contexto *ctx) { resultadoDispersao(ctx, false, Medida::Variancia); }

}  // namespace jet::funcoes
