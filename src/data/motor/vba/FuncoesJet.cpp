// O LIKE do Jet, a ordem dos textos (collation JET) e a marca de erro das funções.
#include "data/motor/vba/FuncoesJet.h"
#include "data/motor/vba/FuncoesPorFamilia.h"


#include "util/DobraTexto.h"

#include <QString>
#include <algorithm>

namespace jet {

namespace funcoes {

// The pattern arrives in argv[0] and the text in argv[1]. A Null on either side makes the result
// Null, not false, and a match is returned as the integer 1 or 0.
FUNCAO_JET(fLike)
{
    if (ehNulo(argv[0]) || ehNulo(argv[1]))
        return ctx->nulo();
    (void)argc;
    ctx->inteiro(casaPadraoJet(textoDe(argv[1]), textoDe(argv[0])) ? 1 : 0);
}

// This is the collation callback. It compares two UTF-8 byte runs of the given lengths, which are
// not zero-terminated, and ignores its first argument. It returns negative, zero or positive like
// compararJet.
int colacaoJet(void *, int n1, const void *p1, int n2, const void *p2)
{
    const auto *a = static_cast<const unsigned char *>(p1);
    const auto *b = static_cast<const unsigned char *>(p2);
    // Caminho rápido: textos ASCII comparam em maiúsculas, byte a byte.
    const int n = std::min(n1, n2);
    int i = 0;
    for (; i < n; ++i) {
        const unsigned char ca = a[i], cb = b[i];
        // The loop stops at the first position where either byte has its high bit set, so
        // non-ASCII text never reaches the byte-wise path.
        if ((ca | cb) & 0x80)
            break;
        // Only ASCII letters are upper-cased, by subtracting 32. For example, 'a' (97) against 'B'
        // (66) gives 65 - 66 = -1.
        const int ua = (ca >= 'a' && ca <= 'z') ? ca - 32 : ca;
        const int ub = (cb >= 'a' && cb <= 'z') ? cb - 32 : cb;
        if (ua != ub)
            return ua - ub;
    }
    // The shared prefix matched. If both tails are also ASCII, the shorter text sorts first: "ab"
    // against "ABC" returns 2 - 3 = -1.
    if (i == n) {
        bool restoAscii = true;
        for (int k = i; k < n1; ++k) restoAscii = restoAscii && !(a[k] & 0x80);
        for (int k = i; k < n2; ++k) restoAscii = restoAscii && !(b[k] & 0x80);
        if (restoAscii)
            return n1 - n2;
    }
    // Any non-ASCII byte sends both whole texts through compararJet, so the ASCII prefix is
    // compared again there.
    return compararJet(QString::fromUtf8(reinterpret_cast<const char *>(p1), n1),
                       QString::fromUtf8(reinterpret_cast<const char *>(p2), n2));
}

}  // namespace funcoes

// The number and the text each follow a \x01 byte. For example, 5 and "x" give \x01, 5, \x01, x.
QString mensagemErroFuncao(int numero, const QString &texto)
{
    return QStringLiteral("\x01%1\x01%2").arg(numero).arg(texto);
}

// Texts are first compared after util::maiusculoSemAcentos. Only a tie there falls back to plain
// upper-case order, so "abc" and "ABC" compare equal.
int compararJet(const QString &a, const QString &b)
{
    const int c = util::maiusculoSemAcentos(a).compare(util::maiusculoSemAcentos(b));
    if (c != 0)
        return c;
    return a.toUpper().compare(b.toUpper());
}

// Both sides are upper-cased, so case is ignored. A '*' stores a backtrack point: estrelaP is its
// pattern position and estrelaT is the text position it last started from.
bool casaPadraoJet(const QString &textoOriginal, const QString &padraoOriginal)
{
    const QString texto = textoOriginal.toUpper();
    const QString padrao = padraoOriginal.toUpper();
    const int nt = texto.size(), np = padrao.size();
    int t = 0, p = 0, estrelaP = -1, estrelaT = 0;
    // Um item do padrão casa com um caractere? Devolve o tamanho do item ou -1.
    auto item = [&](int pi, QChar c, bool &casa) -> int {
        const QChar pc = padrao[pi];
        if (pc == QLatin1Char('?')) {
            casa = true;
            return 1;
        }
        if (pc == QLatin1Char('#')) {
            casa = c.isDigit();
            return 1;
        }
        if (pc == QLatin1Char('[')) {
            const int fim = padrao.indexOf(QLatin1Char(']'), pi + 1);
            // A '[' with no later ']' is matched as a literal '['.
            if (fim < 0) {
                casa = c == pc;
                return 1;
            }
            int i = pi + 1;
            bool negar = false;
            if (i < fim && padrao[i] == QLatin1Char('!')) {
                negar = true;
                ++i;
            }
            bool achou = false;
            for (; i < fim; ++i) {
                // A range needs both ends before ']'. In "[A-C]", i=1 and fim=4, so c is tested
                // between 'A' and 'C'. In "[A-]" the '-' is literal.
                if (i + 2 < fim && padrao[i + 1] == QLatin1Char('-')) {
                    if (c >= padrao[i] && c <= padrao[i + 2])
                        achou = true;
                    i += 2;
                } else if (padrao[i] == c) {
                    achou = true;
                }
            }
            // With '!' the result is inverted. For example, "[!0-9]" matches any non-digit.
            casa = achou != negar;
            // The whole bracket is consumed. For "[!0-9]", fim=5 and pi=0, so the item is 6 long.
            return fim - pi + 1;
        }
        casa = c == pc;
        return 1;
    };
    while (t < nt) {
        if (p < np && padrao[p] == QLatin1Char('*')) {
            estrelaP = p++;
            estrelaT = t;
            continue;
        }
        if (p < np) {
            bool casa = false;
            const int tamanho = item(p, texto[t], casa);
            if (casa) {
                p += tamanho;
                ++t;
                continue;
            }
        }
        // A mismatch with no earlier '*' fails at once.
        if (estrelaP < 0)
            return false;
        // This retries just after the last '*', which now absorbs one more text character.
        p = estrelaP + 1;
        t = ++estrelaT;
    }
    // Trailing stars match nothing. "AB*" against "AB" ends with p=2, skips the '*', and then p
    // equals np.
    while (p < np && padrao[p] == QLatin1Char('*'))
        ++p;
    return p == np;
}

}  // namespace jet
