// FormatNumber, FormatPercent, FormatCurrency e FormatDateTime: os padrões
// do Windows brasileiro (duas casas, zero à esquerda, ponto de milhar, sinal
// de menos), montados como um formato do Format.
#include "data/motor/vba/FuncoesPorFamilia.h"

#include "data/motor/comum/ErroJet.h"
#include "data/motor/vba/FormatoVb.h"
#include "util/DataJet.h"

namespace jet::funcoes {

namespace {

// Um Tristate do VB: -2 (ou ausente) é o padrão da região; outro não zero é sim.
std::optional<bool> tristate(Contexto *ctx, int argc, Valor **argv, int indice, bool padrao)
{
    auto n = opcaoInteira(ctx, argc, argv, indice, -2, [](int) { return true; });
    if (!n)
        return std::nullopt;
    return *n == -2 ? padrao : *n != 0;
}

// Formata o número com as opções de FormatNumber a partir do argumento 1;
// antes e depois envolvem o número (o símbolo da moeda, o %).
void formatarComOpcoes(Contexto *ctx, int argc, Valor **argv, const QString &antes, const QString &depois)
{
    auto numero = exigirNumero(ctx, argv[0]);
    if (!numero)
        return;
    auto casas = opcaoInteira(ctx, argc, argv, 1, -1, [](int n) { return n >= -1 && n <= 255; });
    if (!casas)
        return;
    const auto zeroAntes = tristate(ctx, argc, argv, 2, true);
    const auto parenteses = zeroAntes ? tristate(ctx, argc, argv, 3, false) : std::nullopt;
    const auto agrupar = parenteses ? tristate(ctx, argc, argv, 4, true) : std::nullopt;
    if (!agrupar)
        return;
    QString nucleo = *agrupar ? (*zeroAntes ? QStringLiteral("#,##0") : QStringLiteral("#,###"))
                              : (*zeroAntes ? QStringLiteral("0") : QStringLiteral("#"));
    const int decimais = *casas == -1 ? 2 : *casas;
    if (decimais > 0)
        nucleo += QLatin1Char('.') + QString(decimais, QLatin1Char('0'));
    nucleo = antes + nucleo + depois;
    const QString formato = *parenteses ? nucleo + QStringLiteral(";(") + nucleo + QLatin1Char(')')
                                        : nucleo + QStringLiteral(";-") + nucleo;
    formato::Valor valor;
    valor.numero = numero;
    resultadoTexto(ctx, formato::formatar(valor, formato, {}).value_or(QString()));
}

}  // namespace

// FormatNumber(número[, casas[, zero à esquerda[, parênteses[, agrupar]]]])
FUNCAO_JET(fFormatnumber)
{
    formatarComOpcoes(ctx, argc, argv, {}, {});
}

FUNCAO_JET(fFormatpercent)
{
    formatarComOpcoes(ctx, argc, argv, {}, QStringLiteral("%"));
}

FUNCAO_JET(fFormatcurrency)
{
    formatarComOpcoes(ctx, argc, argv, QStringLiteral("\"R$ \""), {});
}

// FormatDateTime(data[, 0 geral, 1 longa, 2 curta, 3 hora longa, 4 hora curta])
FUNCAO_JET(fFormatdatetime)
{
    auto data = exigirData(ctx, argv[0]);
    if (!data)
        return;
    auto nomeado = opcaoInteira(ctx, argc, argv, 1, 0, [](int n) { return n >= 0 && n <= 4; });
    if (!nomeado)
        return;
    if (*nomeado == 0)
        return resultadoTexto(ctx, util::textoDataBrasileira(*data));
    static const char *const kFormatos[] = {"", "Long Date", "dd/mm/yyyy", "hh:nn:ss", "hh:nn"};
    formato::Valor valor;
    valor.numero = data;
    valor.data = data;
    resultadoTexto(ctx, formato::formatar(valor, QLatin1String(kFormatos[*nomeado]), {}).value_or(QString()));
}

}  // namespace jet::funcoes
