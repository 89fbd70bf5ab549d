/*
 * Turns the token list of one Access SQL statement into the arvore tree with a recursive-descent
 * Parser that holds the non-space tokens and a cursor i_. instrucao dispatches on the leading
 * keyword to the PARAMETERS, TRANSFORM/PIVOT, SELECT, INSERT, UPDATE or DELETE readers. Queries,
 * sources and expressions call one another recursively. Expressions descend through one method per
 * precedence level, each consuming tokens and returning an owned node. Syntax failures throw
 * ErroJet, and the Nivel guard shared by expressions, queries and sources caps how deep nesting
 * may go.
 */
#include "data/motor/sql/ParserJet.h"

#include "data/motor/comum/ErroJet.h"
#include "data/motor/comum/NumeroExato.h"

#include <QSet>

namespace jet {

using namespace arvore;
using tradutor::Tipo;
using tradutor::Token;

namespace {

// Palavras que não podem ser apelido sem colchetes.
const QSet<QString> &reservadas()
{
    // The set holds upper-case spellings, and callers upper-case a token before the lookup, so the
    // check ignores case. Besides aliases, these words are also refused as bare column names in
    // nomeOuChamada unless a "(" follows.
    static const QSet<QString> r = {
        QStringLiteral("SELECT"), QStringLiteral("FROM"),   QStringLiteral("WHERE"),  QStringLiteral("GROUP"),
        QStringLiteral("ORDER"),  QStringLiteral("HAVING"), QStringLiteral("UNION"),  QStringLiteral("INNER"),
        QStringLiteral("LEFT"),   QStringLiteral("RIGHT"),  QStringLiteral("JOIN"),   QStringLiteral("ON"),
        QStringLiteral("INTO"),   QStringLiteral("SET"),    QStringLiteral("VALUES"), QStringLiteral("AND"),
        QStringLiteral("OR"),     QStringLiteral("NOT"),    QStringLiteral("AS"),     QStringLiteral("BY"),
        QStringLiteral("PIVOT"),  QStringLiteral("IN"),     QStringLiteral("IS"),     QStringLiteral("LIKE"),
        QStringLiteral("BETWEEN"), QStringLiteral("OUTER"), QStringLiteral("XOR"),    QStringLiteral("EQV"),
        QStringLiteral("IMP"),    QStringLiteral("MOD"),    QStringLiteral("DISTINCT"), QStringLiteral("TOP"),
    };
    return r;
}

// Compared against the upper-cased function name that chamada receives, so "count(x)" matches
// COUNT.
bool ehAgregadoNativo(const QString &m)
{
    return m == QLatin1String("COUNT") || m == QLatin1String("SUM") || m == QLatin1String("AVG")
           || m == QLatin1String("MIN") || m == QLatin1String("MAX");
}

// Single-use recursive-descent parser: each reading method starts at the cursor and leaves it just
// past what it consumed.
class Parser {
public:
    // Space tokens are dropped here, so every index and lookahead below counts only meaningful
    // tokens.
    Parser(const std::vector<Token> &tokens, const QString &original) : original_(original)
    {
        for (const Token &t : tokens)
            if (t.tipo != Tipo::Espaco)
                t_.push_back(t);
    }

    // Reads the whole statement and then demands that nothing but an optional ";" follows; any
    // leftover tokens raise CaracteresAposFim.
    Instrucao instrucao()
    {
        Instrucao r;
        // PARAMETERS declarations come first and end with their own ";" before the statement
        // proper starts.
        if (nome("PARAMETERS"))
            parametros(r);
        if (nome("TRANSFORM")) {
            r.transformar = expressao();
            // O Access grava o agregado com apelido (Count(x) AS [CountOfx]);
            // as colunas levam os valores do pivô, e o apelido não nomeia nada.
            apelido();
            r.consulta = consulta();
            exigirNome("PIVOT");
            // "PIVOT x IN (...)" é lido como a expressão x IN (...): o IN é a lista de colunas.
            r.pivo = expressao();
            // Only a plain IN list is split. For "PIVOT Mes IN ('A','B')" the node Em(Mes,'A','B')
            // becomes pivo = Mes and pivoValores = ['A','B']. A NOT IN, an IN with a subquery, or
            // any other expression stays whole in pivo with no values.
            if (r.pivo->op == Op::Em && !r.pivo->negado) {
                NoP em = std::move(r.pivo);
                r.pivo = std::move(em->filhos.front());
                for (size_t i = 1; i < em->filhos.size(); ++i)
                    r.pivoValores.push_back(std::move(em->filhos[i]));
            }
        } else if (olhaNome("SELECT") || olha("(")) {
            // A statement starting with "(" is a parenthesised SELECT, which parteUniao unwraps.
            r.consulta = consulta();
        } else if (nome("INSERT")) {
            r.tipo = Instrucao::Insercao;
            insercao(r);
        } else if (nome("UPDATE")) {
            r.tipo = Instrucao::Atualizacao;
            atualizacao(r);
        } else if (nome("DELETE")) {
            r.tipo = Instrucao::Exclusao;
            exclusao(r);
        } else {
            throw ErroJet(erro::SintaxeInstrucao, descricaoPadrao(erro::SintaxeInstrucao));
        }
        // The semicolon is optional; simbolo only consumes it when present.
        simbolo(";");
        if (!fim())
            throw ErroJet(erro::CaracteresAposFim, descricaoPadrao(erro::CaracteresAposFim));
        return r;
    }

private:
    // ------------------------------------------------------------ tokens
    bool fim() const { return i_ >= t_.size(); }
    // Past the end, a static empty space token is returned, so every lookahead test simply fails
    // instead of reading out of range.
    const Token &atual() const
    {
        static const Token vazio{Tipo::Espaco, {}, {}};
        return fim() ? vazio : t_[i_];
    }
    // Same sentinel for a lookahead k tokens ahead; seguinte(2) serves patterns such as T.* and
    // @@IDENTITY.
    const Token &seguinte(size_t k = 1) const
    {
        static const Token vazio{Tipo::Espaco, {}, {}};
        return i_ + k < t_.size() ? t_[i_ + k] : vazio;
    }
    // Keywords match case-insensitively and only as Nome tokens, so a bracketed [Select] is never
    // taken as a keyword.
    static bool ehPalavra(const Token &t, const char *p)
    {
        return t.tipo == Tipo::Nome && t.valor.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
    }
    static bool ehSimbolo(const Token &t, const char *s) { return t.tipo == Tipo::Simbolo && t.valor == QLatin1String(s); }
    bool olhaNome(const char *p) const { return ehPalavra(atual(), p); }
    bool olha(const char *s) const { return ehSimbolo(atual(), s); }
    // Consume-if-present: the cursor advances only on a match, which lets optional words like ASC,
    // OUTER or DISTINCTROW be skipped with a bare call.
    bool nome(const char *p)
    {
        if (!olhaNome(p))
            return false;
        ++i_;
        return true;
    }
    bool simbolo(const char *s)
    {
        if (!olha(s))
            return false;
        ++i_;
        return true;
    }
    // Generic syntax error quoting the original statement text.
    [[noreturn]] void erro() const
    {
        throw ErroJet(erro::SintaxeExpressao, descricaoPadrao(erro::SintaxeExpressao, original_));
    }
    void exigir(const char *s)
    {
        if (!simbolo(s))
            erro();
    }
    void exigirNome(const char *p)
    {
        if (!nome(p))
            erro();
    }
    // Bracketed names are always identifiers, but bare names only when their upper-cased form is
    // not reserved. This way "FROM" after a select item ends the item instead of becoming its
    // alias.
    bool olhaIdentificador() const
    {
        const Token &t = atual();
        return t.tipo == Tipo::Colchete || (t.tipo == Tipo::Nome && !reservadas().contains(t.valor.toUpper()));
    }
    QString identificador()
    {
        if (!olhaIdentificador())
            erro();
        return t_[i_++].valor;
    }
    // Apelido depois de AS, ou sem AS quando o token não é palavra reservada.
    QString apelido()
    {
        // After AS the identifier is mandatory. Without AS, a missing alias yields an empty
        // string.
        if (nome("AS"))
            return identificador();
        return olhaIdentificador() ? identificador() : QString();
    }

    // ------------------------------------------------------------ instruções
    void parametros(Instrucao &r)
    {
        // Each declaration is "name type" with an optional "(size)", e.g. "p1 Text(50)". The loop
        // repeats on commas, and the list must end with ";".
        do {
            Parametro p;
            p.nome = identificador();
            if (atual().tipo != Tipo::Nome)
                erro();
            QString tipo = t_[i_++].valor;
            // Size stays 0 when no parentheses follow the type.
            int tamanho = 0;
            if (simbolo("(")) {
                if (atual().tipo != Tipo::Numero)
                    erro();
                tamanho = t_[i_++].valor.toInt();
                exigir(")");
            }
            // colunaDoTipoJet decides whether the type name is known. VALUE is the one unknown
            // name accepted, and it gets DAO type 0.
            const std::optional<ColunaRs> jet = colunaDoTipoJet(tipo, tamanho, p.nome);
            if (!jet && tipo.compare(QLatin1String("VALUE"), Qt::CaseInsensitive) != 0)
                erro();
            p.tipoDao = jet ? jet->tipo : 0;
            r.parametros.push_back(p);
        } while (simbolo(","));
        exigir(";");
    }

    void insercao(Instrucao &r)
    {
        if (!nome("INTO"))
            throw ErroJet(erro::SintaxeInsert, descricaoPadrao(erro::SintaxeInsert));
        r.tabela = identificador();
        // A "(" followed by SELECT opens the source query, not a column list, so "INSERT INTO T
        // (SELECT ...)" reaches consulta with the parenthesis still unread.
        if (olha("(") && !ehPalavra(seguinte(), "SELECT")) {
            ++i_;
            do
                r.colunas.push_back(identificador());
            while (simbolo(","));
            exigir(")");
        }
        // A VALUES list and a source query are exclusive; with neither, SintaxeInsert is thrown.
        if (nome("VALUES")) {
            exigir("(");
            do
                r.valores.push_back(expressao());
            while (simbolo(","));
            exigir(")");
        } else if (olhaNome("SELECT") || olha("(")) {
            r.consulta = consulta();
        } else {
            throw ErroJet(erro::SintaxeInsert, descricaoPadrao(erro::SintaxeInsert));
        }
    }

    void atualizacao(Instrucao &r)
    {
        // DISTINCTROW is accepted and discarded.
        nome("DISTINCTROW");
        // The target is a full source, so an UPDATE over joins parses into one Juncao tree.
        r.alvo = origem();
        if (!nome("SET"))
            throw ErroJet(erro::SintaxeUpdate, descricaoPadrao(erro::SintaxeUpdate));
        do {
            Atribuicao a;
            // The left side is read with primario, not expressao, so the following "=" is taken as
            // the assignment rather than as a comparison. Anything other than a column, qualified
            // or not, is rejected.
            a.coluna = primario();
            if (a.coluna->op != Op::Coluna || !simbolo("="))
                throw ErroJet(erro::SintaxeUpdate, descricaoPadrao(erro::SintaxeUpdate));
            a.valor = expressao();
            r.atribuicoes.push_back(std::move(a));
        } while (simbolo(","));
        if (nome("WHERE"))
            r.onde = expressao();
    }

    void exclusao(Instrucao &r)
    {
        nome("DISTINCTROW");
        // DELETE [*|T.*|campos] FROM ...: só T.* escolhe a tabela.
        while (!fim() && !olhaNome("FROM")) {
            if (atual().tipo != Tipo::Simbolo && seguinte().tipo == Tipo::Simbolo && ehSimbolo(seguinte(), ".")
                && ehSimbolo(seguinte(2), "*") && r.tabelaExcluir.isEmpty())
                r.tabelaExcluir = atual().valor;
            ++i_;
        }
        exigirNome("FROM");
        r.alvo = origem();
        // A comma after the source would add a second table, which DELETE does not accept here.
        if (olha(","))
            erro();
        if (nome("WHERE"))
            r.onde = expressao();
    }

    // ------------------------------------------------------------ consultas
    std::unique_ptr<Consulta> consulta()
    {
        // Nested subqueries count toward the same depth limit as nested expressions.
        Nivel nivel(*this);
        auto c = std::make_unique<Consulta>();
        c->partes.push_back(parteUniao());
        // unionAll gets one flag per UNION, so it always has one entry fewer than partes.
        while (nome("UNION")) {
            c->unionAll.push_back(nome("ALL"));
            c->partes.push_back(parteUniao());
        }
        // ORDER BY is read after all UNION parts, so it belongs to the combined query, not to the
        // last SELECT.
        if (nome("ORDER")) {
            exigirNome("BY");
            do {
                Ordem o;
                o.expr = expressao();
                // ASC is optional; only DESC sets the flag.
                if (nome("DESC"))
                    o.decrescente = true;
                else
                    nome("ASC");
                c->ordem.push_back(std::move(o));
            } while (simbolo(","));
        }
        return c;
    }

    // Parentheses around a union part may nest, as in "((SELECT ...))", and each level must close.
    Select parteUniao()
    {
        if (simbolo("(")) {
            Select s = parteUniao();
            exigir(")");
            return s;
        }
        return select();
    }

    Select select()
    {
        Select s;
        exigirNome("SELECT");
        // DISTINCTROW and ALL are accepted without effect; only DISTINCT sets distinto.
        if (nome("DISTINCTROW") || nome("ALL")) {
        } else if (nome("DISTINCT")) {
            s.distinto = true;
        }
        if (nome("TOP")) {
            // TOP takes only a numeric literal, built like any other number so its integer,
            // decimal or double type is recorded.
            if (atual().tipo != Tipo::Numero)
                erro();
            s.top = literalNumero(t_[i_++].valor);
            s.percentual = nome("PERCENT");
        }
        do {
            Item item;
            // A bare "*" becomes an unqualified Estrela node, while "T.*" comes back from
            // expressao as a qualified Estrela. Neither one takes an alias.
            if (simbolo("*")) {
                item.expr = std::make_unique<No>(No{Op::Estrela, {}, {}, TipoExpr::Variante, 0, false, {}, {}});
            } else {
                item.expr = expressao();
                if (item.expr->op != Op::Estrela)
                    item.apelido = apelido();
            }
            s.itens.push_back(std::move(item));
        } while (simbolo(","));
        // The clauses are read only in this fixed order: INTO, FROM, WHERE, GROUP BY, HAVING. A
        // clause out of order is left unread and rejected by the caller.
        if (nome("INTO"))
            s.into = identificador();
        // FROM is optional, so "SELECT 1" parses with no origins. Commas list several independent
        // sources.
        if (nome("FROM")) {
            do
                s.origens.push_back(origem());
            while (simbolo(","));
        }
        if (nome("WHERE"))
            s.onde = expressao();
        if (nome("GROUP")) {
            exigirNome("BY");
            do
                s.grupo.push_back(expressao());
            while (simbolo(","));
        }
        if (nome("HAVING"))
            s.tendo = expressao();
        return s;
    }

    std::unique_ptr<Origem> origem()
    {
        // Joins chain left to right: "A INNER JOIN B ON c1 LEFT JOIN C ON c2" gives Juncao(LEFT,
        // Juncao(INNER, A, B), C).
        auto esquerda = origemPrimaria();
        for (;;) {
            QString tipo;
            if (nome("INNER"))
                tipo = QStringLiteral("INNER");
            else if (nome("LEFT"))
                tipo = QStringLiteral("LEFT");
            else if (nome("RIGHT"))
                tipo = QStringLiteral("RIGHT");
            else
                break;
            // OUTER may follow only LEFT or RIGHT; after INNER it makes exigirNome("JOIN") fail.
            if (tipo != QLatin1String("INNER"))
                nome("OUTER");
            exigirNome("JOIN");
            auto j = std::make_unique<Origem>();
            j->tipo = Origem::Juncao;
            j->juncao = tipo;
            j->esquerda = std::move(esquerda);
            j->direita = origemPrimaria();
            // Every join needs an ON condition.
            exigirNome("ON");
            j->condicao = expressao();
            esquerda = std::move(j);
        }
        return esquerda;
    }

    std::unique_ptr<Origem> origemPrimaria()
    {
        // Guards recursion through parenthesised join groups and derived tables.
        Nivel nivel(*this);
        auto o = std::make_unique<Origem>();
        if (simbolo("(")) {
            // "(SELECT ...)" is a derived table whose alias follows the closing parenthesis.
            if (olhaNome("SELECT")) {
                o->tipo = Origem::Sub;
                o->sub = consulta();
                exigir(")");
                o->apelido = apelido();
                return o;
            }
            // Otherwise the parenthesis groups joins, as in "(A INNER JOIN B ON ...) INNER JOIN C
            // ON ...". The node allocated above is replaced.
            o = origem();
            exigir(")");
            return o;
        }
        o->nome = identificador();
        // Banco externo (IN 'arquivo') não é aceito: só o banco aberto.
        if (olhaNome("IN"))
            throw ErroJet(erro::OperacaoNaoSuportada, descricaoPadrao(erro::OperacaoNaoSuportada));
        o->apelido = apelido();
        return o;
    }

    // ------------------------------------------------------------ expressões
    NoP no(Op op, QString texto = {})
    {
        // Sets only op and text; callers fill in children, type and flags.
        auto n = std::make_unique<No>();
        n->op = op;
        n->texto = std::move(texto);
        return n;
    }
    NoP binario(Op op, NoP a, NoP b)
    {
        NoP n = no(op);
        n->filhos.push_back(std::move(a));
        n->filhos.push_back(std::move(b));
        return n;
    }
    // Text that fits a long long is Inteiro ("42"). Otherwise literalExato chooses between Decimal
    // and Duplo, so "1.5" or "99999999999999999999" is never Inteiro.
    NoP literalNumero(const QString &texto)
    {
        NoP n = no(Op::Literal, texto);
        bool inteiro = false;
        // The converted value is discarded; only the success flag matters.
        texto.toLongLong(&inteiro);
        n->tipo = inteiro ? TipoExpr::Inteiro : literalExato(texto) ? TipoExpr::Decimal : TipoExpr::Duplo;
        return n;
    }

    // Aninhamento sem fim estouraria a pilha: o limite vale para expressões e subconsultas.
    struct Nivel {
        // Each guard increments the shared depth on entry and decrements it on exit, so the
        // counter tracks the current recursion depth. Going past kProfundidadeMaxima throws the
        // generic syntax error.
        explicit Nivel(Parser &p) : p_(p)
        {
            if (++p_.profundidade_ > kProfundidadeMaxima)
                p_.erro();
        }
        ~Nivel() { --p_.profundidade_; }
        Parser &p_;
    };
    static constexpr int kProfundidadeMaxima = 200;

    // Entry point for a full expression at the loosest precedence. Every parenthesised
    // sub-expression and call argument comes back through here and adds a level.
    NoP expressao()
    {
        Nivel nivel(*this);
        return imp();
    }

    // Precedence runs from IMP (loosest) through EQV, XOR, OR, AND, NOT, comparisons, &, + and -,
    // MOD, \, * and /, unary sign, down to ^. Each binary level loops, so operators of one level
    // group left: "a OR b OR c" is Ou(Ou(a, b), c).
    NoP imp()
    {
        NoP a = eqv();
        while (nome("IMP"))
            a = binario(Op::Imp, std::move(a), eqv());
        return a;
    }
    NoP eqv()
    {
        NoP a = xorE();
        while (nome("EQV"))
            a = binario(Op::Eqv, std::move(a), xorE());
        return a;
    }
    NoP xorE()
    {
        NoP a = ou();
        while (nome("XOR"))
            a = binario(Op::Xor, std::move(a), ou());
        return a;
    }
    NoP ou()
    {
        NoP a = e();
        while (nome("OR"))
            a = binario(Op::Ou, std::move(a), e());
        return a;
    }
    NoP e()
    {
        NoP a = nao();
        while (nome("AND"))
            a = binario(Op::E, std::move(a), nao());
        return a;
    }
    // NOT recurses into itself, so "NOT NOT x" nests, and it binds looser than comparisons: "NOT a
    // = b" is Nao(Igual(a, b)).
    NoP nao()
    {
        if (nome("NOT")) {
            NoP n = no(Op::Nao);
            n->filhos.push_back(nao());
            return n;
        }
        return comparacao();
    }

    // Comparisons loop, so "a = b = c" parses as Igual(Igual(a, b), c); operands are
    // concatenations.
    NoP comparacao()
    {
        NoP a = concatenacao();
        for (;;) {
            static const std::pair<const char *, Op> ops[] = {
                {"=", Op::Igual}, {"<>", Op::Diferente}, {"<=", Op::MenorIgual}, {">=", Op::MaiorIgual},
                {"<", Op::Menor}, {">", Op::Maior},
            };
            bool achou = false;
            for (const auto &[s, op] : ops) {
                if (simbolo(s)) {
                    // Quantified comparisons such as "= ANY (SELECT ...)" are refused with
                    // OperacaoNaoSuportada.
                    if (olhaNome("ANY") || olhaNome("ALL") || olhaNome("SOME"))
                        throw ErroJet(erro::OperacaoNaoSuportada, descricaoPadrao(erro::OperacaoNaoSuportada));
                    a = binario(op, std::move(a), concatenacao());
                    achou = true;
                    break;
                }
            }
            if (achou)
                continue;
            // NOT is consumed here only when LIKE, BETWEEN or IN follows, and the flag goes onto
            // the node built below. For example, "x NOT IN (1, 2)" yields Em(x, 1, 2) with negado
            // true.
            const bool negado = olhaNome("NOT")
                                && (ehPalavra(seguinte(), "LIKE") || ehPalavra(seguinte(), "BETWEEN")
                                    || ehPalavra(seguinte(), "IN"));
            if (negado)
                ++i_;
            if (nome("LIKE")) {
                a = binario(Op::Como, std::move(a), concatenacao());
            } else if (nome("BETWEEN")) {
                NoP n = no(Op::Entre);
                n->filhos.push_back(std::move(a));
                // BETWEEN bounds are read as concatenations, so the AND between them belongs to
                // BETWEEN and is not a logical AND.
                n->filhos.push_back(concatenacao());
                exigirNome("AND");
                n->filhos.push_back(concatenacao());
                a = std::move(n);
            } else if (nome("IN")) {
                exigir("(");
                NoP n;
                // "IN (SELECT ...)" keeps the query in sub; otherwise each listed expression
                // becomes a child after the tested value.
                if (olhaNome("SELECT")) {
                    n = no(Op::EmSub);
                    n->filhos.push_back(std::move(a));
                    n->sub = consulta();
                } else {
                    n = no(Op::Em);
                    n->filhos.push_back(std::move(a));
                    do
                        n->filhos.push_back(expressao());
                    while (simbolo(","));
                }
                exigir(")");
                a = std::move(n);
            } else if (!negado && nome("IS")) {
                NoP n = no(Op::EhNulo);
                n->negado = nome("NOT");
                exigirNome("NULL");
                n->filhos.push_back(std::move(a));
                a = std::move(n);
                continue;
            } else {
                if (negado)
                    erro();
                return a;
            }
            // Applies the NOT taken before LIKE, BETWEEN or IN to the node just built.
            a->negado = negado;
        }
    }

    // & binds looser than arithmetic: "a & b + c" is Concat(a, Soma(b, c)).
    NoP concatenacao()
    {
        NoP a = soma();
        while (simbolo("&"))
            a = binario(Op::Concat, std::move(a), soma());
        return a;
    }
    NoP soma()
    {
        NoP a = resto();
        for (;;) {
            if (simbolo("+"))
                a = binario(Op::Soma, std::move(a), resto());
            else if (simbolo("-"))
                a = binario(Op::Sub, std::move(a), resto());
            else
                return a;
        }
    }
    NoP resto()
    {
        NoP a = divisaoInteira();
        while (nome("MOD"))
            a = binario(Op::Resto, std::move(a), divisaoInteira());
        return a;
    }
    NoP divisaoInteira()
    {
        NoP a = multiplicacao();
        while (simbolo("\\"))
            a = binario(Op::DivInteira, std::move(a), multiplicacao());
        return a;
    }
    NoP multiplicacao()
    {
        NoP a = unario();
        for (;;) {
            if (simbolo("*"))
                a = binario(Op::Mult, std::move(a), unario());
            else if (simbolo("/"))
                a = binario(Op::Div, std::move(a), unario());
            else
                return a;
        }
    }
    // The unary sign sits above * and /, so "2 * -3" parses, and below ^, so "-2^2" is Neg(Pot(2,
    // 2)). A leading "+" is dropped without a node, and each nested sign adds a depth level.
    NoP unario()
    {
        Nivel nivel(*this);
        if (simbolo("-")) {
            NoP n = no(Op::Neg);
            n->filhos.push_back(unario());
            return n;
        }
        if (simbolo("+"))
            return unario();
        return potencia();
    }
    // ^ groups left, so "2^3^2" is Pot(Pot(2, 3), 2). The exponent is a primary with at most one
    // leading minus.
    NoP potencia()
    {
        NoP a = primario();
        while (simbolo("^")) {
            // O expoente aceita sinal: 2^-1.
            NoP b;
            if (simbolo("-")) {
                b = no(Op::Neg);
                b->filhos.push_back(primario());
            } else {
                b = primario();
            }
            a = binario(Op::Pot, std::move(a), std::move(b));
        }
        return a;
    }

    NoP primario()
    {
        // An operand is required here, so a statement ending right after an operator fails at this
        // point.
        if (fim())
            erro();
        const Token &t = t_[i_];
        switch (t.tipo) {
        case Tipo::Texto: {
            ++i_;
            // A text literal keeps the unquoted content.
            NoP n = no(Op::Literal, t.valor);
            n->tipo = TipoExpr::Texto;
            return n;
        }
        case Tipo::Numero:
            ++i_;
            return literalNumero(t.valor);
        case Tipo::Data: {
            ++i_;
            // A date literal carries texto, the numeric form set by the tokenizer, not the content
            // between the # marks.
            NoP n = no(Op::Literal, t.texto);
            n->tipo = TipoExpr::Data;
            return n;
        }
        case Tipo::Parametro: {
            ++i_;
            NoP n = no(Op::Parametro);
            const QChar letra = t.valor.front();
            // Values look like "t3": the letter gives the type and the digits give the index. With
            // no digits, as in "n", the index comes from parametros_, numbered 1, 2, ... in order
            // of appearance. Letters other than t, n, r and x fall through to Data.
            n->indice = t.valor.size() > 1 ? t.valor.mid(1).toInt() : ++parametros_;
            n->tipo = letra == QLatin1Char('t')   ? TipoExpr::Texto
                      : letra == QLatin1Char('n') ? TipoExpr::Inteiro
                      : letra == QLatin1Char('r') ? TipoExpr::Duplo
                      : letra == QLatin1Char('x') ? TipoExpr::Decimal
                                                  : TipoExpr::Data;
            return n;
        }
        case Tipo::Simbolo:
            // A "(" opens either a scalar subquery or a grouped expression.
            if (simbolo("(")) {
                if (olhaNome("SELECT")) {
                    NoP n = no(Op::SubEscalar);
                    n->sub = consulta();
                    exigir(")");
                    return n;
                }
                NoP n = expressao();
                exigir(")");
                return n;
            }
            // @@IDENTITY arrives as two "@" symbols and a name, which are consumed together.
            if (olha("@") && ehSimbolo(seguinte(), "@") && ehPalavra(seguinte(2), "IDENTITY")) {
                i_ += 3;
                return no(Op::Identidade);
            }
            erro();
        case Tipo::Nome:
        case Tipo::Colchete:
            return nomeOuChamada();
        default:
            erro();
        }
    }

    // Keywords and calls are recognised only for bare names; a bracketed name is always a column,
    // even when "(" follows it.
    NoP nomeOuChamada()
    {
        const Token &t = t_[i_];
        if (t.tipo == Tipo::Nome) {
            const QString m = t.valor.toUpper();
            if (m == QLatin1String("NULL")) {
                ++i_;
                return no(Op::Nulo);
            }
            // Constantes lógicas do Jet: True/False, Yes/No e On/Off.
            const bool verdadeiro = m == QLatin1String("TRUE") || m == QLatin1String("YES") || m == QLatin1String("ON");
            if (verdadeiro || m == QLatin1String("FALSE") || m == QLatin1String("NO") || m == QLatin1String("OFF")) {
                ++i_;
                // True is stored as "-1" and false as "0", both typed Logico.
                NoP n = no(Op::Literal, verdadeiro ? QStringLiteral("-1") : QStringLiteral("0"));
                n->tipo = TipoExpr::Logico;
                return n;
            }
            if (m == QLatin1String("EXISTS")) {
                ++i_;
                exigir("(");
                NoP n = no(Op::Existe);
                n->sub = consulta();
                exigir(")");
                return n;
            }
            // A name followed by "(" is a call even when reserved, which is why this check
            // precedes the reserved-word rejection.
            if (ehSimbolo(seguinte(), "("))
                return chamada(m);
            if (reservadas().contains(m))
                erro();
        }
        // The qualifier is the first token's value without brackets, so "[Tab].[Cam]" gives
        // qualificador Tab and text Cam.
        ++i_;
        // T.campo, T.[campo], T.*, e T!campo do Access.
        if (olha(".") || olha("!")) {
            ++i_;
            if (simbolo("*")) {
                NoP n = no(Op::Estrela);
                n->qualificador = t.valor;
                return n;
            }
            // After "." or "!" only a name or bracketed name may follow; "T!campo" builds the same
            // node as "T.campo".
            if (atual().tipo != Tipo::Nome && atual().tipo != Tipo::Colchete)
                erro();
            NoP n = no(Op::Coluna, t_[i_++].valor);
            n->qualificador = t.valor;
            return n;
        }
        return no(Op::Coluna, t.valor);
    }

    // The caller leaves the cursor on the name with "(" next, and passes the name upper-cased.
    NoP chamada(const QString &nome)
    {
        i_ += 2;  // nome e "("
        // Left$ é Left que não aceita Nulo: o nó leva o nome da função e a marca $.
        const QString base = semCifrao(nome), &m = base.isEmpty() ? nome : base;
        const FuncaoJet *f = funcaoJet(m);
        // A call is an aggregate when it is native or a FuncaoJet marked final; otherwise it is a
        // plain function.
        const bool agregado = ehAgregadoNativo(m) || (f && f->final);
        NoP n = no(agregado ? Op::Agregado : Op::Funcao, m);
        if (!base.isEmpty())
            n->qualificador = QStringLiteral("$");
        // COUNT(*) is the only form that accepts "*" as an argument. It is marked by qualificador
        // "*", which replaces any "$" mark.
        if (agregado && m == QLatin1String("COUNT") && simbolo("*")) {
            n->texto = QStringLiteral("COUNT");
            n->qualificador = QStringLiteral("*");
            exigir(")");
            return n;
        }
        // An empty argument list, as in "Now()", leaves filhos empty.
        if (!simbolo(")")) {
            do
                n->filhos.push_back(expressao());
            while (simbolo(","));
            exigir(")");
        }
        return n;
    }

    // Non-space tokens, with i_ as the cursor into them.
    std::vector<Token> t_;
    size_t i_ = 0;
    // Counter for parameters written without a number.
    int parametros_ = 0;
    // Current nesting depth maintained by Nivel.
    int profundidade_ = 0;
    // Statement text quoted in syntax errors.
    QString original_;
};

}  // namespace

// A fresh Parser per call means the cursor, parameter counter and depth start at zero. The call
// returns the tree or lets the ErroJet propagate.
Instrucao lerInstrucao(const std::vector<Token> &tokens, const QString &original)
{
    Parser p(tokens, original);
    return p.instrucao();
}

}  // namespace jet
