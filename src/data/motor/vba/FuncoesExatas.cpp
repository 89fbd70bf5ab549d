// CURRENCY e DECIMAL exatos no SQLite: a collation que compara os textos
// guardados como números, a conta exata, a soma e a gravação numa coluna.
#include "data/motor/vba/FuncoesPorFamilia.h"


#include "data/motor/comum/ErroJet.h"
#include "data/motor/comum/FaixasDao.h"
#include "data/motor/comum/TiposDao.h"
#include "data/motor/comum/NumeroExato.h"
#include "data/motor/vba/RegistroFuncoes.h"

#include <algorithm>
#include <cstring>

namespace jet::funcoes {

namespace {

// O contexto do agregado só garante 8 bytes de alinhamento, e o número de 128
// bits pede 16: a soma fica em bytes, copiada de e para uma variável.
struct SomaExata {
    alignas(8) unsigned char soma[sizeof(NumeroExato)];
    qint64 quantos;
    bool tem;
    bool estourou;
    bool invalida;

    NumeroExato valor() const
    {
        NumeroExato n;
        std::memcpy(static_cast<void *>(&n), soma, sizeof n);
        return n;
    }
    void guardar(const NumeroExato &n) { std::memcpy(soma, static_cast<const void *>(&n), sizeof n); }
};

void resultadoExato(Contexto *ctx, const NumeroExato &n)
{
    const QByteArray t = n.texto();
    ctx->texto(t);
}

// Cabe no tipo do resultado (moeda a quatro casas); nullopt se estoura.
std::optional<NumeroExato> noTipo(const NumeroExato &n, int tipoDao)
{
    if (tipoDao != dbCurrency)
        return n;
    const NumeroExato q = n.arredondado(4);
    if (!q.cabeNaMoeda())
        return std::nullopt;
    return q;
}
}  // namespace

std::optional<NumeroExato> exatoDe(Valor *v, bool textoDoMotor)
{
    switch (v->tipo()) {
    case Valor::Inteiro: return NumeroExato::deInteiro(v->inteiro());
    case Valor::Real: return NumeroExato::deReal(v->real());
    case Valor::Texto:
        if (textoDoMotor)
            return NumeroExato::deTexto(v->utf8().data(), static_cast<int>(v->utf8().size()));
        // Um texto digitado: lido como o Windows brasileiro lê.
        if (auto d = numeroDe(v, false))
            return NumeroExato::deReal(*d);
        return std::nullopt;
    default: return std::nullopt;
    }
}

namespace {
// Um texto simples (-?algarismos[.algarismos]), já sem os zeros à esquerda.
struct Simples {
    bool negativo = false;
    const char *inteira = nullptr;
    int nInteira = 0;
    const char *fracao = nullptr;
    int nFracao = 0;
};

std::optional<Simples> simples(const char *p, int n)
{
    Simples s;
    int i = 0;
    if (i < n && p[i] == '-')
        s.negativo = true, ++i;
    const int inicio = i;
    while (i < n && p[i] >= '0' && p[i] <= '9')
        ++i;
    if (i == inicio)
        return std::nullopt;
    s.inteira = p + inicio;
    s.nInteira = i - inicio;
    while (s.nInteira > 0 && *s.inteira == '0')
        ++s.inteira, --s.nInteira;
    if (i < n && p[i] == '.') {
        s.fracao = p + ++i;
        while (i < n && p[i] >= '0' && p[i] <= '9')
            ++i;
        s.nFracao = static_cast<int>(p + i - s.fracao);
    }
    if (i != n)
        return std::nullopt;
    return s;
}

// Ordem dos valores absolutos: tamanho da parte inteira, algarismos, fração.
int compararAbsolutos(const Simples &a, const Simples &b)
{
    if (a.nInteira != b.nInteira)
        return a.nInteira < b.nInteira ? -1 : 1;
    if (const int c = std::memcmp(a.inteira, b.inteira, static_cast<size_t>(a.nInteira)); c != 0)
        return c < 0 ? -1 : 1;
    for (int k = 0; k < std::max(a.nFracao, b.nFracao); ++k) {
        const char x = k < a.nFracao ? a.fracao[k] : '0', y = k < b.nFracao ? b.fracao[k] : '0';
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool ehZero(const Simples &s)
{
    return s.nInteira == 0 && std::all_of(s.fracao, s.fracao + s.nFracao, [](char c) { return c == '0'; });
}
}  // namespace

int colacaoNumerica(void *, int n1, const void *p1, int n2, const void *p2)
{
    // O caminho curto, sem montar os números: o ORDER BY compara milhões de vezes.
    const auto x = simples(static_cast<const char *>(p1), n1), y = simples(static_cast<const char *>(p2), n2);
    if (x && y) {
        const bool negX = x->negativo && !ehZero(*x), negY = y->negativo && !ehZero(*y);
        if (negX != negY)
            return negX ? -1 : 1;
        const int c = compararAbsolutos(*x, *y);
        return negX ? -c : c;
    }
    const auto a = NumeroExato::deTexto(static_cast<const char *>(p1), n1);
    const auto b = NumeroExato::deTexto(static_cast<const char *>(p2), n2);
    if (a && b)
        return NumeroExato::comparar(*a, *b);
    // O que não é número (só gravado por fora do motor) fica depois dos números.
    if (a || b)
        return a ? -1 : 1;
    const int c = std::memcmp(p1, p2, static_cast<size_t>(std::min(n1, n2)));
    return c != 0 ? c : n1 - n2;
}

// O valor exato como real, para o que não conta exato (funções, variantes).
FUNCAO_JET(fReal)
{
    (void)argc;
    if (argv[0]->tipo() == Valor::Texto)
        if (auto n = NumeroExato::deTexto(argv[0]->utf8().data(), static_cast<int>(argv[0]->utf8().size())))
            return ctx->real(n->real());
    ctx->copiar(*argv[0]);
}

// O valor exato como CStr o escreve no Windows brasileiro, com todos os algarismos.
FUNCAO_JET(fTextoExato)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return ctx->nulo();
    const auto n = exatoDe(argv[0], true);
    if (!n)
        return ctx->copiar(*argv[0]);
    QByteArray t = n->texto();
    t.replace('.', ',');
    ctx->texto(t);
}

// (a, b, operação 1 +, 2 -, 3 *, tipo DAO do resultado): conta exata; estouro 6.
FUNCAO_JET(fAritmeticaExata)
{
    (void)argc;
    if (ehNulo(argv[0]) || ehNulo(argv[1]))
        return ctx->nulo();
    auto a = exatoDe(argv[0], true);
    auto b = exatoDe(argv[1], true);
    if (!a || !b)
        return falhar(ctx, erro::TipoIncompativel);
    const int operacao = argv[2]->inteiroCurto();
    if (operacao == 2)
        b->mantissa = -b->mantissa;
    auto r = operacao == 3 ? NumeroExato::multiplicar(*a, *b) : NumeroExato::somar(*a, *b);
    if (r)
        r = noTipo(*r, argv[3]->inteiroCurto());
    if (!r)
        return falhar(ctx, erro::Estouro);
    resultadoExato(ctx, *r);
}

// Sum e Avg de CURRENCY ou DECIMAL, exatos: dez vezes 0,1 dá exatamente 1.
FUNCAO_JET(fPassoSomaExata)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return;
    auto *s = static_cast<SomaExata *>(ctx->estado(sizeof(SomaExata)));
    if (!s)
        return ctx->semMemoria();
    auto x = exatoDe(argv[0], true);
    if (!x) {
        s->invalida = true;
        return falhar(ctx, erro::TipoIncompativel);
    }
    s->tem = true;
    ++s->quantos;
    if (s->estourou)
        return;
    // Um contexto novo vem zerado: a soma começa em zero.
    auto soma = NumeroExato::somar(s->valor(), *x);
    if (soma)
        s->guardar(*soma);
    else
        s->estourou = true;
}

void fimSomaExata(Contexto *ctx)
{
    auto *s = static_cast<SomaExata *>(ctx->estado(0));
    if (!s || !s->tem || s->invalida)
        return ctx->nulo();
    const auto *f = static_cast<const FuncaoJet *>(ctx->dados());
    auto r = s->estourou ? std::nullopt : noTipo(s->valor(), f->retorno == TipoExpr::Moeda ? dbCurrency : dbDecimal);
    if (!r)
        return falhar(ctx, erro::Estouro);
    resultadoExato(ctx, *r);
}

// Avg de CURRENCY ou DECIMAL: a soma exata dividida, no tipo do valor.
void fimMediaExata(Contexto *ctx)
{
    auto *s = static_cast<SomaExata *>(ctx->estado(0));
    if (!s || !s->tem || s->invalida)
        return ctx->nulo();
    const auto *f = static_cast<const FuncaoJet *>(ctx->dados());
    auto r = s->estourou ? std::nullopt : NumeroExato::dividir(s->valor(), s->quantos);
    if (r)
        r = noTipo(*r, f->retorno == TipoExpr::Moeda ? dbCurrency : dbDecimal);
    if (!r)
        return falhar(ctx, erro::Estouro);
    resultadoExato(ctx, *r);
}

// Gravação numa coluna CURRENCY ou DECIMAL (precisão e escala da coluna):
// o texto exato, ou 3349 quando não cabe.
void gravarExato(Contexto *ctx, Valor *v, bool textoDoMotor, int tipo, int precisao, int escala)
{
    auto n = exatoDe(v, textoDoMotor);
    if (!n)
        return falhar(ctx, erro::TipoIncompativel);
    if (tipo == dbCurrency) {
        auto m = noTipo(*n, dbCurrency);
        if (!m)
            return falhar(ctx, erro::EstouroCampoNumerico);
        return resultadoExato(ctx, *m);
    }
    const NumeroExato r = n->arredondado(escala);
    if (r.algarismosInteiros() > precisao - escala)
        return falhar(ctx, erro::EstouroCampoNumerico);
    resultadoExato(ctx, r);
}

}  // namespace jet::funcoes
