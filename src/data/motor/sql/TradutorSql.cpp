/*
 * Access SQL is turned into a Traducao through tokenizar and traduzirTokens. CREATE, ALTER and
 * DROP are handled by lerEstrutura, which fills estrutura and leaves sql empty. Other statements
 * go through lerInstrucao and then emitir, with the count of placeholders. parametrizar makes the
 * placeholder form of a data statement, and traduzirForma tokenizes that form with the markers
 * allowed. After translation, completarParametros adds the values of the named parameters behind
 * the literal values.
 */
#include "data/motor/sql/TradutorSql.h"
#include "data/motor/sql/TradutorInterno.h"

#include "data/motor/sql/Catalogo.h"
#include "data/motor/sql/Emissor.h"
#include "data/motor/comum/ErroJet.h"
#include "data/motor/comum/NumeroExato.h"
#include "data/motor/sql/ParserJet.h"

#include <algorithm>
#include <vector>

namespace jet {

using namespace tradutor;

namespace {

// Only SELECT, INSERT, UPDATE and DELETE are parametrized. Any other statement keeps its literals
// in the text.
bool ehDados(const std::vector<Token> &t, int i0)
{
    return i0 < static_cast<int>(t.size())
           && (ehNome(t[i0], "SELECT") || ehNome(t[i0], "INSERT") || ehNome(t[i0], "UPDATE") || ehNome(t[i0], "DELETE"));
}

// Quantos valores a forma traz: o maior número de valor (um literal repetido
// conta uma vez).
int contarParametros(const std::vector<Token> &t)
{
    // Numbered markers count by their highest number, so a literal that is reused under the same
    // number counts once. Unnumbered markers each count one, and the larger of the two totals
    // wins.
    int n = 0, semNumero = 0;
    for (const Token &k : t)
        if (k.tipo == Tipo::Parametro) {
            if (k.valor.size() > 1)
                n = std::max(n, k.valor.mid(1).toInt());
            else
                ++semNumero;
        }
    return std::max(n, semNumero);
}

// The tokens are taken by value because the structure branch trims tokens from the end.
Traducao traduzirTokens(std::vector<Token> t, const QString &original, Catalogo &catalogo, const Dialeto &dialeto)
{
    const int n = static_cast<int>(t.size());
    const int i0 = proximo(t, -1);
    if (i0 >= n)
        throw ErroJet(erro::SintaxeInstrucao, descricaoPadrao(erro::SintaxeInstrucao));
    const int i1 = proximo(t, i0);
    const int i2 = proximo(t, i1);
    if (ehNome(t[i0], "CREATE") || ehNome(t[i0], "ALTER") || ehNome(t[i0], "DROP")) {
        // Estrutura: só sobre tabelas do usuário.
        while (!t.empty() && (t.back().tipo == Tipo::Espaco || (t.back().tipo == Tipo::Simbolo && t.back().valor == QLatin1String(";"))))
            t.pop_back();
        for (const Token &k : t) {
            if (k.tipo == Tipo::Simbolo && k.valor == QLatin1String(";"))
                throw ErroJet(erro::CaracteresAposFim, descricaoPadrao(erro::CaracteresAposFim));
            // A plain or bracketed name for which ehNomeInterno holds stops the statement before
            // any parsing.
            if ((k.tipo == Tipo::Nome || k.tipo == Tipo::Colchete) && ehNomeInterno(k.valor))
                throw ErroJet(erro::OperacaoNaoSuportada, descricaoPadrao(erro::OperacaoNaoSuportada));
        }
        Traducao r;
        r.estrutura = lerEstrutura(t, i0, i1, i2);
        // The verb and table are copied to the top level, so callers can read them without opening
        // estrutura.
        r.verbo = r.estrutura->verbo;
        r.tabela = r.estrutura->tabela;
        return r;
    }
    const arvore::Instrucao instrucao = lerInstrucao(t, original);
    return emitir(instrucao, catalogo, dialeto, contarParametros(t), original);
}

}  // namespace

bool ehEstrutura(Verbo v)
{
    return v == Verbo::CreateTable || v == Verbo::AlterTable || v == Verbo::CreateIndex || v == Verbo::DropIndex
           || v == Verbo::DropTable;
}

Forma parametrizar(const QString &sqlAccess)
{
    std::vector<Token> t = tokenizar(sqlAccess);
    // A statement that is not a data statement comes back as its own text with no values.
    if (!ehDados(t, proximo(t, -1)))
        return {sqlAccess, {}};
    Forma f;
    // O mesmo literal repetido (GROUP BY Format(Dia, 'mm/yyyy') com o mesmo
    // Format no SELECT) vira o mesmo valor: o servidor só reconhece a
    // expressão agrupada quando ela é a mesma, valores inclusive. Texto que
    // parece número fica à parte: comparado com uma coluna numérica e com
    // uma de texto, o servidor lhe daria dois tipos.
    // Poucos literais por instrução: a procura linear custa menos que um hash.
    std::vector<std::pair<QString, int>> vistos;
    f.texto.reserve(sqlAccess.size() + 16);
    // The letter is part of the lookup key, so text '5' and the number 5 never share a slot. Slots
    // are 1-based, and each is written as " ?t1 " with spaces around it. For example, WHERE A='x'
    // OR B='x' gives " ?t1 " twice and one value. When repete is false, a new slot is always made.
    const auto valor = [&](QChar letra, const QVariant &v, const QString &chave, bool repete) {
        int k = 0;
        if (repete)
            for (const auto &[visto, indice] : vistos)
                if (visto.size() == chave.size() + 1 && visto.front() == letra && QStringView(visto).mid(1) == chave) {
                    k = indice;
                    break;
                }
        if (k == 0) {
            f.valores << v;
            k = static_cast<int>(f.valores.size());
            if (repete)
                vistos.emplace_back(letra + chave, k);
        }
        f.texto += QLatin1String(" ?");
        f.texto += letra;
        f.texto += QString::number(k);
        f.texto += QLatin1Char(' ');
    };
    bool listaDeColunas = false;  // depois de ORDER BY / GROUP BY
    int profundidade = 0;         // parênteses abertos dentro da lista
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
        const Token &k = t[i];
        if (k.tipo == Tipo::Nome) {
            if (ehNome(k, "BY")) {
                const int a = anterior(t, i);
                // Only a BY that comes after ORDER or GROUP opens a column list, and any other BY
                // closes it.
                listaDeColunas = a >= 0 && (ehNome(t[a], "ORDER") || ehNome(t[a], "GROUP"));
                profundidade = 0;
            } else if (listaDeColunas
                       && (ehNome(k, "HAVING") || ehNome(k, "UNION") || ehNome(k, "FROM") || ehNome(k, "WHERE"))) {
                listaDeColunas = false;
            }
        } else if (k.tipo == Tipo::Simbolo && k.valor == QLatin1String("(")) {
            ++profundidade;
        } else if (k.tipo == Tipo::Simbolo && k.valor == QLatin1String(")")) {
            // A closing parenthesis that takes the depth below zero ends the list. This happens,
            // for example, in "(SELECT ... ORDER BY 1)".
            listaDeColunas = listaDeColunas && --profundidade >= 0;
        }
        // Posição de coluna é o número que é um item inteiro da lista (não
        // um argumento de função dentro dela), ou o do TOP.
        bool posicional = false;
        if (k.tipo == Tipo::Numero) {
            const int a = anterior(t, i);
            const bool itemDaLista =
                listaDeColunas && profundidade == 0 && a >= 0
                && (ehNome(t[a], "BY") || (t[a].tipo == Tipo::Simbolo && t[a].valor == QLatin1String(",")));
            // In ORDER BY 2, GROUP BY A, 1 and TOP 5 the numbers stay in the text. The 2 in ORDER
            // BY Format(A, 2) sits at depth 1 and becomes a value.
            posicional = itemDaLista || (a >= 0 && ehNome(t[a], "TOP"));
        }
        if (k.tipo == Tipo::Texto) {
            // Só algarismos, sinais e separadores: pode ser lido como número.
            const bool numero = std::any_of(k.valor.cbegin(), k.valor.cend(), [](QChar c) { return c.isDigit(); })
                                && std::all_of(k.valor.cbegin(), k.valor.cend(), [](QChar c) {
                                       return c.isDigit() || QStringView(u" .,+-eE").contains(c);
                                   });
            // Text made only of digits, spaces, signs, dots, commas and e is never merged with an
            // earlier occurrence, so each occurrence gets its own slot.
            valor(QLatin1Char('t'), k.valor, k.valor, !numero);
        } else if (k.tipo == Tipo::Data) {
            valor(QLatin1Char('d'), k.texto.toDouble(), k.texto, true);
        } else if (k.tipo == Tipo::Numero && !posicional) {
            bool inteiro = false;
            // A whole number that fits qint64 becomes an "n" value. A number accepted by
            // literalExato is kept as exact text under "x". Any other number becomes a double
            // under "r".
            const qint64 n = k.valor.toLongLong(&inteiro);
            if (inteiro)
                valor(QLatin1Char('n'), n, k.valor, true);
            else if (literalExato(k.valor))
                valor(QLatin1Char('x'), NumeroExato::deTexto(k.valor.toLatin1())->texto(), k.valor, true);
            else
                valor(QLatin1Char('r'), k.valor.toDouble(), k.valor, true);
        } else if (k.tipo == Tipo::Colchete) {
            f.texto += QLatin1Char('[') + k.valor + QLatin1Char(']');
        } else {
            // Every other token is written as its value, or as its output text when the value is
            // empty.
            f.texto += k.valor.isEmpty() ? k.texto : k.valor;
        }
    }
    return f;
}

Traducao traduzir(const QString &sqlAccess, Catalogo &catalogo, const Dialeto &dialeto)
{
    return traduzirTokens(tokenizar(sqlAccess), sqlAccess, catalogo, dialeto);
}

// Every missing name is counted before anything is appended, so lancar receives the full count of
// missing parameters. Each value is then placed at its 1-based indice, with null QVariants filling
// the gap. For example, with two literal values and indice 4, one null is added and the named
// value becomes the fourth "?".
void completarParametros(const Traducao &t, QVariantList &valores, const Parametros *parametros)
{
    int faltando = 0;
    for (const ParametroNomeado &p : t.parametros)
        if (!parametros || !parametros->contains(p.nome.toUpper()))
            ++faltando;
    if (faltando > 0)
        lancar(erro::ParametrosInsuficientes, QString::number(faltando));
    for (const ParametroNomeado &p : t.parametros) {
        while (valores.size() < p.indice - 1)
            valores << QVariant();
        valores << parametros->value(p.nome.toUpper());
    }
}

Traducao traduzirForma(const QString &forma, Catalogo &catalogo, const Dialeto &dialeto)
{
    return traduzirTokens(tokenizar(forma, true), forma, catalogo, dialeto);
}

}  // namespace jet
