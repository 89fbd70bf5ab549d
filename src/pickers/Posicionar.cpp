/*
 * Binary search for the first row whose folded text starts with the typed text, on a list the
 * database sorted; the two entry points differ in how key and rows are folded.
 */
#include "Posicionar.h"

#include "Normalizacao.h"

namespace pickers {

namespace {

QString semFimEmBranco(const QString &t)
{
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
        --n;
    return t.left(n);
}

QString semHifenNemAcentoAgudo(const QString &t)
{
    return fTrocarCaractere(fTrocarCaractere(t, QLatin1Char('-'), QString()), QChar(0x00B4), QStringLiteral(" "));
}

}  // namespace

long primeiraIgual(long n, const TextoDaLinha &texto, const QString &chave)
{
    long baixo = 0, alto = n;  // a resposta fica em [baixo, alto]
    while (baixo < alto) {
        const long meio = baixo + (alto - baixo) / 2;
        // Lower-bound search by QString ordering: rows A, B, B, C with key B end with baixo at 1,
        // the first B.
        if (texto(meio) < chave)
            baixo = meio + 1;
        else
            alto = meio;
    }
    return baixo < n && texto(baixo) == chave ? baixo : -1;
}

long pPosicionarPorTexto(long n, const std::function<QString(long)> &coluna, const QString &texto)
{
    if (n <= 0)
        return -1;
    const QString aparado = texto.trimmed();
    if (aparado.isEmpty())
        return 0;
    const QString chave = fRemoverAcentos(aparado);
    const qsizetype m = aparado.size();
    // Each row is cut to the length of the trimmed input, so "caf" matches "Café Pilão" as "CAF".
    return primeiraIgual(
        n, [&](long i) { return fRemoverAcentos(semHifenNemAcentoAgudo(coluna(i)).left(m)).trimmed(); }, chave);
}

long posicionarPorCodigo(long n, const std::function<QString(long)> &coluna, const QString &texto)
{
    if (n <= 0)
        return -1;
    // Leading blanks stay and hyphens are dropped before the length is taken: "12-3 " gives key
    // "123", which matches code "123-45".
    const QString chave = fRemoverAcentos(semHifenNemAcentoAgudo(semFimEmBranco(texto)));
    const qsizetype m = chave.size();
    return primeiraIgual(
        n, [&](long i) { return fRemoverAcentos(semHifenNemAcentoAgudo(semFimEmBranco(coluna(i))).left(m)); }, chave);
}

}  // namespace pickers
