// Funções de texto do VB: UCase, Mid, InStr, Replace, StrComp...
#include "data/motor/vba/FuncoesPorFamilia.h"


#include "data/motor/comum/ErroJet.h"
#include "data/motor/vba/FormatoVb.h"
#include "data/motor/vba/FuncoesJet.h"
#include "util/Cp1252.h"

namespace jet::funcoes {

namespace {
// Only the space character is removed, not tabs or other blanks. For example, "  a\t " becomes
// "a\t".
QString aparar(const QString &s, bool esquerda, bool direita)
{
    int i = 0, j = s.size();
    if (esquerda)
        while (i < j && s[i] == QLatin1Char(' '))
            ++i;
    if (direita)
        while (j > i && s[j - 1] == QLatin1Char(' '))
            --j;
    return s.mid(i, j - i);
}

// Comparação de texto das funções: 0 é binária; 1 (e o padrão nas consultas)
// não distingue maiúsculas.
Qt::CaseSensitivity caixaDe(int argc, Valor **argv, int indice)
{
    // The search is case-sensitive only when the argument exists, is not Null, and its short
    // integer is 0. A missing argument, Null or any other value means case-insensitive.
    return indice < argc && !ehNulo(argv[indice]) && argv[indice]->inteiroCurto() == 0 ? Qt::CaseSensitive
                                                                                       : Qt::CaseInsensitive;
}

// Texto de um argumento que aceita Nulo (o resultado é Nulo).
#define TEXTO_OU_NULO(s, v)          \
    if (ehNulo(v))                   \
        return ctx->nulo(); \
    const QString s = textoVb(v)
}  // namespace

FUNCAO_JET(fUcase)
{
    (void)argc;
    TEXTO_OU_NULO(s, argv[0]);
    resultadoTexto(ctx, s.toUpper());
}

FUNCAO_JET(fLcase)
{
    (void)argc;
    TEXTO_OU_NULO(s, argv[0]);
    resultadoTexto(ctx, s.toLower());
}

FUNCAO_JET(fLen)
{
    (void)argc;
    TEXTO_OU_NULO(s, argv[0]);
    // The length is the QString size, counted in UTF-16 code units.
    ctx->inteiro(static_cast<int>(s.size()));
}

FUNCAO_JET(fMid)
{
    TEXTO_OU_NULO(s, argv[0]);
    auto inicio = exigirPosicao(ctx, argv[1], 1);
    if (!inicio)
        return;
    // A length of -1 makes QString::mid take the rest of the text. A start past the end yields an
    // empty text.
    qint64 n = -1;
    if (argc > 2) {
        auto tamanho = exigirPosicao(ctx, argv[2], 0);
        if (!tamanho)
            return;
        n = *tamanho;
    }
    resultadoTexto(ctx, s.mid(*inicio - 1, n));
}

FUNCAO_JET(fLeft)
{
    (void)argc;
    TEXTO_OU_NULO(s, argv[0]);
    if (auto n = exigirPosicao(ctx, argv[1], 0))
        resultadoTexto(ctx, s.left(*n));
}

FUNCAO_JET(fRight)
{
    (void)argc;
    TEXTO_OU_NULO(s, argv[0]);
    if (auto n = exigirPosicao(ctx, argv[1], 0))
        resultadoTexto(ctx, s.right(*n));
}

FUNCAO_JET(fTrim)
{
    (void)argc;
    TEXTO_OU_NULO(s, argv[0]);
    resultadoTexto(ctx, aparar(s, true, true));
}

FUNCAO_JET(fLtrim)
{
    (void)argc;
    TEXTO_OU_NULO(s, argv[0]);
    resultadoTexto(ctx, aparar(s, true, false));
}

FUNCAO_JET(fRtrim)
{
    (void)argc;
    TEXTO_OU_NULO(s, argv[0]);
    resultadoTexto(ctx, aparar(s, false, true));
}

FUNCAO_JET(fInstr)
{
    int a = 0;
    qint64 inicio = 1;
    // With three or more arguments the first is the start position and both texts shift by one (a
    // = 1). The compare argument is read at index 3, so it only counts when all four are given.
    if (argc >= 3) {
        auto i = exigirPosicao(ctx, argv[0], 1);
        if (!i)
            return;
        inicio = *i;
        a = 1;
    }
    if (ehNulo(argv[a]) || ehNulo(argv[a + 1]))
        return ctx->nulo();
    const QString s = textoVb(argv[a]);
    // A start past the end returns 0 without searching. Otherwise indexOf's -1 for "not found"
    // plus 1 gives 0, and a hit gives a 1-based position.
    if (inicio > s.size())
        return ctx->inteiro(0);
    const auto p = s.indexOf(textoVb(argv[a + 1]), inicio - 1, caixaDe(argc, argv, 3));
    ctx->inteiro(p + 1);
}

FUNCAO_JET(fSpace)
{
    (void)argc;
    if (auto n = exigirPosicao(ctx, argv[0], 0))
        resultadoTexto(ctx, QString(*n, QLatin1Char(' ')));
}

FUNCAO_JET(fString)
{
    (void)argc;
    if (ehNulo(argv[0]) || ehNulo(argv[1]))
        return ctx->nulo();
    auto n = exigirPosicao(ctx, argv[0], 0);
    if (!n)
        return;
    QChar c;
    // A text argument uses its first character, and an empty text is an invalid call. A numeric
    // code is reduced modulo 256 before the CP1252 lookup: 321 becomes 65, which is 'A'. A code
    // with no character gives '?'.
    if (ehTexto(argv[1])) {
        const QString t = textoDe(argv[1]);
        if (t.isEmpty())
            return falhar(ctx, erro::ChamadaInvalida);
        c = t[0];
    } else {
        auto codigo = exigirInteiro(ctx, argv[1], 0, 65535);
        if (!codigo)
            return;
        c = util::deCp1252(static_cast<unsigned char>(*codigo % 256)).value_or(QLatin1Char('?'));
    }
    resultadoTexto(ctx, QString(*n, c));
}

// InStrRev(texto, procura[, início[, comparação]]): -1 começa do fim.
FUNCAO_JET(fInstrrev)
{
    if (ehNulo(argv[0]) || ehNulo(argv[1]))
        return ctx->nulo();
    const QString s = textoVb(argv[0]), procura = textoVb(argv[1]);
    qint64 inicio = -1;
    if (argc > 2) {
        auto i = exigirPosicao(ctx, argv[2], -1);
        if (!i)
            return;
        // Zero is rejected. -1, the default, means the end of the text.
        if (*i == 0)
            return falhar(ctx, erro::ChamadaInvalida);
        inicio = *i;
    }
    if (inicio == -1)
        inicio = s.size();
    if (inicio > s.size())
        return ctx->inteiro(0);
    // An empty search string returns the start position itself.
    if (procura.isEmpty())
        return ctx->inteiro(inicio);
    // de is the last index where a match can begin and still end by the start position. For
    // "abcabc", "bc" and start 6, de is 4, the match is at 4, and the result is 5.
    const qint64 de = inicio - procura.size();
    const auto p = de < 0 ? -1 : s.lastIndexOf(procura, de, caixaDe(argc, argv, 3));
    ctx->inteiro(p + 1);
}

// Replace(texto, procura, troca[, início[, quantas[, comparação]]]): o
// resultado começa em início, como no VB.
FUNCAO_JET(fReplace)
{
    // A Null in the text, search or replacement argument is error 94, not a Null result.
    for (int i = 0; i < std::min(argc, 3); ++i)
        if (ehNulo(argv[i]))
            return falhar(ctx, erro::UsoInvalidoNulo);
    qint64 inicio = 1, quantas = -1;
    if (argc > 3) {
        auto i = exigirPosicao(ctx, argv[3], 1);
        if (!i)
            return;
        inicio = *i;
    }
    if (argc > 4) {
        auto q = exigirPosicao(ctx, argv[4], -1);
        if (!q)
            return;
        quantas = *q;
    }
    // The text is cut at the start position before replacing, so the part before it is dropped.
    // Replace("abcabc","b","x",3) works on "cabc" and returns "caxc".
    const QString s = textoVb(argv[0]).mid(inicio - 1);
    const QString procura = textoVb(argv[1]), troca = textoVb(argv[2]);
    // An empty search string or a count of 0 returns the cut text unchanged.
    if (procura.isEmpty() || quantas == 0)
        return resultadoTexto(ctx, s);
    const Qt::CaseSensitivity caixa = caixaDe(argc, argv, 5);
    QString r;
    qsizetype de = 0;
    // A count of -1 means no limit. Each search resumes after the previous match, so inserted text
    // is never rescanned and matches never overlap.
    for (qint64 feitas = 0; quantas < 0 || feitas < quantas; ++feitas) {
        const auto p = s.indexOf(procura, de, caixa);
        if (p < 0)
            break;
        r += QStringView(s).mid(de, p - de);
        r += troca;
        de = p + procura.size();
    }
    r += QStringView(s).mid(de);
    resultadoTexto(ctx, r);
}

// StrComp: -1, 0 ou 1; na comparação de texto, na ordem da collation JET.
FUNCAO_JET(fStrcomp)
{
    if (ehNulo(argv[0]) || ehNulo(argv[1]))
        return ctx->nulo();
    const QString a = textoVb(argv[0]), b = textoVb(argv[1]);
    // Binary mode compares UTF-16 code units through QString::compare. Otherwise compararJet is
    // used, and either result is reduced to its sign.
    const int c = caixaDe(argc, argv, 2) == Qt::CaseSensitive ? a.compare(b) : compararJet(a, b);
    ctx->inteiro((c > 0) - (c < 0));
}

// Asc e Chr falam o código de página do Windows brasileiro (1252).
FUNCAO_JET(fAsc)
{
    (void)argc;
    if (const auto c = exigirPrimeiroCaractere(ctx, argv[0]))
        ctx->inteiro(util::paraCp1252(*c).value_or('?'));
}

FUNCAO_JET(fChr)
{
    (void)argc;
    auto codigo = exigirInteiro(ctx, argv[0], -32768, 65535);
    if (!codigo)
        return;
    // Codes 256..65535 pass the first range check but are still rejected here.
    if (*codigo < 0 || *codigo > 255)
        return falhar(ctx, erro::ChamadaInvalida);
    // Os cinco códigos sem caractere no 1252 ficam com o mesmo código em Unicode.
    const unsigned char c = static_cast<unsigned char>(*codigo);
    resultadoTexto(ctx, QString(util::deCp1252(c).value_or(QChar(c))));
}

// Format(valor[, formato[, primeiro dia[, primeira semana]]])
FUNCAO_JET(fFormat)
{
    Valor *v = argv[0];
    formato::Valor valor;
    // Null is recorded in the value itself rather than returned early, so formato::formatar
    // decides what Null prints.
    valor.nulo = ehNulo(v);
    if (!valor.nulo) {
        valor.numero = numeroDe(v, false);
        // Um texto que não é data mas é número vale como data do Jet, como no VB.
        valor.data = dataDe(v);
        if (!valor.data)
            valor.data = valor.numero;
        valor.texto = textoVb(v);
    }
    // The first-day and first-week arguments are read from index 2 on. If they fail, no result is
    // set.
    auto semanas = exigirSemanas(ctx, argc, argv, 2);
    if (!semanas)
        return;
    // A missing or Null format becomes an empty format string.
    const QString f = argc > 1 && !ehNulo(argv[1]) ? textoDe(argv[1]) : QString();
    if (auto r = formato::formatar(valor, f, *semanas))
        return resultadoTexto(ctx, *r);
    // If formato::formatar gives no text, the result is Null.
    ctx->nulo();
}

}  // namespace jet::funcoes
