/*
 * Turns a parsed Jet expression tree into SQL text for the dialect, and gives each result a Jet
 * type plus flags for aggregate, condition and stored column. `expr` is the entry point. It calls
 * `termo`, which dispatches by operator to `coluna`, `chamada`, `agregado`, `aritmetica`, `logica`
 * or `comparacao`, and these call `expr` again for each child. A name is resolved through the
 * `Escopo` chain from the innermost level out, then through the SELECT aliases; if nothing
 * matches, it becomes a named parameter kept in `params_` and `porNome_`. Moeda and Decimal
 * arithmetic goes through internal functions, while other values pass through `comoReal` before
 * they are mixed or compared. `condicaoPivo_`, when set, restricts every aggregate written here to
 * the rows of one pivot value.
 */
#include "data/motor/sql/EmissorInterno.h"
#include "data/motor/vba/RegistroFuncoes.h"

namespace jet::emissor {

// ------------------------------------------------------------ nomes
Expr Emissor::deColuna(const Fonte &f, const ColunaRs &c) const
{
    Expr e;
    // The result counts as a stored column only when the source names a table, so a column that
    // comes out of a subquery gets the collation treatment that other values get.
    e.sql = aspasDuplas(f.qualificador) + QLatin1Char('.') + aspasDuplas(c.nome);
    e.tipo = tipoExprDeDao(c.tipo);
    e.colunaBase = !f.tabela.isEmpty();
    e.coluna = c;
    e.qualificador = f.qualificador;
    return e;
}

// Fonte e coluna de uma referência no escopo (sem subir); -1 se não há.
std::pair<int, const ColunaRs *> Emissor::localizar(const No &n, const Escopo &escopo) const
{
    // Every source at this one level is scanned. A qualified name skips sources whose qualifier
    // differs (ignoring case); an unqualified name is checked against all of them.
    int achada = -1;
    const ColunaRs *coluna = nullptr;
    for (size_t i = 0; i < escopo.fontes.size(); ++i) {
        const Fonte &f = escopo.fontes[i];
        if (!n.qualificador.isEmpty() && f.qualificador.compare(n.qualificador, Qt::CaseInsensitive) != 0)
            continue;
        if (const ColunaRs *c = acharColuna(f.colunas, n.texto)) {
            // A second match at the same level throws `CampoAmbiguo`, so an unqualified name
            // present in two joined sources fails even when both columns look alike.
            if (achada >= 0)
                throw ErroJet(erro::CampoAmbiguo, descricaoPadrao(erro::CampoAmbiguo, n.texto));
            achada = static_cast<int>(i);
            coluna = c;
        }
    }
    return {achada, coluna};
}

Expr Emissor::coluna(const No &n, const Escopo &escopo)
{
    // Levels are walked from the innermost outward, so an inner source hides an outer one of the
    // same name, and ambiguity is only judged within the first level that matches.
    for (const Escopo *e = &escopo; e; e = e->pai) {
        const auto [fonte, c] = localizar(n, *e);
        if (fonte >= 0)
            return deColuna(e->fontes[static_cast<size_t>(fonte)], *c);
    }
    // Aliases are tried only for unqualified names and only after no source column matched at any
    // level, so a table column wins over a SELECT alias with the same name; the lookup key is
    // upper-cased.
    if (n.qualificador.isEmpty() && escopo.apelidos) {
        auto it = escopo.apelidos->constFind(n.texto.toUpper());
        if (it != escopo.apelidos->cend())
            return *it;
    }
    // Nome que não existe: parâmetro, que precisa de valor.
    const QString nome = n.qualificador.isEmpty() ? n.texto : n.qualificador + QLatin1Char('.') + n.texto;
    const ParametroNomeado &p = parametro(nome, 0);
    Expr r;
    r.tipo = tipoExprDeDao(p.tipoDao);
    r.sql = dialeto_.marcador(p.indice, r.tipo);
    return r;
}

const ParametroNomeado &Emissor::parametro(const QString &nome, int tipoDao)
{
    // Parameters are deduplicated by upper-cased name, so "Preco" and "PRECO" share one marker and
    // the first type registered is kept.
    const QString chave = nome.toUpper();
    auto it = porNome_.constFind(chave);
    if (it != porNome_.cend())
        return params_[static_cast<size_t>(*it)];
    porNome_.insert(chave, static_cast<int>(params_.size()));
    // The marker index is `valoresForma_` plus the position plus one; with `valoresForma_` = 2,
    // the first new parameter gets 3 and the second 4. The returned reference points into
    // `params_` and holds only until the next new parameter is pushed.
    params_.push_back({nome, tipoDao, valoresForma_ + static_cast<int>(params_.size()) + 1});
    return params_.back();
}

// ------------------------------------------------------------ expressões
Expr Emissor::feito(QString sql, TipoExpr tipo, bool agregado)
{
    Expr e;
    e.sql = std::move(sql);
    e.tipo = tipo;
    e.agregado = agregado;
    return e;
}

// Comparação: em valor dá -1 ou 0, como no Jet.
Expr Emissor::logico(const QString &sql, bool condicao, bool agregado) const
{
    // In condition mode the SQL is kept as a predicate and marked, so `expr` will not wrap it
    // again; otherwise the dialect turns it into a value typed Inteiro.
    if (condicao) {
        Expr e = feito(sql, TipoExpr::Logico, agregado);
        e.condicao = true;
        return e;
    }
    return feito(dialeto_.valorLogico(sql), TipoExpr::Inteiro, agregado);
}

// Um lado de uma comparação de textos: o que não é coluna compara como o Jet
// (o servidor exige os dois lados com a mesma collation).
QString Emissor::comCollation(const Expr &lado, const Expr &outro) const
{
    // The collation goes only on a side that is not a stored column, and only when either side is
    // text; for Col = 'x' only 'x' gets it.
    const bool texto = lado.tipo == TipoExpr::Texto || outro.tipo == TipoExpr::Texto;
    return texto && !lado.colunaBase ? lado.sql + dialeto_.collation() : lado.sql;
}

QString Emissor::funcao(const char *nome, const QStringList &args, const std::vector<TipoExpr> &tipos) const
{
    // Every function call is rendered by the dialect, which receives the argument types alongside
    // the SQL.
    return dialeto_.chamada(nome, args, tipos);
}

QString Emissor::funcao(const char *nome, const std::vector<Expr> &args) const
{
    QStringList sqls;
    std::vector<TipoExpr> tipos;
    for (const Expr &a : args) {
        sqls << a.sql;
        tipos.push_back(a.tipo);
    }
    return funcao(nome, sqls, tipos);
}

TipoExpr Emissor::tipoAritmetico(TipoExpr a, TipoExpr b)
{
    // Precedence: Nulo beats everything, then any non-numeric side gives Duplo, then Duplo,
    // Decimal, Moeda, and finally Inteiro. E.g. Moeda with Inteiro gives Moeda, Moeda with Duplo
    // gives Duplo, Logico with Inteiro gives Inteiro.
    if (a == TipoExpr::Nulo || b == TipoExpr::Nulo)
        return TipoExpr::Nulo;
    if (!numerico(a) || !numerico(b))
        return TipoExpr::Duplo;
    if (a == TipoExpr::Duplo || b == TipoExpr::Duplo)
        return TipoExpr::Duplo;
    if (a == TipoExpr::Decimal || b == TipoExpr::Decimal)
        return TipoExpr::Decimal;
    if (a == TipoExpr::Moeda || b == TipoExpr::Moeda)
        return TipoExpr::Moeda;
    return TipoExpr::Inteiro;
}

bool Emissor::textual(TipoExpr t)
{
    return t == TipoExpr::Texto || t == TipoExpr::Variante;
}

// Conta com um texto ou variante: o texto vira Duplo; a variante fica variante.
TipoExpr Emissor::tipoComTexto(TipoExpr a, TipoExpr b)
{
    if (a == TipoExpr::Nulo || b == TipoExpr::Nulo)
        return TipoExpr::Nulo;
    // Nulo on either side wins; otherwise a variant stays variant and plain text gives Duplo.
    return a == TipoExpr::Variante || b == TipoExpr::Variante ? TipoExpr::Variante : TipoExpr::Duplo;
}

Expr Emissor::comoReal(const Expr &e) const
{
    // Non-exact values come back untouched. An exact value is wrapped in the internal Real
    // function as a new `Expr`, which keeps `agregado` but drops `colunaBase` and `coluna`.
    if (!exato(e.tipo))
        return e;
    return feito(funcao(interna::Real, {e.sql}, {e.tipo}), TipoExpr::Duplo, e.agregado);
}

void Emissor::paraComparar(Expr &a, Expr &b) const
{
    // A coluna guardada (texto com a collation JETNUM, ou o real de um
    // arquivo antigo) compara certo com qualquer número pela afinidade dela.
    if ((a.colunaBase && exato(a.tipo)) || (b.colunaBase && exato(b.tipo)))
        return;
    a = comoReal(a);
    b = comoReal(b);
}

Expr Emissor::aritmetico(const char *op, const Expr &a, const Expr &b, TipoExpr tipo) const
{
    // Moeda e Decimal contam exatos: a conta do banco passaria por double.
    if (exato(tipo)) {
        // The internal arithmetic function takes an operation code, "1" for + and "2" for -, with
        // anything else ("*" in this file) sent as "3", plus the DAO code of the result type.
        const QString operacao = QLatin1String(op) == QLatin1String("+")   ? QStringLiteral("1")
                                 : QLatin1String(op) == QLatin1String("-") ? QStringLiteral("2")
                                                                           : QStringLiteral("3");
        return feito(funcao(interna::Aritmetica, {a.sql, b.sql, operacao, QString::number(tipoDaoDeExpr(tipo))},
                            {a.tipo, b.tipo, TipoExpr::Inteiro, TipoExpr::Inteiro}),
                     tipo, a.agregado || b.agregado);
    }
    // For non-exact results, exact operands are converted to real first and the operation is
    // written infix in parentheses.
    const Expr x = comoReal(a), y = comoReal(b);
    const QString sql =
        QLatin1Char('(') + x.sql + QLatin1Char(' ') + QLatin1String(op) + QLatin1Char(' ') + y.sql + QLatin1Char(')');
    return feito(sql, tipo, a.agregado || b.agregado);
}

Expr Emissor::expr(const No &n, const Escopo &escopo, bool condicao)
{
    Expr e = termo(n, escopo, condicao);
    // Um valor onde se pede condição (WHERE Ativo): verdadeiro quando não é zero.
    if (condicao && !e.condicao) {
        // For example a bare value used as a WHERE condition is passed to the dialect's
        // `comoCondicao` and then marked as a condition.
        e.sql = dialeto_.comoCondicao(e.sql);
        e.condicao = true;
    }
    return e;
}

Expr Emissor::termo(const No &n, const Escopo &escopo, bool condicao)
{
    switch (n.op) {
    case Op::Literal:
        if (n.tipo == TipoExpr::Texto)
            return feito(aspasSimples(n.texto), TipoExpr::Texto);
        if (n.tipo == TipoExpr::Decimal)
            return feito(dialeto_.literalExato(QString::fromLatin1(NumeroExato::deTexto(n.texto.toLatin1())->texto())), n.tipo);
        return feito(n.texto, n.tipo);
    case Op::Parametro: return feito(dialeto_.marcador(n.indice, n.tipo), n.tipo);
    case Op::Nulo: return feito(QStringLiteral("NULL"), TipoExpr::Nulo);
    case Op::Coluna: return coluna(n, escopo);
    // A bare * reaching here is a syntax error; `erroSintaxe` does not return, so there is no
    // fall-through.
    case Op::Estrela: erroSintaxe();
    case Op::Identidade: return feito(dialeto_.identidade(), TipoExpr::Inteiro);
    case Op::Funcao: return chamada(n, escopo);
    case Op::Agregado: return agregado(n, escopo);
    case Op::Neg:
    case Op::Pot:
    case Op::Div:
    case Op::DivInteira:
    case Op::Resto:
    case Op::Mult:
    case Op::Soma:
    case Op::Sub:
    case Op::Concat: return aritmetica(n, escopo);
    case Op::Nao:
    case Op::E:
    case Op::Ou:
    case Op::Xor:
    case Op::Eqv:
    case Op::Imp: return logica(n, escopo, condicao);
    // Every remaining operator goes to `comparacao`, which throws a syntax error for anything it
    // does not handle.
    default: return comparacao(n, escopo, condicao);
    }
}

// Operadores aritméticos e a concatenação: o tipo do resultado é o do Jet.
Expr Emissor::aritmetica(const No &n, const Escopo &escopo)
{
    // Children are value expressions unless `cond` is set.
    auto filho = [&](size_t i, bool cond = false) { return expr(*n.filhos[i], escopo, cond); };
    switch (n.op) {
    case Op::Neg: {
        const Expr a = filho(0);
        // An exact negation is written as 0 minus the value so it stays exact. A negated Logico
        // becomes Inteiro, so -(-1) gives 1.
        if (exato(a.tipo))
            return aritmetico("-", feito(QStringLiteral("0"), TipoExpr::Inteiro), a, a.tipo);
        const TipoExpr t = a.tipo == TipoExpr::Logico ? TipoExpr::Inteiro : a.tipo;
        return feito(QLatin1String("(- ") + a.sql + QLatin1Char(')'), t, a.agregado);
    }
    case Op::Pot: {
        const Expr a = filho(0), b = filho(1);
        // Power and division always yield Duplo through internal functions; integer division and
        // remainder always yield Inteiro.
        return feito(funcao(interna::Potencia, std::vector<Expr>{a, b}), TipoExpr::Duplo, a.agregado || b.agregado);
    }
    case Op::Div: {
        const Expr a = filho(0), b = filho(1);
        return feito(funcao(interna::Dividir, std::vector<Expr>{a, b}), TipoExpr::Duplo, a.agregado || b.agregado);
    }
    case Op::DivInteira:
    case Op::Resto: {
        const Expr a = filho(0), b = filho(1);
        const char *f = n.op == Op::Resto ? interna::Resto : interna::DividirInteiro;
        return feito(funcao(f, std::vector<Expr>{a, b}), TipoExpr::Inteiro, a.agregado || b.agregado);
    }
    case Op::Mult: {
        const Expr a = filho(0), b = filho(1);
        // Text or a variant on either side of * goes to the internal multiply; the type comes from
        // `tipoComTexto`.
        if (textual(a.tipo) || textual(b.tipo))
            return feito(funcao(interna::Multiplicar, std::vector<Expr>{a, b}), tipoComTexto(a.tipo, b.tipo),
                         a.agregado || b.agregado);
        return aritmetico("*", a, b, tipoAritmetico(a.tipo, b.tipo));
    }
    case Op::Soma: {
        const Expr a = filho(0), b = filho(1);
        // Only text + text is concatenation with ||. One text side, or a variant side, goes to the
        // internal add, typed Data when either side is Data, else Variante.
        if (a.tipo == TipoExpr::Texto && b.tipo == TipoExpr::Texto)
            return feito(QLatin1Char('(') + a.sql + QLatin1String(" || ") + b.sql + QLatin1Char(')'), TipoExpr::Texto,
                         a.agregado || b.agregado);
        const bool variante = a.tipo == TipoExpr::Texto || b.tipo == TipoExpr::Texto || a.tipo == TipoExpr::Variante
                              || b.tipo == TipoExpr::Variante;
        // Data + texto que é número continua data, como no Jet.
        if (variante)
            return feito(funcao(interna::Somar, std::vector<Expr>{a, b}),
                         a.tipo == TipoExpr::Data || b.tipo == TipoExpr::Data ? TipoExpr::Data : TipoExpr::Variante,
                         a.agregado || b.agregado);
        // Data plus a non-text value stays Data; Data is not exact, so exact operands are
        // converted to real and the + is written infix.
        if (a.tipo == TipoExpr::Data || b.tipo == TipoExpr::Data)
            return aritmetico("+", a, b, TipoExpr::Data);
        return aritmetico("+", a, b, tipoAritmetico(a.tipo, b.tipo));
    }
    case Op::Sub: {
        const Expr a = filho(0), b = filho(1);
        if (textual(a.tipo) || textual(b.tipo)) {
            // Data minus a non-date text or variant stays Data; any other textual case takes its
            // type from `tipoComTexto`.
            const TipoExpr t = a.tipo == TipoExpr::Data && b.tipo != TipoExpr::Data ? TipoExpr::Data : tipoComTexto(a.tipo, b.tipo);
            return feito(funcao(interna::Subtrair, std::vector<Expr>{a, b}), t, a.agregado || b.agregado);
        }
        // Data minus Data gives Duplo (a count of days); Data minus a number stays Data.
        if (a.tipo == TipoExpr::Data)
            return aritmetico("-", a, b, b.tipo == TipoExpr::Data ? TipoExpr::Duplo : TipoExpr::Data);
        return aritmetico("-", a, b, tipoAritmetico(a.tipo, b.tipo));
    }
    case Op::Concat: {
        const Expr a = filho(0), b = filho(1);
        QStringList args = {a.sql, b.sql};
        std::vector<TipoExpr> tipos = {a.tipo, b.tipo};
        // Uma data guardada é número: a função precisa saber para escrevê-la como data.
        if (a.tipo == TipoExpr::Data || b.tipo == TipoExpr::Data) {
            // Two DAO type codes are appended as extra integer arguments only when one side is
            // Data; the result is always Texto.
            args << QString::number(tipoDaoDeExpr(a.tipo)) << QString::number(tipoDaoDeExpr(b.tipo));
            tipos.insert(tipos.end(), {TipoExpr::Inteiro, TipoExpr::Inteiro});
        }
        return feito(funcao(interna::Concatenar, args, tipos), TipoExpr::Texto, a.agregado || b.agregado);
    }
    default: break;
    }
    erroSintaxe();
}

// Not, And, Or, Xor, Eqv e Imp: numa condição, lógicos; como valor, bit a bit, como no Jet.
Expr Emissor::logica(const No &n, const Escopo &escopo, bool condicao)
{
    // Como valor, um Nulo escrito entra com tipo: o servidor não aplica ~ e | a um NULL sem tipo.
    auto filho = [&](size_t i, bool cond = false) {
        // Value-mode children that are untyped Nulo become CAST(NULL AS INTEGER); condition-mode
        // children are left as they are.
        Expr e = expr(*n.filhos[i], escopo, cond);
        if (!cond && e.tipo == TipoExpr::Nulo)
            e.sql = QStringLiteral("CAST(NULL AS INTEGER)");
        return e;
    };
    switch (n.op) {
    case Op::Nao: {
        if (condicao) {
            // In condition mode Not is SQL NOT; as a value it is bitwise ~ typed Inteiro.
            const Expr a = filho(0, true);
            return logico(QLatin1String("(NOT ") + a.sql + QLatin1Char(')'), true, a.agregado);
        }
        const Expr a = filho(0);
        return feito(QLatin1String("(~ ") + a.sql + QLatin1Char(')'), TipoExpr::Inteiro, a.agregado);
    }
    case Op::E:
    case Op::Ou: {
        const bool e = n.op == Op::E;
        // Both children are built in the same mode as the parent: as predicates when a condition
        // is wanted, as integers otherwise.
        const Expr a = filho(0, condicao), b = filho(1, condicao);
        if (condicao)
            return logico(QLatin1Char('(') + a.sql + (e ? QLatin1String(" AND ") : QLatin1String(" OR ")) + b.sql
                              + QLatin1Char(')'),
                          true, a.agregado || b.agregado);
        // Como valor, bit a bit; com Nulo, a lógica de três valores do Jet:
        // False And Null é False, True Or Null é True, o resto com Nulo é Nulo.
        const QString v = e ? QStringLiteral("(CASE WHEN %1 = 0 OR %2 = 0 THEN 0 ELSE (%1 & %2) END)")
                            : QStringLiteral("(CASE WHEN %1 = -1 OR %2 = -1 THEN -1 ELSE (%1 | %2) END)");
        // Traced: 0 And Null matches the first WHEN and gives 0; -1 And Null reaches -1 & NULL and
        // gives NULL; -1 Or Null gives -1.
        return feito(v.arg(a.sql, b.sql), TipoExpr::Inteiro, a.agregado || b.agregado);
    }
    case Op::Xor:
    case Op::Eqv:
    case Op::Imp: {
        const Expr a = filho(0), b = filho(1);
        QString v;
        // False Imp x e x Imp True são True, com Nulo também.
        if (n.op == Op::Imp)
            v = QStringLiteral("(CASE WHEN %1 = 0 OR %2 = -1 THEN -1 ELSE ((~ %1) | %2) END)").arg(a.sql, b.sql);
        else
            v = QStringLiteral("((%1 | %2) & (~ (%1 & %2)))").arg(a.sql, b.sql);
        if (n.op == Op::Eqv)
            v = QLatin1String("(~ ") + v + QLatin1Char(')');
        if (condicao)
            v = QLatin1Char('(') + v + QLatin1String(" <> 0)");
        return feito(v, condicao ? TipoExpr::Logico : TipoExpr::Inteiro, a.agregado || b.agregado);
    }
    default: break;
    }
    erroSintaxe();
}

// Comparações, Like, Is Null, Between, In, Exists e subconsultas.
Expr Emissor::comparacao(const No &n, const Escopo &escopo, bool condicao)
{
    auto filho = [&](size_t i, bool cond = false) { return expr(*n.filhos[i], escopo, cond); };
    switch (n.op) {
    case Op::Igual:
    case Op::Diferente:
    case Op::Menor:
    case Op::MenorIgual:
    case Op::Maior:
    case Op::MaiorIgual: {
        // The operator text table is built once and shared by every call.
        static const QHash<int, QString> ops = {
            {int(Op::Igual), QStringLiteral(" = ")}, {int(Op::Diferente), QStringLiteral(" <> ")},
            {int(Op::Menor), QStringLiteral(" < ")}, {int(Op::MenorIgual), QStringLiteral(" <= ")},
            {int(Op::Maior), QStringLiteral(" > ")}, {int(Op::MaiorIgual), QStringLiteral(" >= ")},
        };
        Expr a = filho(0), b = filho(1);
        // The operands are converted before the collation choice, because `comoReal` clears
        // `colunaBase` on exact values, which decides which side gets the collation.
        paraComparar(a, b);
        const QString sql =
            QLatin1Char('(') + comCollation(a, b) + ops.value(int(n.op)) + comCollation(b, a) + QLatin1Char(')');
        return logico(sql, condicao, a.agregado || b.agregado);
    }
    case Op::Como: {
        const Expr a = filho(0), b = filho(1);
        // Like and Not Like are written entirely by the dialect.
        return logico(dialeto_.como(a.sql, b.sql, n.negado), condicao, a.agregado || b.agregado);
    }
    case Op::EhNulo: {
        const Expr a = filho(0);
        return logico(QLatin1Char('(') + a.sql
                          + (n.negado ? QLatin1String(" IS NOT NULL)") : QLatin1String(" IS NULL)")),
                      condicao, a.agregado);
    }
    case Op::Entre: {
        // Os limites valem em qualquer ordem, como no Jet.
        Expr a = filho(0), de = filho(1), ate = filho(2);
        // Conversion is skipped only when the tested value is an exact stored column; otherwise
        // all three operands go through `comoReal`.
        if (!(a.colunaBase && exato(a.tipo))) {
            a = comoReal(a);
            de = comoReal(de);
            ate = comoReal(ate);
        }
        const bool texto = a.tipo == TipoExpr::Texto || de.tipo == TipoExpr::Texto || ate.tipo == TipoExpr::Texto;
        const QString primeiro = texto ? de.sql + dialeto_.collation() : de.sql;
        const QString valor = texto && !a.colunaBase ? a.sql + dialeto_.collation() : a.sql;
        // The dialect's `menor` and `maior` pick the lower and upper bound at run time, so Between
        // 10 And 1 behaves like Between 1 And 10.
        const QString sql = QStringLiteral("(%1%2 BETWEEN %3 AND %4)")
                                .arg(valor, n.negado ? QStringLiteral(" NOT") : QString(),
                                     dialeto_.menor(primeiro, ate.sql), dialeto_.maior(primeiro, ate.sql));
        return logico(sql, condicao, a.agregado || de.agregado || ate.agregado);
    }
    case Op::Em: {
        // Uma coluna exata dá a sua afinidade à lista; o resto compara como real.
        Expr a = filho(0);
        // The tested value is converted only when it is not a stored column, while each list item
        // is always converted; the collation goes on the value only if some side is text and the
        // value is not stored.
        if (!a.colunaBase)
            a = comoReal(a);
        QStringList lista;
        bool texto = a.tipo == TipoExpr::Texto;
        for (size_t i = 1; i < n.filhos.size(); ++i) {
            const Expr v = comoReal(filho(i));
            texto = texto || v.tipo == TipoExpr::Texto;
            lista << v.sql;
        }
        const QString valor = texto && !a.colunaBase ? a.sql + dialeto_.collation() : a.sql;
        const QString sql = QLatin1Char('(') + valor + (n.negado ? QLatin1String(" NOT IN (") : QLatin1String(" IN ("))
                            + lista.join(QLatin1String(", ")) + QLatin1String("))");
        return logico(sql, condicao, a.agregado);
    }
    case Op::EmSub: {
        const Expr a = filho(0);
        // The subquery is emitted with the current scope as its parent, so correlated names
        // resolve outward; it must return exactly one column.
        const Resultado sub = consulta(*n.sub, &escopo, {});
        if (sub.colunas.size() != 1)
            lancar(erro::SubconsultaVariosCampos);
        const QString sql = QLatin1Char('(') + a.sql + (n.negado ? QLatin1String(" NOT IN (") : QLatin1String(" IN ("))
                            + sub.sql + QLatin1String("))");
        return logico(sql, condicao, a.agregado);
    }
    case Op::Existe: {
        const Resultado sub = consulta(*n.sub, &escopo, {});
        // Exists does not check the subquery's column count and is never marked as an aggregate.
        return logico(QLatin1String("(EXISTS (") + sub.sql + QLatin1String("))"), condicao, false);
    }
    case Op::SubEscalar: {
        const Resultado sub = consulta(*n.sub, &escopo, {});
        if (sub.colunas.size() != 1)
            lancar(erro::SubconsultaVariosCampos);
        // A scalar subquery takes its type from the DAO type of its single column.
        return feito(QLatin1Char('(') + sub.sql + QLatin1Char(')'), tipoExprDeDao(sub.colunas.front().tipo));
    }
    default: break;
    }
    erroSintaxe();
}

// O VarType de uma expressão pelo tipo que ela tem aqui; 0 quando só o valor diz.
int Emissor::tipoVbDe(const Expr &e, const No &n)
{
    // Inteiro is refined by the stored column type: an Integer column gives 2, a Byte column gives
    // 17, and anything else gives 3.
    if (e.tipo == TipoExpr::Inteiro)
        return e.coluna.tipo == dbInteger ? 2 : e.coluna.tipo == dbByte ? 17 : 3;
    // Duplo gives 4 only for a Single column or a direct CSng call; every other case uses the
    // table in `tipoVbDoTipo`, where 0 means unknown.
    if (e.tipo == TipoExpr::Duplo
        && (e.coluna.tipo == dbSingle || (n.op == Op::Funcao && n.texto == QLatin1String("CSNG"))))
        return 4;
    return tipoVbDoTipo(e.tipo);
}

Expr Emissor::chamada(const No &n, const Escopo &escopo)
{
    std::vector<Expr> args;
    bool agregado = false;
    // Every argument is first evaluated as a value; the branch functions below evaluate condition
    // arguments again in condition mode.
    for (const NoP &f : n.filhos) {
        args.push_back(expr(*f, escopo, false));
        agregado = agregado || args.back().agregado;
    }
    const size_t total = args.size();
    // IIF, Switch e Choose avaliam só o ramo escolhido, como nas consultas do Access.
    if (n.texto == QLatin1String("IIF")) {
        if (total != 3)
            lancar(erro::SintaxeExpressao, original_);
        const Expr cond = expr(*n.filhos[0], escopo, true);
        // IIF type: equal branch types, or a Nulo false branch, give the true branch's type; a
        // Nulo true branch gives the false branch's type; otherwise Variante. IIF(c, 1, Null) is
        // Inteiro.
        const TipoExpr t = args[1].tipo == args[2].tipo || args[2].tipo == TipoExpr::Nulo ? args[1].tipo
                           : args[1].tipo == TipoExpr::Nulo                               ? args[2].tipo
                                                                                          : TipoExpr::Variante;
        // Unless the result type is exact, both branches are converted to real so the CASE does
        // not mix exact and real values.
        if (!exato(t))
            args[1] = comoReal(args[1]), args[2] = comoReal(args[2]);
        return feito(QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(cond.sql, args[1].sql, args[2].sql), t,
                     agregado);
    }
    // Switch e Choose dão variante: um valor exato passa a real.
    if (n.texto == QLatin1String("SWITCH") || n.texto == QLatin1String("CHOOSE"))
        for (Expr &a : args)
            a = comoReal(a);
    // Switch needs a whole number of condition/value pairs, at least one. The CASE has no ELSE, so
    // when no condition holds the result is NULL.
    if (n.texto == QLatin1String("SWITCH")) {
        if (total < 2 || total % 2 != 0)
            lancar(erro::SintaxeExpressao, original_);
        QString sql = QStringLiteral("(CASE");
        for (size_t i = 0; i < total; i += 2)
            sql += QLatin1String(" WHEN ") + expr(*n.filhos[i], escopo, true).sql + QLatin1String(" THEN ")
                   + args[i + 1].sql;
        return feito(sql + QLatin1String(" END)"), TipoExpr::Variante, agregado);
    }
    if (n.texto == QLatin1String("CHOOSE")) {
        if (total < 2)
            lancar(erro::SintaxeExpressao, original_);
        // The index is cast to integer and matched against 1..n; Choose(2,'a','b') gives CASE
        // CAST(2 AS INTEGER) WHEN 1 THEN 'a' WHEN 2 THEN 'b' END, and an index out of range gives
        // NULL.
        QString sql = QStringLiteral("(CASE CAST(%1 AS INTEGER)").arg(args[0].sql);
        for (size_t i = 1; i < total; ++i)
            sql += QStringLiteral(" WHEN %1 THEN %2").arg(i).arg(args[i].sql);
        return feito(sql + QLatin1String(" END)"), TipoExpr::Variante, agregado);
    }
    // VarType e TypeName pelo tipo que o tradutor conhece; sem ele, pelo valor.
    const bool vartype = n.texto == QLatin1String("VARTYPE");
    // When the type is known, VarType and TypeName become a constant, except that a NULL value
    // gives 1 or 'Null'. When `tipoVbDe` returns 0, the call falls through to the registry
    // function.
    if ((vartype || n.texto == QLatin1String("TYPENAME")) && total == 1)
        if (const int k = tipoVbDe(args[0], *n.filhos[0]))
            return feito(
                QStringLiteral("(CASE WHEN %1 IS NULL THEN %2 ELSE %3 END)")
                    .arg(args[0].sql, vartype ? QStringLiteral("1") : QStringLiteral("'Null'"),
                         vartype ? QString::number(k) : QStringLiteral("'%1'").arg(QLatin1String(nomeDoTipoVb(k)))),
                vartype ? TipoExpr::Inteiro : TipoExpr::Texto, agregado);
    // Any other name must be in the registry with a name, or `FuncaoIndefinida` is thrown; the
    // argument count must lie within `minimo`..`maximo`.
    const FuncaoJet *f = funcaoJet(n.texto);
    if (!f || !f->nome)
        throw ErroJet(erro::FuncaoIndefinida, descricaoPadrao(erro::FuncaoIndefinida, n.texto));
    if (static_cast<int>(total) < f->minimo || static_cast<int>(total) > f->maximo)
        lancar(erro::SintaxeExpressao, original_);
    QStringList sqls;
    std::vector<TipoExpr> tipos;
    for (const Expr &a : args) {
        sqls << a.sql;
        tipos.push_back(a.tipo);
    }
    // Funções que leem o valor como texto precisam saber quando ele é data ou
    // Single (CStr escreve sete algarismos); CDec, quando ele já é exato.
    const bool texto = n.texto == QLatin1String("CSTR") || n.texto == QLatin1String("ISDATE")
                       || n.texto == QLatin1String("ISNUMERIC") || n.texto == QLatin1String("CDEC");
    // With exactly one argument, CStr, IsDate, IsNumeric and CDec get a trailing DAO code when
    // that argument is known to be Date, Single, Currency or Decimal; other types add nothing.
    if (texto && total == 1) {
        const int tipoVb = tipoVbDe(args[0], *n.filhos[0]);
        const int dao = tipoVb == 7    ? dbDate
                        : tipoVb == 4  ? dbSingle
                        : tipoVb == 6  ? dbCurrency
                        : tipoVb == 14 ? dbDecimal
                                       : 0;
        if (dao) {
            sqls << QString::number(dao);
            tipos.push_back(TipoExpr::Inteiro);
        }
    }
    // Format with only a date argument is given 'General Date' as its format.
    if (n.texto == QLatin1String("FORMAT") && total == 1 && args[0].tipo == TipoExpr::Data) {
        sqls << QStringLiteral("'General Date'");
        tipos.push_back(TipoExpr::Texto);
    }
    TipoExpr tipo = f->retorno;
    // The registry's return type applies unless `doArgumento` names an argument that is present,
    // whose type is used instead.
    if (f->doArgumento >= 0 && static_cast<size_t>(f->doArgumento) < total)
        tipo = args[static_cast<size_t>(f->doArgumento)].tipo;
    // Nz(x) numa consulta: Nulo vira texto vazio; só o que é número pelo tipo vira 0.
    if (n.texto == QLatin1String("NZ") && total == 1) {
        // The default appended for Nz is 0 only when the argument's type is numeric, otherwise '';
        // Nz(Null) thus gets '' and becomes Texto.
        const bool numero = numerico(tipo);
        sqls << (numero ? QStringLiteral("0") : QStringLiteral("''"));
        tipos.push_back(numero ? TipoExpr::Inteiro : TipoExpr::Texto);
        if (tipo == TipoExpr::Nulo)
            tipo = TipoExpr::Texto;
    }
    const QString sql = funcao(f->nomeSqlite, sqls, tipos);
    // The "$" qualifier wraps the call in the internal `SemNulo` and forces Texto.
    if (n.qualificador == QLatin1String("$"))
        return feito(funcao(interna::SemNulo, {sql}, {tipo}), TipoExpr::Texto, agregado);
    return feito(sql, tipo, agregado);
}

Expr Emissor::agregado(const No &n, const Escopo &escopo)
{
    // Inside a pivot cell, count(*) counts only the rows where the pivot condition holds, because
    // the CASE gives NULL elsewhere.
    if (n.qualificador == QLatin1String("*"))
        return feito(condicaoPivo_.isEmpty()
                         ? QStringLiteral("count(*)")
                         : QLatin1String("count(CASE WHEN ") + condicaoPivo_ + QLatin1String(" THEN 1 END)"),
                     TipoExpr::Inteiro, true);
    if (n.filhos.size() != 1)
        lancar(erro::SintaxeExpressao, original_);
    Expr a = expr(*n.filhos.front(), escopo, false);
    // Every other aggregate takes exactly one argument; in a pivot cell the argument becomes NULL
    // outside the pivot value, which the aggregate then skips.
    if (!condicaoPivo_.isEmpty())
        a.sql = QLatin1String("CASE WHEN ") + condicaoPivo_ + QLatin1String(" THEN ") + a.sql + QLatin1String(" END");
    const QString &m = n.texto;
    if (m == QLatin1String("COUNT"))
        return feito(funcao("count", std::vector<Expr>{a}), TipoExpr::Inteiro, true);
    if (m == QLatin1String("SUM")) {
        // Exact sums and averages use internal functions and keep Moeda or Decimal. Other sums are
        // Inteiro for Inteiro or Logico input, else Duplo; other averages are Duplo.
        if (exato(a.tipo))
            return feito(funcao(a.tipo == TipoExpr::Moeda ? interna::SomaMoeda : interna::SomaDecimal, std::vector<Expr>{a}),
                         a.tipo, true);
        const TipoExpr t =
            a.tipo == TipoExpr::Inteiro || a.tipo == TipoExpr::Logico ? TipoExpr::Inteiro : TipoExpr::Duplo;
        return feito(funcao("sum", std::vector<Expr>{a}), t, true);
    }
    if (m == QLatin1String("AVG")) {
        if (exato(a.tipo))
            return feito(funcao(a.tipo == TipoExpr::Moeda ? interna::MediaMoeda : interna::MediaDecimal, std::vector<Expr>{a}),
                         a.tipo, true);
        return feito(funcao("avg", std::vector<Expr>{a}), TipoExpr::Duplo, true);
    }
    if (m == QLatin1String("MIN") || m == QLatin1String("MAX")) {
        // Min and Max leave stored columns as they are, add the text collation to text, and add
        // the exact collation to Moeda or Decimal, so they order the way comparisons do; the
        // result keeps the argument's type.
        const QString arg = a.colunaBase              ? a.sql
                            : a.tipo == TipoExpr::Texto ? a.sql + dialeto_.collation()
                            : exato(a.tipo)             ? a.sql + dialeto_.collationExata()
                                                        : a.sql;
        return feito(funcao(m == QLatin1String("MIN") ? "min" : "max", {arg}, {a.tipo}), a.tipo, true);
    }
    const FuncaoJet *f = funcaoJet(m);
    if (!f || !f->nome)
        throw ErroJet(erro::FuncaoIndefinida, descricaoPadrao(erro::FuncaoIndefinida, m));
    // Other aggregates come from the registry; they take the argument's type when `doArgumento` is
    // 0, else the registry's return type.
    const TipoExpr t = f->doArgumento == 0 ? a.tipo : f->retorno;
    return feito(funcao(f->nomeSqlite, std::vector<Expr>{a}), t, true);
}

}  // namespace jet::emissor
