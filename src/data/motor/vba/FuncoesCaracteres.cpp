// Hex, Oct, AscW, ChrW, StrReverse e StrConv do VB.
#include "data/motor/vba/FuncoesPorFamilia.h"

#include "data/motor/comum/ErroJet.h"

#include <algorithm>

namespace jet::funcoes {

namespace {

// Hex e Oct escrevem o complemento de dois do Integer (16 bits) quando o
// valor é um inteiro dessa faixa, senão o do Long (32 bits).
void emBase(Contexto *ctx, Valor *v, int base)
{
    if (ehNulo(v))
        return ctx->nulo();
    auto n = exigirInteiro(ctx, v, -2147483648LL, 2147483647LL);
    if (!n)
        return;
    const bool curto = v->tipo() == Valor::Inteiro && *n >= -32768 && *n <= 32767;
    const quint64 bits = curto ? static_cast<quint16>(*n) : static_cast<quint32>(*n);
    resultadoTexto(ctx, QString::number(bits, base).toUpper());
}

bool separaPalavra(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
           || c == QChar(0);
}

}  // namespace

FUNCAO_JET(fHex)
{
    (void)argc;
    emBase(ctx, argv[0], 16);
}

FUNCAO_JET(fOct)
{
    (void)argc;
    emBase(ctx, argv[0], 8);
}

// AscW devolve o Integer com sinal da unidade UTF-16 (U+FFFF é -1).
FUNCAO_JET(fAscw)
{
    (void)argc;
    if (const auto c = exigirPrimeiroCaractere(ctx, argv[0]))
        ctx->inteiro(static_cast<qint16>(c->unicode()));
}

FUNCAO_JET(fChrw)
{
    (void)argc;
    auto codigo = exigirInteiro(ctx, argv[0], -2147483648LL, 2147483647LL);
    if (!codigo)
        return;
    if (*codigo < -32768 || *codigo > 65535)
        return falhar(ctx, erro::ChamadaInvalida);
    resultadoTexto(ctx, QString(QChar(static_cast<char16_t>(*codigo & 0xFFFF))));
}

FUNCAO_JET(fStrreverse)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return falhar(ctx, erro::UsoInvalidoNulo);
    QString s = textoVb(argv[0]);
    std::reverse(s.begin(), s.end());
    resultadoTexto(ctx, s);
}

// StrConv(texto, conversão[, LCID]): 1 maiúsculas, 2 minúsculas, 3 a primeira
// letra de cada palavra; as conversões do Extremo Oriente não existem aqui (5).
FUNCAO_JET(fStrconv)
{
    if (ehNulo(argv[0]))
        return ctx->nulo();
    auto conversao = exigirInteiro(ctx, argv[1], -2147483648LL, 2147483647LL);
    if (!conversao)
        return;
    if (argc > 2 && !ehNulo(argv[2]) && !exigirInteiro(ctx, argv[2], -2147483648LL, 2147483647LL))
        return;
    const QString s = textoVb(argv[0]);
    switch (*conversao) {
    case 1: return resultadoTexto(ctx, s.toUpper());
    case 2: return resultadoTexto(ctx, s.toLower());
    case 3: {
        QString r = s.toLower();
        for (qsizetype i = 0; i < r.size(); ++i)
            if (i == 0 || separaPalavra(r[i - 1]))
                r[i] = r[i].toUpper();
        return resultadoTexto(ctx, r);
    }
    default: return falhar(ctx, erro::ChamadaInvalida);
    }
}

}  // namespace jet::funcoes
