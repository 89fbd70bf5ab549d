// Conversões do VB: CDbl, CLng, CCur, CStr, CDate... e Val.
#include "data/motor/vba/FuncoesPorFamilia.h"


#include "data/motor/comum/ErroJet.h"
#include "data/motor/comum/TiposDao.h"
#include "util/DataJet.h"

#include <cfloat>
#include <cmath>

namespace jet::funcoes {

FUNCAO_JET(fCdbl)
{
    (void)argc;
    if (auto n = exigirNumero(ctx, argv[0]))
        ctx->real(*n);
}

FUNCAO_JET(fCsng)
{
    (void)argc;
    auto n = exigirNumero(ctx, argv[0]);
    if (!n)
        return;
    if (std::fabs(*n) > FLT_MAX)
        return falhar(ctx, erro::Estouro);
    // A precisão de Single: CSng(0,1) não é 0,1 em Double.
    ctx->real(static_cast<double>(static_cast<float>(*n)));
}

FUNCAO_JET(fCcur)
{
    (void)argc;
    if (auto n = exigirNumero(ctx, argv[0]))
        resultadoMoeda(ctx, *n, erro::Estouro);
}

FUNCAO_JET(fClng)
{
    (void)argc;
    if (auto n = exigirInteiro(ctx, argv[0], -2147483648LL, 2147483647LL))
        ctx->inteiro(*n);
}

FUNCAO_JET(fCint)
{
    (void)argc;
    if (auto n = exigirInteiro(ctx, argv[0], -32768, 32767))
        ctx->inteiro(*n);
}

FUNCAO_JET(fCbyte)
{
    (void)argc;
    if (auto n = exigirInteiro(ctx, argv[0], 0, 255))
        ctx->inteiro(*n);
}

FUNCAO_JET(fCbool)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return falhar(ctx, erro::UsoInvalidoNulo);
    auto b = logicoDe(argv[0]);
    if (!b)
        return falhar(ctx, erro::TipoIncompativel);
    resultadoLogico(ctx, *b);
}

FUNCAO_JET(fCdate)
{
    (void)argc;
    if (auto n = exigirData(ctx, argv[0]))
        ctx->real(*n);
}

// CVDate devolve Variant: Nulo passa.
FUNCAO_JET(fCvdate)
{
    if (ehNulo(argv[0]))
        return ctx->nulo();
    fCdate(ctx, argc, argv);
}

FUNCAO_JET(fCvar)
{
    (void)argc;
    ctx->copiar(*argv[0]);
}

// CStr(valor[, tipo DAO do valor]): o tradutor passa 8 quando o valor é data.
FUNCAO_JET(fCstr)
{
    if (ehNulo(argv[0]))
        return falhar(ctx, erro::UsoInvalidoNulo);
    if (ehTexto(argv[0]))
        return ctx->copiar(*argv[0]);
    resultadoTexto(ctx, textoVb(argv[0], tipoDoArgumento(argc, argv, 1)));
}

FUNCAO_JET(fVal)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return falhar(ctx, erro::UsoInvalidoNulo);
    // Val lê o número do começo do texto, com ponto decimal, pulando espaços;
    // um número chega como CStr o escreveria (1,5 vira 1).
    QString s = textoVb(argv[0]);
    s.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    if (s.startsWith(QLatin1Char('&'))) {
        const LeituraHex hex = lerHexOuOctal(s, 0);
        if (hex.fim > 0 && !hex.valor)
            return falhar(ctx, erro::Estouro);
        return ctx->real(hex.valor.value_or(0));
    }
    int fim = 0;
    auto ehDigito = [&](int i) { return i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9'); };
    auto sinal = [&](int i) { return i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')); };
    if (sinal(fim))
        ++fim;
    while (ehDigito(fim))
        ++fim;
    if (fim < s.size() && s[fim] == QLatin1Char('.'))
        for (++fim; ehDigito(fim);)
            ++fim;
    if (fim < s.size() && QStringLiteral("eEdD").contains(s[fim])) {
        int e = fim + 1;
        if (sinal(e))
            ++e;
        if (ehDigito(e)) {
            while (ehDigito(e))
                ++e;
            s[fim] = QLatin1Char('e');
            fim = e;
        }
    }
    bool ok = false;
    const double v = s.left(fim).toDouble(&ok);
    if (ok && !std::isfinite(v))
        return falhar(ctx, erro::Estouro);
    ctx->real(ok ? v : 0.0);
}

// Str: ponto decimal e um espaço no lugar do sinal dos não negativos.
FUNCAO_JET(fStr)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return ctx->nulo();
    auto n = exigirNumero(ctx, argv[0]);
    if (!n)
        return;
    QString t = util::textoNumeroBrasileiro(*n);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    resultadoTexto(ctx, *n < 0 ? t : QLatin1Char(' ') + t);
}

FUNCAO_JET(fIsnumeric)
{
    // Uma data não é número, embora o Jet a guarde como um.
    resultadoLogico(ctx, !ehNulo(argv[0]) && tipoDoArgumento(argc, argv, 1) != dbDate
                             && numeroDe(argv[0], false).has_value());
}

// IsDate(valor[, tipo DAO do valor]): um número só é data quando o tradutor
// diz que a expressão é de data (8).
FUNCAO_JET(fIsdate)
{
    if (ehTexto(argv[0])) {
        const QString t = textoDe(argv[0]);
        return resultadoLogico(ctx, !ehNumeroComVirgula(t) && util::lerDataBrasileira(t).has_value());
    }
    resultadoLogico(ctx, !ehNulo(argv[0]) && tipoDoArgumento(argc, argv, 1) == dbDate);
}

}  // namespace jet::funcoes
