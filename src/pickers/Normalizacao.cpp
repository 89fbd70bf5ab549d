/*
 * Folds search text. Single characters are upper-cased and stripped of accents through a fixed
 * table, and fPadraoPesquisa turns typed text into two LIKE patterns in which letters of like
 * sound become bracket classes. Each group is applied with case-insensitive single-pass replaces,
 * so the order of the calls decides which letters a class can still have rewritten.
 */
#include "Normalizacao.h"

#include <initializer_list>

namespace pickers {

namespace {

QChar semAcento(QChar c)
{
    static const struct {
        const char16_t *de;
        char16_t para;
    } kTabela[] = {
        {u"ÁÃÂÀ", u'A'}, {u"áãâà", u'a'}, {u"ÉÊÈ", u'E'}, {u"éêè", u'e'}, {u"ÍÌÎ", u'I'}, {u"íìî", u'i'},
        {u"ÓÔÕÒ", u'O'}, {u"óôõò", u'o'}, {u"ÚÙÛÜ", u'U'}, {u"úùûü", u'u'}, {u"Ñ", u'N'}, {u"ñ", u'n'},
        {u"Ç", u'C'}, {u"ç", u'c'}, {u"º", u'o'}, {u"ª", u'a'}, {u"§", u'P'}, {u"´", u'\''},
    };
    // Characters below 0x80 have no entry in the table and skip the scan; a character found in no
    // row comes back unchanged.
    if (c.unicode() < 0x80)
        return c;
    for (const auto &linha : kTabela)
        for (const char16_t *p = linha.de; *p; ++p)
            if (c.unicode() == *p)
                return QChar(linha.para);
    return c;
}

// Sem diferenciar maiúsculas, da esquerda para a direita, uma passada: o
// que entra não é procurado de novo.
void trocar(QString &t, const QString &de, const QString &para)
{
    t.replace(de, para, Qt::CaseInsensitive);
}

// Cada letra da lista vira a letra base; depois a base vira a classe.
void trocarGrupo(QString &t, std::initializer_list<const char16_t *> variantes, const QString &base,
                 const QString &classe)
{
    for (const char16_t *v : variantes)
        trocar(t, QString::fromUtf16(v), base);
    trocar(t, base, classe);
}

}  // namespace

QString fRemoverAcentos(const QString &texto, bool manterCaixa)
{
    QString r = texto;
    for (QChar &c : r) {
        // Um a um (toUpper do texto inteiro faria de ß dois caracteres).
        if (!manterCaixa)
            c = c.toUpper();
        c = semAcento(c);
    }
    return r;
}

QString fTrocarCaractere(const QString &texto, QChar caractere, const QString &troca)
{
    QString r = texto;
    return r.replace(caractere, troca);
}

PadraoPesquisa fPadraoPesquisa(const QString &texto, bool simples, bool brancoCuringa)
{
    QString t = texto.trimmed();
    t.replace(QStringLiteral("**"), QStringLiteral("*"));
    // The text is upper-cased here, so the lower-case bases below still match through the
    // case-insensitive replace.
    t = fRemoverAcentos(t);
    t.replace(QStringLiteral("'"), QStringLiteral("''"));
    // Typed brackets are dropped so the only classes in the pattern are the ones built below.
    t.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    if (brancoCuringa)
        t.replace(QLatin1Char(' '), QLatin1Char('*'));
    // With simples, "Café" becomes "CAFE", then "C[aáàâäã]F[eéèêë]"; no class holds a letter that
    // a later group replaces, so each letter is expanded once.
    trocarGrupo(t, {u"á", u"à", u"â", u"ä", u"ã"}, QStringLiteral("a"), QStringLiteral("[aáàâäã]"));
    trocarGrupo(t, {u"é", u"è", u"ê", u"ë"}, QStringLiteral("e"), QStringLiteral("[eéèêë]"));
    trocarGrupo(t, {u"í", u"ì", u"î", u"ï", u"ý", u"ÿ", u"y"}, QStringLiteral("i"), QStringLiteral("[iíìîïyÿý]"));
    trocarGrupo(t, {u"ó", u"ò", u"ô", u"ö", u"õ"}, QStringLiteral("o"), QStringLiteral("[oóòôöõ]"));
    trocarGrupo(t, {u"ú", u"ù", u"û", u"ü", u"l"}, QStringLiteral("u"), QStringLiteral("[uúùûül]"));
    if (simples) {
        t = t.trimmed();
        return {t, t};
    }
    trocarGrupo(t, {u"ñ", u"m"}, QStringLiteral("n"), QStringLiteral("[nñm]"));
    trocarGrupo(t, {u"g"}, QStringLiteral("j"), QStringLiteral("[gj]"));
    // x becomes ch ahead of the c group, and both forms reach the last replace, so "X" and "CH"
    // alike end as "[xcçkqu]*".
    trocar(t, QStringLiteral("x"), QStringLiteral("ch"));
    trocarGrupo(t, {u"ç", u"k", u"q"}, QStringLiteral("c"), QStringLiteral("[cçkqu]"));
    trocarGrupo(t, {u"z"}, QStringLiteral("s"), QStringLiteral("[sz]"));
    trocarGrupo(t, {u"w"}, QStringLiteral("v"), QStringLiteral("[wv]"));
    trocarGrupo(t, {u"ph"}, QStringLiteral("f"), QStringLiteral("[fph]*"));
    trocar(t, QStringLiteral("[cçkqu]h"), QStringLiteral("[xcçkqu]*"));
    PadraoPesquisa p;
    p.Padrao2 = t.trimmed();
    QString semTh = t;
    // Padrao1 differs from Padrao2 only in that every th is folded to t.
    trocar(semTh, QStringLiteral("th"), QStringLiteral("t"));
    p.Padrao1 = semTh.trimmed();
    return p;
}

}  // namespace pickers
