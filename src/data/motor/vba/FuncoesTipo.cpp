// VarType, TypeName e CDec; Rnd e Timer, as funções sem valor fixo.
#include "data/motor/vba/FuncoesPorFamilia.h"

#include "data/motor/comum/ErroJet.h"
#include "data/motor/comum/TiposDao.h"
#include "data/motor/vba/RegistroFuncoes.h"

#include <QDateTime>
#include <cstring>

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
