#include "ArgumentosFuncao.h"

#include <sqlite3.h>

#include "ErroJet.h"
#include "FuncoesJet.h"
#include "Motor.h"
#include "util/DataJet.h"

#include <cmath>

namespace jet::funcoes {

bool ehNulo(sqlite3_value *v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}

bool ehTexto(sqlite3_value *v)
{
    return sqlite3_value_type(v) == SQLITE_TEXT;
}

QString textoDe(sqlite3_value *v)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

QString textoVb(sqlite3_value *v, int tipoDao)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        if (tipoDao != dbDate)
            return QString::number(sqlite3_value_int64(v));
        [[fallthrough]];
    case SQLITE_FLOAT:
        if (tipoDao == dbDate)
            return util::textoDataBrasileira(sqlite3_value_double(v));
        return util::textoNumeroBrasileiro(sqlite3_value_double(v));
    default:
        return textoDe(v);
    }
}

int tipoDoArgumento(int argc, sqlite3_value **argv, int indice)
{
    return indice < argc ? sqlite3_value_int(argv[indice]) : 0;
}

std::optional<double> numeroDe(sqlite3_value *v, bool aceitaData)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_TEXT: {
        const QString t = textoDe(v);
        if (auto n = util::lerNumeroBrasileiro(t))
            return n;
        if (aceitaData)
            if (auto d = util::lerDataBrasileira(t))
                return util::paraNumeroJet(*d);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<double> dataDe(sqlite3_value *v)
{
    if (ehTexto(v)) {
        if (auto d = util::lerDataBrasileira(textoDe(v)))
            return util::paraNumeroJet(*d);
        return std::nullopt;
    }
    return numeroDe(v, false);
}

std::optional<bool> logicoDe(sqlite3_value *v)
{
    if (ehTexto(v)) {
        const QString t = textoDe(v).trimmed().toLower();
        for (const char *sim : {"verdadeiro", "sim", "true", "yes", "on", "ativado"})
            if (t == QLatin1String(sim))
                return true;
        for (const char *nao : {"falso", "não", "false", "no", "off", "desativado"})
            if (t == QString::fromUtf8(nao))
                return false;
    }
    if (auto n = numeroDe(v, false))
        return *n != 0;
    return std::nullopt;
}

std::optional<double> exigirNumero(sqlite3_context *ctx, sqlite3_value *v)
{
    if (ehNulo(v)) {
        falhar(ctx, erro::UsoInvalidoNulo);
        return std::nullopt;
    }
    auto n = numeroDe(v, true);
    if (!n)
        falhar(ctx, erro::TipoIncompativel);
    return n;
}

std::optional<double> exigirData(sqlite3_context *ctx, sqlite3_value *v)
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

std::optional<qint64> exigirInteiro(sqlite3_context *ctx, sqlite3_value *v, qint64 minimo, qint64 maximo)
{
    auto n = exigirNumero(ctx, v);
    if (!n)
        return std::nullopt;
    const double r = arredondarPar(*n);
    if (!(r >= static_cast<double>(minimo) && r <= static_cast<double>(maximo))) {
        falhar(ctx, erro::Estouro);
        return std::nullopt;
    }
    return static_cast<qint64>(r);
}

std::optional<int> opcaoInteira(sqlite3_context *ctx, int argc, sqlite3_value **argv, int indice, int padrao,
                                bool (*valida)(int))
{
    if (indice >= argc || ehNulo(argv[indice]))
        return padrao;
    auto n = exigirInteiro(ctx, argv[indice], -32768, 32767);
    if (!n)
        return std::nullopt;
    if (!valida(static_cast<int>(*n))) {
        falhar(ctx, erro::ChamadaInvalida);
        return std::nullopt;
    }
    return static_cast<int>(*n);
}

std::optional<qint64> exigirPosicao(sqlite3_context *ctx, sqlite3_value *v, qint64 minimo)
{
    auto n = exigirInteiro(ctx, v, -2147483648LL, 2147483647LL);
    if (n && *n < minimo) {
        falhar(ctx, erro::ChamadaInvalida);
        return std::nullopt;
    }
    return n;
}

std::optional<calendario::Opcoes> exigirSemanas(sqlite3_context *ctx, int argc, sqlite3_value **argv, int indice)
{
    auto primeiro = opcaoInteira(ctx, argc, argv, indice, 1, calendario::primeiroDiaValido);
    if (!primeiro)
        return std::nullopt;
    auto semana = opcaoInteira(ctx, argc, argv, indice + 1, 1, calendario::primeiraSemanaValida);
    if (!semana)
        return std::nullopt;
    return calendario::Opcoes{*primeiro, *semana};
}

void resultadoTexto(sqlite3_context *ctx, const QString &s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), b.size(), SQLITE_TRANSIENT);
}

void resultadoNumero(sqlite3_context *ctx, double v)
{
    if (v == std::trunc(v) && std::fabs(v) < 9e15)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(v));
    else
        sqlite3_result_double(ctx, v);
}

void resultadoLogico(sqlite3_context *ctx, bool v)
{
    sqlite3_result_int(ctx, v ? -1 : 0);
}

void resultadoMoeda(sqlite3_context *ctx, double v, int numeroEstouro)
{
    auto m = moedaEscalada(v);
    if (!m)
        return falhar(ctx, numeroEstouro);
    sqlite3_result_double(ctx, static_cast<double>(*m) / 10000.0);
}

void falhar(sqlite3_context *ctx, int numero)
{
    const QByteArray b = mensagemErroFuncao(numero, descricaoPadrao(numero)).toUtf8();
    sqlite3_result_error(ctx, b.constData(), b.size());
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
