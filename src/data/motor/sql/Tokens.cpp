// Os tokens do SQL do Access: textos, #datas#, [nomes], números, nomes e símbolos.
#include "data/motor/sql/TradutorInterno.h"

#include <utility>

#include "data/motor/comum/ErroJet.h"
#include "util/DataJet.h"

namespace jet::tradutor {

namespace {
// Digits, underscore and $ count as name characters, so "Left$" and "Campo_1" are single names.
bool ehLetraNome(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

}  // namespace

// Doubles embedded single quotes: it's becomes 'it''s'.
QString aspasSimples(const QString &v)
{
    QString s = v;
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// Same for double quotes, used for bracketed names: [a"b] becomes "a""b".
QString aspasDuplas(const QString &v)
{
    QString s = v;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

[[noreturn]] void erroSintaxe(const QString &sql)
{
    throw ErroJet(erro::SintaxeExpressao, descricaoPadrao(erro::SintaxeExpressao, sql));
}

// Scans the text once, left to right. Space runs are kept as tokens, texto holds the form used
// when tokens are rejoined, and valor holds the plain value. Only when forma is true are
// "?t3"-style placeholders accepted.
std::vector<Token> tokenizar(const QString &sql, bool forma)
{
    // Um NUL cortaria a instrução no meio para o SQLite; o Jet não o aceita.
    if (sql.contains(QChar(0)))
        erroSintaxe(sql.left(sql.indexOf(QChar(0))));
    std::vector<Token> tokens;
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            int j = i;
            while (j < n && sql[j].isSpace())
                ++j;
            tokens.push_back({Tipo::Espaco, sql.mid(i, j - i), {}});
            i = j;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString valor;
            int j = i + 1;
            bool fechou = false;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        valor += c;
                        j += 2;
                        continue;
                    }
                    fechou = true;
                    ++j;
                    break;
                }
                valor += sql[j++];
            }
            if (!fechou)
                erroSintaxe(sql);
            tokens.push_back({Tipo::Texto, aspasSimples(valor), valor});
            i = j;
        } else if (c == QLatin1Char('[')) {
            // Brackets neither nest nor escape: the first "]" ends the name.
            const int fim = sql.indexOf(QLatin1Char(']'), i + 1);
            if (fim < 0)
                erroSintaxe(sql);
            const QString nome = sql.mid(i + 1, fim - i - 1);
            tokens.push_back({Tipo::Colchete, aspasDuplas(nome), nome});
            i = fim + 1;
        } else if (c == QLatin1Char('#')) {
            const int fim = sql.indexOf(QLatin1Char('#'), i + 1);
            if (fim < 0)
                erroSintaxe(sql);
            const QString conteudo = sql.mid(i + 1, fim - i - 1);
            // The content between the # marks must be accepted by util::lerDataAmericana. texto
            // becomes the paraNumeroJet number with 10 decimals, while valor keeps the raw
            // content.
            const auto data = util::lerDataAmericana(conteudo);
            if (!data)
                erroSintaxe(sql);
            tokens.push_back({Tipo::Data, QString::number(util::paraNumeroJet(*data), 'f', 10), conteudo});
            i = fim + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit()
                                   && (tokens.empty() || tokens.back().tipo != Tipo::Nome))) {
            // Um número tem um ponto só: "1.2.3" é erro de sintaxe.
            int j = i;
            bool ponto = false;
            while (j < n && (sql[j].isDigit() || sql[j] == QLatin1Char('.'))) {
                if (sql[j] == QLatin1Char('.') && std::exchange(ponto, true))
                    erroSintaxe(sql);
                ++j;
            }
            // An exponent is taken only when digits follow it: "1e5" and "1E-3" are numbers. In
            // "1ex" the e stays unread, and the letter check below turns the whole run into a
            // name.
            if (j < n && (sql[j] == QLatin1Char('e') || sql[j] == QLatin1Char('E'))) {
                int k = j + 1;
                if (k < n && (sql[k] == QLatin1Char('+') || sql[k] == QLatin1Char('-')))
                    ++k;
                if (k < n && sql[k].isDigit()) {
                    j = k;
                    while (j < n && sql[j].isDigit())
                        ++j;
                }
            }
            // Um número colado a letras é um nome (ex.: 2Via).
            if (j < n && ehLetraNome(sql[j])) {
                while (j < n && ehLetraNome(sql[j]))
                    ++j;
                const QString nome = sql.mid(i, j - i);
                // Such a name is double-quoted in texto, so 2Via is written as "2Via".
                tokens.push_back({Tipo::Nome, aspasDuplas(nome), nome});
            } else {
                const QString num = sql.mid(i, j - i);
                tokens.push_back({Tipo::Numero, num, num});
            }
            i = j;
        } else if (ehLetraNome(c)) {
            int j = i;
            while (j < n && ehLetraNome(sql[j]))
                ++j;
            const QString nome = sql.mid(i, j - i);
            tokens.push_back({Tipo::Nome, nome, nome});
            i = j;
        } else if (forma && c == QLatin1Char('?') && i + 1 < n && QStringLiteral("tnrdx").contains(sql[i + 1])) {
            // "?t3": o tipo do literal e o número do valor (o mesmo literal repetido usa o mesmo).
            int j = i + 2;
            while (j < n && sql[j].isDigit())
                ++j;
            // texto keeps the "?", while valor drops it, giving "t3" for the parser; the digits
            // are optional.
            tokens.push_back({Tipo::Parametro, sql.mid(i, j - i), sql.mid(i + 1, j - i - 1)});
            i = j;
        } else if (c == QLatin1Char('?') || c == QLatin1Char('`')) {
            erroSintaxe(sql);
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            // O Jet não tem comentários.
            erroSintaxe(sql);
        } else {
            // Símbolos de dois caracteres que o SQLite também conhece.
            QString s(c);
            // Only <>, <= and >= are joined; every other character, "!" and "@" included, becomes
            // a one-character symbol.
            if (i + 1 < n) {
                const QString dois = sql.mid(i, 2);
                if (dois == QLatin1String("<>") || dois == QLatin1String("<=") || dois == QLatin1String(">="))
                    s = dois;
            }
            tokens.push_back({Tipo::Simbolo, s, s});
            i += s.size();
        }
    }
    return tokens;
}

// Case-insensitive keyword test limited to bare names.
bool ehNome(const Token &t, const char *palavra)
{
    return t.tipo == Tipo::Nome && t.valor.compare(QLatin1String(palavra), Qt::CaseInsensitive) == 0;
}

// Índices dos tokens que não são espaço.
int proximo(const std::vector<Token> &t, int i)
{
    // Returns t.size() when no non-space token follows.
    ++i;
    while (i < static_cast<int>(t.size()) && t[i].tipo == Tipo::Espaco)
        ++i;
    return i;
}

int anterior(const std::vector<Token> &t, int i)
{
    // Returns -1 when no non-space token precedes.
    --i;
    while (i >= 0 && t[i].tipo == Tipo::Espaco)
        --i;
    return i;
}

int fechamento(const std::vector<Token> &t, int abre)
{
    // Expects abre to index a "(" and returns the matching ")" after counting nested pairs, or -1
    // when it never balances.
    int nivel = 0;
    for (int i = abre; i < static_cast<int>(t.size()); ++i) {
        if (t[i].tipo != Tipo::Simbolo)
            continue;
        if (t[i].valor == QLatin1String("("))
            ++nivel;
        else if (t[i].valor == QLatin1String(")") && --nivel == 0)
            return i;
    }
    return -1;
}

bool ehNomeOuColchete(const Token &t)
{
    return t.tipo == Tipo::Nome || t.tipo == Tipo::Colchete;
}

// Operando à esquerda de um operador, terminando em fim: [inicio, fim].
QString juntar(const std::vector<Token> &t, int de, int ate)
{
    QString s;
    // Rejoins texto, so strings, bracketed names and dates come back in their rewritten forms; a
    // range running past the end is cut short.
    for (int i = de; i <= ate && i < static_cast<int>(t.size()); ++i)
        s += t[i].texto;
    return s;
}

// Tradução de expressões: vale para DML e para as partes de DDL (DEFAULT).
int nomeTabela(const std::vector<Token> &t, int i, QString &tabela)
{
    // On success, stores the unbracketed name and returns the index. Returns -1 when i is past the
    // end or the token is not a name.
    if (i >= static_cast<int>(t.size()) || !ehNomeOuColchete(t[i]))
        return -1;
    tabela = t[i].valor;
    return i;
}

void separarPorVirgulas(const std::vector<Token> &t, int abre, int fecha, std::vector<std::pair<int, int>> &partes)
{
    // Splits the tokens strictly between abre and fecha at top-level commas, appending inclusive
    // ranges. For "(a, f(b, c))" it yields the range of a and the range of f(b, c). Empty
    // parentheses append one range whose end precedes its start.
    int nivel = 0;
    int inicio = abre + 1;
    for (int i = abre + 1; i < fecha; ++i) {
        if (t[i].tipo != Tipo::Simbolo)
            continue;
        if (t[i].valor == QLatin1String("("))
            ++nivel;
        else if (t[i].valor == QLatin1String(")"))
            --nivel;
        else if (t[i].valor == QLatin1String(",") && nivel == 0) {
            partes.push_back({inicio, i - 1});
            inicio = i + 1;
        }
    }
    partes.push_back({inicio, fecha - 1});
}

}  // namespace jet::tradutor
