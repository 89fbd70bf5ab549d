// VarType, TypeName e CDec; Rnd e Timer, as funções sem valor fixo.
#include "data/motor/vba/FuncoesPorFamilia.h"

#include "data/motor/comum/ErroJet.h"
#include "data/motor/comum/TiposDao.h"
#include "data/motor/vba/RegistroFuncoes.h"

#include <QDateTime>
#include <algorithm>
#include <cstring>
#include <tuple>

namespace jet::funcoes {

namespace {

// O que o valor é quando o tradutor não sabe o tipo: inteiro é Long, real é
// Double, texto é String.
int tipoVbDoValor(Valor *v)
{
    switch (v->tipo()) {
    case Valor::Nulo: return 1;
    case Valor::Inteiro: return 3;
    case Valor::Real: return 5;
    case Valor::Binario: return 8209;
    default: return 8;
    }
}

// A sequência do Rnd do VB: o gerador congruente de 24 bits com a semente
// inicial do VB, por processo (cada estação começa a mesma sequência, como
// o Access sem Randomize).
quint32 g_sementeRnd = 0x50000;

quint32 proximaSemente(quint32 s)
{
    return (s * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
}

}  // namespace

FUNCAO_JET(fVartype)
{
    (void)argc;
    ctx->inteiro(tipoVbDoValor(argv[0]));
}

FUNCAO_JET(fTypename)
{
    (void)argc;
    resultadoTexto(ctx, QLatin1String(nomeDoTipoVb(tipoVbDoValor(argv[0]))));
}

// CDec(valor[, tipo DAO do valor]): decimal exato, até 28 casas.
FUNCAO_JET(fCdec)
{
    if (ehNulo(argv[0]))
        return falhar(ctx, erro::UsoInvalidoNulo);
    const int origem = tipoDoArgumento(argc, argv, 1);
    gravarExato(ctx, argv[0], origem == dbCurrency || origem == dbDecimal, dbDecimal, 2 * NumeroExato::kAlgarismos,
                NumeroExato::kAlgarismos);
}

// Rnd([n]): n < 0 recomeça pela semente tirada dos bits do Single, 0 repete o último.
FUNCAO_JET(fRnd)
{
    if (argc > 0 && !ehNulo(argv[0])) {
        auto n = exigirNumero(ctx, argv[0]);
        if (!n)
            return;
        if (*n < 0) {
            const float simples = static_cast<float>(*n);
            quint32 bits = 0;
            std::memcpy(&bits, &simples, sizeof bits);
            g_sementeRnd = ((bits & 0xFFFFFFu) + (bits >> 24)) & 0xFFFFFFu;
        }
        if (*n == 0)
            return ctx->real(static_cast<double>(g_sementeRnd) / 16777216.0);
    }
    g_sementeRnd = proximaSemente(g_sementeRnd);
    ctx->real(static_cast<double>(g_sementeRnd) / 16777216.0);
}

// Timer: segundos desde a meia-noite, em centésimos (um Single).
FUNCAO_JET(fTimer)
{
    (void)argc;
    (void)argv;
    const double centesimos = QTime::currentTime().msecsSinceStartOfDay() / 10;
    ctx->real(static_cast<double>(static_cast<float>(centesimos / 100.0)));
}

// IsEmpty, IsError, IsArray e IsObject: numa consulta nenhum valor é vazio,
// erro, matriz ou objeto.
FUNCAO_JET(fFalso)
{
    (void)argc;
    (void)argv;
    resultadoLogico(ctx, false);
}

// RGB(vermelho, verde, azul): acima de 255 vale 255; negativo é 5.
FUNCAO_JET(fRgb)
{
    (void)argc;
    qint64 cor = 0;
    for (int i = 2; i >= 0; --i) {
        auto n = exigirInteiro(ctx, argv[i], -2147483648LL, 2147483647LL);
        if (!n)
            return;
        if (*n < 0)
            return falhar(ctx, erro::ChamadaInvalida);
        cor = cor * 256 + std::min<qint64>(*n, 255);
    }
    ctx->inteiro(cor);
}

// QBColor(0 a 15): as cores do QuickBasic como RGB.
FUNCAO_JET(fQbcolor)
{
    (void)argc;
    static constexpr qint64 kCores[] = {0,       8388608,  32768, 8421376,  128, 8388736,  32896, 12632256,
                                        8421504, 16711680, 65280, 16776960, 255, 16711935, 65535, 16777215};
    auto n = exigirInteiro(ctx, argv[0], -2147483648LL, 2147483647LL);
    if (!n)
        return;
    if (*n < 0 || *n > 15)
        return falhar(ctx, erro::ChamadaInvalida);
    ctx->inteiro(kCores[*n]);
}

// Partition(número, início, fim, intervalo): a faixa do número como
// "início:fim", cada lado com a largura do fim mais um.
FUNCAO_JET(fPartition)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return ctx->nulo();
    qint64 v[4];
    for (int i = 0; i < 4; ++i) {
        auto n = exigirInteiro(ctx, argv[i], -2147483648LL, 2147483647LL);
        if (!n)
            return;
        v[i] = *n;
    }
    const auto [numero, inicio, fim, intervalo] = std::tuple(v[0], v[1], v[2], v[3]);
    if (inicio < 0 || fim <= inicio || intervalo < 1)
        return falhar(ctx, erro::ChamadaInvalida);
    const int largura = static_cast<int>(QString::number(fim).size()) + 1;
    const auto lado = [&](std::optional<qint64> n) {
        return n ? QString::number(*n).rightJustified(largura, QLatin1Char(' ')) : QString(largura, QLatin1Char(' '));
    };
    if (numero < inicio)
        return resultadoTexto(ctx, lado(std::nullopt) + QLatin1Char(':') + lado(inicio - 1));
    if (numero > fim)
        return resultadoTexto(ctx, lado(fim + 1) + QLatin1Char(':') + lado(std::nullopt));
    const qint64 de = inicio + (numero - inicio) / intervalo * intervalo;
    resultadoTexto(ctx, lado(de) + QLatin1Char(':') + lado(std::min(de + intervalo - 1, fim)));
}

// As formas com $ devolvem String: Nulo é o erro 94.
FUNCAO_JET(fSemNulo)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return falhar(ctx, erro::UsoInvalidoNulo);
    ctx->copiar(*argv[0]);
}

}  // namespace jet::funcoes

namespace jet {

int tipoVbDoTipo(TipoExpr tipo)
{
    switch (tipo) {
    case TipoExpr::Nulo: return 1;
    case TipoExpr::Texto: return 8;
    case TipoExpr::Logico: return 11;
    case TipoExpr::Inteiro: return 3;
    case TipoExpr::Moeda: return 6;
    case TipoExpr::Duplo: return 5;
    case TipoExpr::Data: return 7;
    case TipoExpr::Decimal: return 14;
    default: return 0;
    }
}

const char *nomeDoTipoVb(int tipoVb)
{
    switch (tipoVb) {
    case 1: return "Null";
    case 2: return "Integer";
    case 3: return "Long";
    case 4: return "Single";
    case 5: return "Double";
    case 6: return "Currency";
    case 7: return "Date";
    case 11: return "Boolean";
    case 14: return "Decimal";
    case 17: return "Byte";
    case 8209: return "Byte()";
    default: return "String";
    }
}

}  // namespace jet
