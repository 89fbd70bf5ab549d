// As funções financeiras do VB: Pmt, PV, FV, NPer, IPmt, PPmt, Rate, SLN,
// SYD e DDB, com as fórmulas e as recusas (erro 5) da documentação.
#include "data/motor/vba/FuncoesPorFamilia.h"

#include "data/motor/comum/ErroJet.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <tuple>
#include <vector>

namespace jet::funcoes {

namespace {

// Os argumentos como Double, os opcionais ausentes ou Nulos com o padrão.
std::optional<std::vector<double>> argumentos(Contexto *ctx, int argc, Valor **argv,
                                              std::initializer_list<double> padroes, int obrigatorios)
{
    // One value is returned for each default; extra arguments beyond the defaults are ignored.
    std::vector<double> r;
    int i = 0;
    for (double padrao : padroes) {
        // A missing argument, or a Null optional one, takes its default; a Null required argument
        // goes to exigirNumero, which sets the error.
        if (i >= argc || (i >= obrigatorios && ehNulo(argv[i]))) {
            r.push_back(padrao);
        } else {
            auto n = exigirNumero(ctx, argv[i]);
            if (!n)
                return std::nullopt;
            r.push_back(*n);
        }
        ++i;
    }
    return r;
}

void resultado(Contexto *ctx, double v)
{
    // A non-finite result, for example from a zero division in a formula, becomes ChamadaInvalida
    // instead of an infinity or NaN.
    if (!std::isfinite(v))
        return falhar(ctx, erro::ChamadaInvalida);
    ctx->real(v);
}

double valorFuturo(double taxa, double periodos, double pagamento, double presente, double tipo)
{
    // With no interest, the flows just add up: present 1000, payment -100 and 5 periods give
    // -(1000 - 500) = -500.
    if (taxa == 0)
        return -(presente + pagamento * periodos);
    const double f = std::pow(1 + taxa, periodos);
    // A tipo of 1 means payments at the start of each period, so each payment earns one more
    // period of interest, which is the (1 + taxa * tipo) factor.
    return -(presente * f + pagamento * (1 + taxa * tipo) * (f - 1) / taxa);
}

double pagamentoDe(double taxa, double periodos, double presente, double futuro, double tipo)
{
    if (taxa == 0)
        return -(presente + futuro) / periodos;
    const double f = std::pow(1 + taxa, periodos);
    // Example: rate 0.1, 2 periods, present 1000, future 0, tipo 0 give f = 1.21 and -(1210 * 0.1)
    // / 0.21 ≈ -576.19.
    return -(futuro + presente * f) * taxa / ((1 + taxa * tipo) * (f - 1));
}

// Juros do período "periodo" (1 a periodos), como a planilha e o VB calculam.
double jurosDe(double taxa, double periodo, double periodos, double presente, double futuro, double tipo)
{
    const double pagamento = pagamentoDe(taxa, periodos, presente, futuro, tipo);
    // With payments at the start, period 1 has no interest; with payments at the end, it is the
    // present value times the rate, with the sign reversed.
    if (periodo == 1)
        return tipo != 0 ? 0 : -presente * taxa;
    if (tipo != 0)
        return (valorFuturo(taxa, periodo - 2, pagamento, presente, 1) - pagamento) * taxa;
    return valorFuturo(taxa, periodo - 1, pagamento, presente, 0) * taxa;
}

}  // namespace

// FV(taxa, períodos, pagamento[, presente[, tipo]])
FUNCAO_JET(fFv)
{
    if (auto a = argumentos(ctx, argc, argv, {0, 0, 0, 0, 0}, 3))
        resultado(ctx, valorFuturo((*a)[0], (*a)[1], (*a)[2], (*a)[3], (*a)[4]));
}

// PV(taxa, períodos, pagamento[, futuro[, tipo]])
FUNCAO_JET(fPv)
{
    auto a = argumentos(ctx, argc, argv, {0, 0, 0, 0, 0}, 3);
    if (!a)
        return;
    const auto [taxa, periodos, pagamento, futuro, tipo] = std::tuple((*a)[0], (*a)[1], (*a)[2], (*a)[3], (*a)[4]);
    if (taxa == 0)
        return resultado(ctx, -(futuro + pagamento * periodos));
    const double f = std::pow(1 + taxa, periodos);
    // The FV equation solved for the present value, with the future value discounted by f.
    resultado(ctx, -(futuro + pagamento * (1 + taxa * tipo) * (f - 1) / taxa) / f);
}

// Pmt(taxa, períodos, presente[, futuro[, tipo]])
FUNCAO_JET(fPmt)
{
    auto a = argumentos(ctx, argc, argv, {0, 0, 0, 0, 0}, 3);
    if (!a)
        return;
    // Zero periods would divide by zero inside pagamentoDe.
    if ((*a)[1] == 0)
        return falhar(ctx, erro::ChamadaInvalida);
    resultado(ctx, pagamentoDe((*a)[0], (*a)[1], (*a)[2], (*a)[3], (*a)[4]));
}

// NPer(taxa, pagamento, presente[, futuro[, tipo]])
FUNCAO_JET(fNper)
{
    auto a = argumentos(ctx, argc, argv, {0, 0, 0, 0, 0}, 3);
    if (!a)
        return;
    const auto [taxa, pagamento, presente, futuro, tipo] = std::tuple((*a)[0], (*a)[1], (*a)[2], (*a)[3], (*a)[4]);
    if (taxa == 0) {
        if (pagamento == 0)
            return falhar(ctx, erro::ChamadaInvalida);
        // With no interest, the number of periods is the total to cover divided by the payment.
        return resultado(ctx, -(presente + futuro) / pagamento);
    }
    const double z = pagamento * (1 + taxa * tipo) / taxa;
    const double razao = (z - futuro) / (presente + z);
    // Solves (1 + taxa)^n = (z - futuro) / (presente + z); the logarithm needs a positive ratio
    // and 1 + taxa > 0, and a NaN ratio also fails.
    if (!(razao > 0) || taxa <= -1)
        return falhar(ctx, erro::ChamadaInvalida);
    resultado(ctx, std::log(razao) / std::log(1 + taxa));
}

// IPmt e PPmt(taxa, período, períodos, presente[, futuro[, tipo]])
FUNCAO_JET(fIpmt)
{
    auto a = argumentos(ctx, argc, argv, {0, 0, 0, 0, 0, 0}, 4);
    if (!a)
        return;
    // The period must lie in [1, periodos + 1), so for 12 periods a fractional period of 12.5 is
    // accepted.
    if ((*a)[1] < 1 || (*a)[1] >= (*a)[2] + 1)
        return falhar(ctx, erro::ChamadaInvalida);
    resultado(ctx, jurosDe((*a)[0], (*a)[1], (*a)[2], (*a)[3], (*a)[4], (*a)[5]));
}

FUNCAO_JET(fPpmt)
{
    auto a = argumentos(ctx, argc, argv, {0, 0, 0, 0, 0, 0}, 4);
    if (!a)
        return;
    if ((*a)[1] < 1 || (*a)[1] >= (*a)[2] + 1)
        return falhar(ctx, erro::ChamadaInvalida);
    const double pagamento = pagamentoDe((*a)[0], (*a)[2], (*a)[3], (*a)[4], (*a)[5]);
    // Principal is the whole payment minus that period's interest.
    resultado(ctx, pagamento - jurosDe((*a)[0], (*a)[1], (*a)[2], (*a)[3], (*a)[4], (*a)[5]));
}

// Rate(períodos, pagamento, presente[, futuro[, tipo[, estimativa]]]): Newton
// a partir da estimativa; sem convergir em 20 passos, erro 5, como no VB.
FUNCAO_JET(fRate)
{
    auto a = argumentos(ctx, argc, argv, {0, 0, 0, 0, 0, 0.1}, 3);
    if (!a)
        return;
    // Variáveis comuns, não ligações estruturadas: o lambda abaixo as captura.
    const double periodos = (*a)[0], pagamento = (*a)[1], presente = (*a)[2], futuro = (*a)[3], tipo = (*a)[4],
                 estimativa = (*a)[5];
    if (periodos <= 0)
        return falhar(ctx, erro::ChamadaInvalida);
    // The remainder of the FV equation, which is zero at the rate being sought.
    const auto saldo = [&](double taxa) {
        return taxa == 0 ? presente + pagamento * periodos + futuro
                         : -valorFuturo(taxa, periodos, pagamento, presente, tipo) + futuro;
    };
    double taxa = estimativa;
    for (int passo = 0; passo < 20; ++passo) {
        // The central-difference step grows with the size of the rate, so it stays meaningful for
        // large rates.
        const double h = 1e-7 * std::max(1.0, std::fabs(taxa));
        const double valor = saldo(taxa), derivada = (saldo(taxa + h) - saldo(taxa - h)) / (2 * h);
        // A non-finite value or a flat derivative stops the iteration, and the function falls
        // through to ChamadaInvalida.
        if (!std::isfinite(valor) || derivada == 0 || !std::isfinite(derivada))
            break;
        const double proxima = taxa - valor / derivada;
        // Converged when a Newton step moves the rate by less than 1e-7.
        if (std::fabs(proxima - taxa) < 1e-7)
            return resultado(ctx, proxima);
        taxa = proxima;
    }
    falhar(ctx, erro::ChamadaInvalida);
}

// SLN(custo, residual, vida)
FUNCAO_JET(fSln)
{
    auto a = argumentos(ctx, argc, argv, {0, 0, 0}, 3);
    if (!a)
        return;
    if ((*a)[2] == 0)
        return falhar(ctx, erro::ChamadaInvalida);
    resultado(ctx, ((*a)[0] - (*a)[1]) / (*a)[2]);
}

// SYD(custo, residual, vida, período)
FUNCAO_JET(fSyd)
{
    auto a = argumentos(ctx, argc, argv, {0, 0, 0, 0}, 4);
    if (!a)
        return;
    const auto [custo, residual, vida, periodo] = std::tuple((*a)[0], (*a)[1], (*a)[2], (*a)[3]);
    if (vida <= 0 || periodo <= 0 || periodo > vida)
        return falhar(ctx, erro::ChamadaInvalida);
    // Example: cost 1000, residual 100, life 4, period 1 gives 900 * 4 * 2 / 20 = 360.
    resultado(ctx, (custo - residual) * (vida - periodo + 1) * 2 / (vida * (vida + 1)));
}

// DDB(custo, residual, vida, período[, fator]): saldo decrescente, sem
// passar do valor residual.
FUNCAO_JET(fDdb)
{
    auto a = argumentos(ctx, argc, argv, {0, 0, 0, 0, 2}, 4);
    if (!a)
        return;
    const auto [custo, residual, vida, periodo, fator] = std::tuple((*a)[0], (*a)[1], (*a)[2], (*a)[3], (*a)[4]);
    if (custo < 0 || residual < 0 || vida <= 0 || periodo <= 0 || periodo > vida || fator <= 0)
        return falhar(ctx, erro::ChamadaInvalida);
    // The rate is capped at 1: a factor of at least the life depreciates everything in period 1.
    const double taxa = std::min(1.0, fator / vida);
    // Book value at the start and end of the period; cost 1000, life 5, factor 2 give a rate of
    // 0.4, and for period 2 the values are 600 and 360, a depreciation of 240.
    const double antes = taxa >= 1 ? (periodo == 1 ? custo : 0) : custo * std::pow(1 - taxa, periodo - 1);
    const double depois = taxa >= 1 ? 0 : custo * std::pow(1 - taxa, periodo);
    // Once the value would drop below the residual, only the part down to the residual is
    // depreciated, and std::max keeps later periods at zero.
    const double depreciacao = depois < residual ? antes - residual : antes - depois;
    resultado(ctx, std::max(0.0, depreciacao));
}

}  // namespace jet::funcoes
