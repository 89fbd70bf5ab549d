/*
 * Emits SELECT queries, unions and crosstabs. select() registers each FROM source into a scope:
 * tables come from the catalogue, and subqueries and stored queries become nested queries whose
 * SQL is kept in textos_, keyed by the source node. It then expands stars, names the columns as
 * Jet does, and assembles WHERE, GROUP BY, HAVING, ORDER BY and TOP. consulta() emits a single
 * SELECT directly. For a union it emits each part, checks the column counts, re-emits with
 * conversion to double when exact and other types mix, and orders by result position. textoOrigem
 * only reads textos_, so registrarOrigem must run on a source before its text is requested.
 */
#include "data/motor/sql/EmissorInterno.h"
#include "data/motor/sql/ParserJet.h"

namespace jet::emissor {

namespace {

// Um termo só com colunas do GROUP BY, literais e parâmetros (sem agregado,
// função, subconsulta ou nome que seja apelido do SELECT) vale o mesmo para o
// grupo e para cada linha dele.
template <typename Apelidos>
bool soColunasDoGrupo(const No &n, const std::vector<NoP> &grupo, const Apelidos &apelidos)
{
    // Subqueries, aggregates, functions, stars and identity nodes make the term depend on more
    // than the group.
    if (n.sub || n.op == Op::Agregado || n.op == Op::Funcao || n.op == Op::Estrela || n.op == Op::Identidade)
        return false;
    // An unqualified name matching a SELECT alias (upper-cased key) refers to an item, not to a
    // group column.
    if (n.op == Op::Coluna && n.qualificador.isEmpty() && apelidos.contains(n.texto.toUpper()))
        return false;
    // A column counts only if some GROUP BY term is a column with the same name and qualifier,
    // compared without case, so T.a does not match an unqualified a.
    if (n.op == Op::Coluna)
        return std::any_of(grupo.cbegin(), grupo.cend(), [&](const NoP &g) {
            return g->op == Op::Coluna && g->texto.compare(n.texto, Qt::CaseInsensitive) == 0
                   && g->qualificador.compare(n.qualificador, Qt::CaseInsensitive) == 0;
        });
    // Any other node qualifies when all its children do, so a childless literal or parameter
    // qualifies.
    return std::all_of(n.filhos.cbegin(), n.filhos.cend(),
                       [&](const NoP &f) { return soColunasDoGrupo(*f, grupo, apelidos); });
}

// Com GROUP BY, os termos (ligados por AND) do HAVING que escolhem as mesmas
// linhas antes de agrupar vão para o WHERE, onde o banco usa o índice da
// coluna; o resto fica. Sem GROUP BY, um HAVING falso não dá nem a linha dos
// agregados: nada se move.
template <typename Apelidos>
void separarTendo(const No &n, const std::vector<NoP> &grupo, const Apelidos &apelidos, std::vector<const No *> &onde,
                  std::vector<const No *> &tendo)
{
    // Only AND nodes are split, recursively. With GROUP BY a, b, HAVING a = 1 AND (b = 2 OR
    // COUNT(*) > 3) moves a = 1 to WHERE and keeps the OR term; an OR or NOT is always judged
    // whole.
    if (n.op == Op::E && !grupo.empty()) {
        for (const NoP &f : n.filhos)
            separarTendo(*f, grupo, apelidos, onde, tendo);
        return;
    }
    (!grupo.empty() && soColunasDoGrupo(n, grupo, apelidos) ? onde : tendo).push_back(&n);
}

}  // namespace

// ------------------------------------------------------------ origens
void Emissor::registrarOrigem(const Origem &o, Escopo &escopo)
{
    switch (o.tipo) {
    case Origem::Juncao:
        // Left side first, so sources are registered in the order they appear in FROM.
        registrarOrigem(*o.esquerda, escopo);
        registrarOrigem(*o.direita, escopo);
        return;
    case Origem::Sub: {
        Resultado res = consulta(*o.sub, nullptr, {});
        // An unaliased subquery gets a generated name numbered by subconsultas_, which keeps
        // growing across the whole statement, so two such subqueries never share a name.
        const QString apelido = o.apelido.isEmpty() ? QStringLiteral("zelta_sub%1").arg(++subconsultas_) : o.apelido;
        textos_.insert(&o, QLatin1Char('(') + res.sql + QLatin1String(") AS ") + aspasDuplas(apelido));
        // A subquery source has an empty table name, which makes DELETE refuse it and rules out
        // the simple form in select().
        escopo.fontes.push_back({apelido, {}, res.colunas});
        return;
    }
    case Origem::Tabela: break;
    }
    // Lookup order: a reserved name fails, then a user table, then a stored query; anything else
    // is "table not found".
    const QString qualificador = qualificadorDe(o);
    if (!ehNomeInterno(o.nome)) {
        if (auto colunas = cat_.tabela(o.nome)) {
            textos_.insert(&o, tabelaComApelido(o));
            escopo.fontes.push_back({qualificador, o.nome, *colunas});
            return;
        }
        if (auto sql = cat_.consulta(o.nome)) {
            // Consulta gravada usada como tabela: entra como subconsulta.
            if (++profundidade_ > kProfundidadeMaxima)
                lancar(erro::TabelaNaoEncontrada, o.nome);
            // The stored SQL is tokenized and parsed here, and only a SELECT with a query is
            // accepted.
            const Instrucao gravada = lerInstrucao(tradutor::tokenizar(*sql), *sql);
            if (gravada.tipo != Instrucao::Selecao || !gravada.consulta)
                lancar(erro::TabelaNaoEncontrada, o.nome);
            Resultado res = consulta(*gravada.consulta, nullptr, {});
            --profundidade_;
            // The stored query is aliased by its qualifier, so outer references such as Q.col
            // resolve against it.
            textos_.insert(&o, QLatin1Char('(') + res.sql + QLatin1String(") AS ") + aspasDuplas(qualificador));
            escopo.fontes.push_back({qualificador, {}, res.colunas});
            return;
        }
    }
    lancar(erro::TabelaNaoEncontrada, o.nome);
}

// Junções à esquerda escritas em sequência; à direita, entre parênteses.
QString Emissor::textoOrigem(const Origem &o, const Escopo &escopo)
{
    // Tables and subqueries return the text stored by registrarOrigem; a node never registered
    // gives an empty string.
    if (o.tipo != Origem::Juncao)
        return textos_.value(&o);
    // A join on the right side is wrapped in parentheses, while joins on the left chain without
    // them. Example: (A JOIN B) JOIN C gives A INNER JOIN B ON x INNER JOIN C ON y, and A JOIN (B
    // JOIN C) gives A INNER JOIN (B INNER JOIN C ON y) ON x.
    QString direita = textoOrigem(*o.direita, escopo);
    if (o.direita->tipo == Origem::Juncao)
        direita = QLatin1Char('(') + direita + QLatin1Char(')');
    // Any join type other than INNER or LEFT is written as RIGHT JOIN.
    const QString tipo = o.juncao == QLatin1String("INNER")  ? QStringLiteral("INNER JOIN")
                         : o.juncao == QLatin1String("LEFT") ? QStringLiteral("LEFT JOIN")
                                                             : QStringLiteral("RIGHT JOIN");
    return textoOrigem(*o.esquerda, escopo) + QLatin1Char(' ') + tipo + QLatin1Char(' ') + direita
           + QLatin1String(" ON ") + expr(*o.condicao, escopo, true).sql;
}

// ------------------------------------------------------------ consultas
Resultado Emissor::consulta(const Consulta &c, const Escopo *pai, const Pedido &pedido)
{
    // A single part receives the query's ORDER BY and the caller's Pedido. Union parts never
    // receive the ORDER BY; it is applied to the whole union below.
    if (c.partes.size() == 1)
        return select(c.partes.front(), &c.ordem, pai, pedido, false);
    std::vector<std::vector<ColunaRs>> tipos;  // as colunas de cada parte
    // unir emits every part with the same conversion target and records each part's columns in
    // tipos. The union's column names and types come from the first part.
    const auto unir = [&](const std::vector<ColunaRs> *conversao) {
        Resultado u;
        tipos.clear();
        for (size_t i = 0; i < c.partes.size(); ++i) {
            Pedido p;
            p.conversao = conversao;
            Resultado parte = select(c.partes[i], nullptr, pai, p, true);
            if (i == 0) {
                u.colunas = parte.colunas;
            } else {
                // Parts with different column counts raise UniaoColunasDiferentes. UNION or UNION
                // ALL is chosen for each gap from unionAll[i - 1].
                if (parte.colunas.size() != u.colunas.size())
                    lancar(erro::UniaoColunasDiferentes);
                u.sql += c.unionAll[i - 1] ? QLatin1String(" UNION ALL ") : QLatin1String(" UNION ");
            }
            tipos.push_back(parte.colunas);
            u.sql += parte.sql;
        }
        return u;
    };
    Resultado r = unir(pedido.conversao);
    // Uma coluna exata numa parte e de outro tipo noutra: a união a lê como
    // real, senão o texto exato chegaria numa coluna de outro tipo.
    if (!pedido.conversao) {
        std::vector<ColunaRs> paraReal(r.colunas.size());
        bool misturada = false;
        for (size_t k = 0; k < r.colunas.size(); ++k) {
            // Example: CURRENCY in one part and LONG in another is exact but not uniform, so that
            // position is marked for double. CURRENCY in every part is left alone.
            const bool algumExato = std::any_of(tipos.cbegin(), tipos.cend(),
                                                [&](const auto &t) { return exato(tipoExprDeDao(t[k].tipo)); });
            const bool iguais =
                std::all_of(tipos.cbegin(), tipos.cend(), [&](const auto &t) { return t[k].tipo == tipos[0][k].tipo; });
            if (algumExato && !iguais) {
                paraReal[k].tipo = dbDouble;
                misturada = true;
            }
        }
        // Only when some position mixes is the union emitted a second time with conversion. The
        // result's column type becomes double at each converted position.
        if (misturada) {
            r = unir(&paraReal);
            for (size_t k = 0; k < r.colunas.size(); ++k)
                if (paraReal[k].tipo == dbDouble)
                    r.colunas[k].tipo = dbDouble;
        }
    }
    // ORDER BY da união: pelas colunas do resultado.
    QStringList termos;
    for (const Ordem &o : c.ordem) {
        int posicao = -1;
        // An integer literal is a 1-based position. A column name matches a result column by name
        // or by qualifier.name, the form nomear gives to duplicated field names. Anything else, or
        // a position out of range, is a syntax error.
        if (o.expr->op == Op::Literal && o.expr->tipo == TipoExpr::Inteiro) {
            posicao = o.expr->texto.toInt();
        } else if (o.expr->op == Op::Coluna) {
            for (size_t k = 0; k < r.colunas.size() && posicao < 0; ++k)
                if (r.colunas[k].nome.compare(o.expr->texto, Qt::CaseInsensitive) == 0
                    || r.colunas[k].nome.compare(o.expr->qualificador + QLatin1Char('.') + o.expr->texto,
                                                 Qt::CaseInsensitive)
                           == 0)
                    posicao = static_cast<int>(k) + 1;
        }
        if (posicao < 1 || posicao > static_cast<int>(r.colunas.size()))
            erroSintaxe();
        // Terms are written by position. Text columns get the Jet collation and CURRENCY/DECIMAL
        // columns the exact one, so ORDER BY 2 DESC over text gives "2", the collation, then the
        // dialect's descending suffix.
        QString termo = QString::number(posicao);
        const TipoExpr tipo = tipoExprDeDao(r.colunas[static_cast<size_t>(posicao - 1)].tipo);
        if (tipo == TipoExpr::Texto)
            termo += dialeto_.collation();
        else if (exato(tipo))
            termo += dialeto_.collationExata();
        termos << termo + dialeto_.sentido(o.decrescente);
    }
    // A união inteira vai para dentro: o SQLite erra os nomes quando o
    // ORDER BY de uma união leva COLLATE.
    if (!termos.isEmpty())
        r.sql =
            QLatin1String("SELECT * FROM (") + r.sql + QLatin1String(") AS \"zelta_uniao\" ORDER BY ") + termos.join(QLatin1String(", "));
    return r;
}

// Nome que o Jet dá a cada coluna: o apelido, o nome do campo, ou Expr1000...
void Emissor::nomear(std::vector<ColunaRs> &colunas, const std::vector<QString> &qualificadores,
                     const std::vector<bool> &deCampo)
{
    // Counts each field-derived name without case. Only names that occur more than once and have a
    // qualifier get "T." in front, so SELECT A.id, B.id gives A.id and B.id, while a lone id stays
    // id. Aliases and expressions are never renamed.
    QHash<QString, int> vezes;
    for (size_t i = 0; i < colunas.size(); ++i)
        if (deCampo[i])
            vezes[colunas[i].nome.toUpper()]++;
    for (size_t i = 0; i < colunas.size(); ++i)
        if (deCampo[i] && vezes.value(colunas[i].nome.toUpper()) > 1 && !qualificadores[i].isEmpty())
            colunas[i].nome = qualificadores[i] + QLatin1Char('.') + colunas[i].nome;
}

Resultado Emissor::select(const Select &s, const std::vector<Ordem> *ordem, const Escopo *pai, const Pedido &pedido,
                          bool membroDeUniao)
{
    Escopo escopo;
    escopo.pai = pai;
    // Sources are registered before any item is emitted, because items resolve against
    // escopo.fontes.
    for (const auto &o : s.origens)
        registrarOrigem(*o, escopo);

    // Itens: * e T.* viram as colunas; cada item sai com o nome do Jet.
    std::vector<Expr> itens;
    std::vector<ColunaRs> colunas;
    std::vector<QString> qualificadores;
    std::vector<bool> deCampo;
    QHash<QString, Expr> apelidos;
    int expressoes = 0;
    for (const Item &item : s.itens) {
        // * takes every source, and T.* only the source whose qualifier matches T. A T that
        // matches none raises "table not found", and each expanded column counts as a field for
        // naming.
        if (item.expr->op == Op::Estrela) {
            bool achou = false;
            for (const Fonte &f : escopo.fontes) {
                if (!item.expr->qualificador.isEmpty()
                    && f.qualificador.compare(item.expr->qualificador, Qt::CaseInsensitive) != 0)
                    continue;
                achou = true;
                for (const ColunaRs &c : f.colunas) {
                    Expr e = deColuna(f, c);
                    itens.push_back(e);
                    colunas.push_back(e.coluna);
                    qualificadores.push_back(f.qualificador);
                    deCampo.push_back(true);
                }
            }
            if (!achou)
                lancar(erro::TabelaNaoEncontrada, item.expr->qualificador);
            continue;
        }
        Expr e = expr(*item.expr, escopo, false);
        ColunaRs c;
        // A plain column item keeps the column's type, size and other attributes. Any other
        // expression gets the DAO type of its expression type and, without an alias, the names
        // Expr1000, Expr1001 and so on, in order among unaliased expressions.
        if (item.expr->op == Op::Coluna && !e.coluna.nome.isEmpty()) {
            c = e.coluna;
            c.nome = item.apelido.isEmpty() ? e.coluna.nome : item.apelido;
        } else {
            c.tipo = tipoDaoDeExpr(e.tipo);
            c.nome = item.apelido.isEmpty() ? QStringLiteral("Expr%1").arg(1000 + expressoes++) : item.apelido;
        }
        // Stored upper-cased, matching how soColunasDoGrupo looks aliases up.
        if (!item.apelido.isEmpty())
            apelidos.insert(item.apelido.toUpper(), e);
        qualificadores.push_back(e.qualificador);
        deCampo.push_back(item.apelido.isEmpty() && item.expr->op == Op::Coluna);
        itens.push_back(e);
        colunas.push_back(c);
    }
    nomear(colunas, qualificadores, deCampo);
    // Attached only after all items are emitted, so the item expressions above were emitted
    // without it.
    escopo.apelidos = &apelidos;

    // When the caller supplies target column types (INSERT ... SELECT or union conversion), the
    // number of items must match.
    if (pedido.conversao && pedido.conversao->size() != itens.size())
        lancar(erro::ValoresDiferentesDestino);
    // Um item que é um termo do GROUP BY sai com a mesma collation do termo:
    // o servidor só aceita o item agrupado quando é a mesma expressão.
    QHash<QString, QString> agrupados;
    // Records the sort suffix of each GROUP BY term that needs one, keyed by its SQL, so an
    // identical item gets the same suffix.
    for (const NoP &n : s.grupo) {
        const Expr g = expr(*n, escopo, false);
        if (const QString sufixo = sufixoDeOrdem(g); !sufixo.isEmpty())
            agrupados.insert(g.sql, sufixo);
    }
    QStringList lista;
    bool agregado = false;
    for (size_t i = 0; i < itens.size(); ++i) {
        // agregado becomes true if any item carries an aggregate, which rules out the simple
        // single-table form.
        agregado = agregado || itens[i].agregado;
        // With a conversion target, the item is converted and no group suffix is added.
        const QString valor = pedido.conversao ? convertido(itens[i], (*pedido.conversao)[i])
                                               : itens[i].sql + agrupados.value(itens[i].sql);
        lista << valor + QLatin1String(" AS ") + aspasDuplas(colunas[i].nome);
    }
    Resultado r;
    // For TRANSFORM the pivot is prepared first, and the text of Pivo::kColunas is appended as an
    // extra item.
    if (pedido.transformacao) {
        r.pivo = pivo(*pedido.transformacao, s, escopo);
        lista << QLatin1String(Pivo::kColunas);
    }

    QString corpo;
    QStringList origens;
    for (const auto &o : s.origens)
        origens << textoOrigem(*o, escopo);
    if (!origens.isEmpty())
        corpo += QLatin1String(" FROM ") + origens.join(QLatin1String(", "));
    std::vector<const No *> onde, tendo;
    if (s.onde) {
        // O Jet recusa o agregado no WHERE antes de consultar (o banco daria outro erro).
        if (expr(*s.onde, escopo, true).agregado)
            throw ErroJet(erro::AgregadoNoWhere, descricaoPadrao(erro::AgregadoNoWhere));
        onde.push_back(s.onde.get());
    }
    // HAVING terms that depend only on group columns join WHERE, so WHERE may end up with several
    // terms.
    if (s.tendo)
        separarTendo(*s.tendo, s.grupo, apelidos, onde, tendo);
    // A single term is written bare. Several terms are each put in parentheses and joined with
    // AND, so an OR inside a term keeps its meaning.
    const auto condicoes = [&](const std::vector<const No *> &termos) {
        if (termos.size() == 1)
            return expr(*termos.front(), escopo, true).sql;
        QStringList partes;
        for (const No *n : termos)
            partes << QLatin1Char('(') + expr(*n, escopo, true).sql + QLatin1Char(')');
        return partes.join(QLatin1String(" AND "));
    };
    if (!onde.empty())
        corpo += QLatin1String(" WHERE ") + condicoes(onde);
    if (!s.grupo.empty()) {
        QStringList g;
        // GROUP BY terms go through termoOrdem, so an integer literal is a position and text terms
        // get the Jet collation.
        for (const NoP &n : s.grupo)
            g << termoOrdem(*n, escopo);
        corpo += QLatin1String(" GROUP BY ") + g.join(QLatin1String(", "));
    }
    if (!tendo.empty())
        corpo += QLatin1String(" HAVING ") + condicoes(tendo);

    QStringList termos;
    // Union parts are called with a null ordem, so they emit no ORDER BY of their own.
    if (ordem)
        for (const Ordem &o : *ordem)
            termos << termoOrdem(*o.expr, escopo) + dialeto_.sentido(o.decrescente);
    // A tabela de referência cruzada sai na ordem dos cabeçalhos de linha.
    if (pedido.transformacao && termos.isEmpty())
        for (const NoP &n : s.grupo)
            termos << termoOrdem(*n, escopo) + dialeto_.sentido(false);
    const QString ordenacao = termos.join(QLatin1String(", "));
    const QString inicio = s.distinto ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");

    r.colunas = colunas;
    if (!s.top) {
        r.sql = inicio + lista.join(QLatin1String(", ")) + corpo;
        if (!ordenacao.isEmpty())
            r.sql += QLatin1String(" ORDER BY ") + ordenacao;
        // simples holds only when the caller asked for row identifiers, FROM has exactly one
        // catalogue table, and there is no DISTINCT, GROUP BY, HAVING or aggregate.
        const bool simples = pedido.rowid && s.origens.size() == 1 && s.origens.front()->tipo == Origem::Tabela
                             && !escopo.fontes.front().tabela.isEmpty() && !s.distinto && s.grupo.empty() && !s.tendo
                             && !agregado;
        if (simples) {
            r.tabelaUnica = s.origens.front()->nome;
            // mid(inicio.size()) drops the leading "SELECT "; DISTINCT cannot occur here.
            r.sqlComRowid = QLatin1String("SELECT ") + aspasDuplas(escopo.fontes.front().qualificador)
                            + QLatin1Char('.') + dialeto_.linha() + QLatin1String(", ") + r.sql.mid(inicio.size());
        }
        return r;
    }
    // TOP n: com ORDER BY, os empates da última posição também entram.
    bool inteiro = false;
    // TOP must be a non-negative integer; anything else is a syntax error.
    const qint64 n = s.top->texto.toLongLong(&inteiro);
    if (!inteiro || n < 0)
        erroSintaxe();
    // Without PERCENT and without ORDER BY, TOP n is a plain LIMIT n. Inside a union, the limited
    // SELECT is wrapped in a subquery before it is joined.
    if (!s.percentual && ordenacao.isEmpty()) {
        r.sql = inicio + lista.join(QLatin1String(", ")) + corpo + QLatin1String(" LIMIT ") + QString::number(n);
        if (membroDeUniao)
            r.sql = QLatin1String("SELECT * FROM (") + r.sql + QLatin1String(") AS \"zelta_topo\"");
        return r;
    }
    // Otherwise each row gets a position. With an ORDER BY this is RANK over it, so rows tied at
    // the last kept position share it; with no ordering (PERCENT only) it is ROW_NUMBER.
    const QString posicao = ordenacao.isEmpty()
                                ? QStringLiteral("ROW_NUMBER() OVER ()")
                                : QLatin1String("RANK() OVER (ORDER BY ") + ordenacao + QLatin1Char(')');
    QString interno =
        inicio + lista.join(QLatin1String(", ")) + QLatin1String(", ") + posicao + QLatin1String(" AS \"zelta_pos\"");
    if (s.percentual)
        interno += QLatin1String(", COUNT(*) OVER () AS \"zelta_total\"");
    interno += corpo;
    QStringList nomes;
    for (const ColunaRs &c : colunas)
        nomes << aspasDuplas(c.nome);
    // PERCENT keeps the ceiling of total * n / 100 in integer arithmetic: 7 rows with TOP 50
    // PERCENT give (7 * 50 + 99) / 100 = 4.
    const QString limite =
        s.percentual ? QStringLiteral("(\"zelta_total\" * %1 + 99) / 100").arg(n) : QString::number(n);
    // The outer SELECT lists only the named result columns, leaving out the helper position and
    // total columns.
    r.sql = QLatin1String("SELECT ") + nomes.join(QLatin1String(", ")) + QLatin1String(" FROM (") + interno
            + QLatin1String(") AS \"zelta_topo\" WHERE \"zelta_pos\" <= ") + limite;
    // Ordering by the computed position restores the requested order; union members leave it out.
    if (!membroDeUniao)
        r.sql += QLatin1String(" ORDER BY \"zelta_pos\"");
    return r;
}

// TRANSFORM: uma coluna por valor do pivô, que só se conhece ao executar.
// O agregado de cada coluna só vê as linhas com aquele valor.
Pivo Emissor::pivo(const Instrucao &ins, const Select &s, const Escopo &escopo)
{
    Pivo r;
    const Expr p = expr(*ins.pivo, escopo, false);
    // The pivot expression must not be an aggregate.
    if (p.agregado)
        erroSintaxe();
    // Text and Variant pivots compare under the Jet collation. The value query's GROUP BY and
    // ORDER BY add that collation only when p.colunaBase is false.
    const bool texto = p.tipo == TipoExpr::Texto || p.tipo == TipoExpr::Variante;
    const QString collation = texto && !p.colunaBase ? dialeto_.collation() : QString();
    // condicaoPivo_ is set only while the cell expression is emitted, then cleared. It tests that
    // the pivot expression equals Pivo::kValor, with Null equal to Null.
    condicaoPivo_ = QLatin1Char('(')
                    + dialeto_.mesmoValor(p.sql, QLatin1String(Pivo::kValor) + (texto ? dialeto_.collation() : QString()))
                    + QLatin1Char(')');
    const Expr celula = expr(*ins.transformar, escopo, false);
    condicaoPivo_.clear();
    // The cell expression must be an aggregate.
    if (!celula.agregado)
        lancar(erro::SintaxeExpressao, original_);
    // Contagem sem linhas fica em branco, não zero.
    const bool contagem = ins.transformar->op == Op::Agregado && ins.transformar->texto == QLatin1String("COUNT");
    r.coluna = contagem ? QLatin1String("NULLIF(") + celula.sql + QLatin1String(", 0)") : celula.sql;
    r.tipoDao = tipoDaoDeExpr(celula.tipo);
    r.tipoPivo = tipoDaoDeExpr(p.tipo);
    // Fixed pivot values become a VALUES list with one row per value. Otherwise the values are
    // queried from the same sources and WHERE, grouped, and sorted ascending, with Null first as
    // the dialect sorts it.
    if (!ins.pivoValores.empty()) {
        QStringList valores;
        for (const NoP &v : ins.pivoValores)
            valores << QLatin1Char('(') + expr(*v, escopo, false).sql + QLatin1Char(')');
        r.valores = QLatin1String("VALUES ") + valores.join(QLatin1String(", "));
        return r;
    }
    QStringList origens;
    for (const auto &o : s.origens)
        origens << textoOrigem(*o, escopo);
    r.valores = QLatin1String("SELECT ") + p.sql;
    if (!origens.isEmpty())
        r.valores += QLatin1String(" FROM ") + origens.join(QLatin1String(", "));
    if (s.onde)
        r.valores += QLatin1String(" WHERE ") + expr(*s.onde, escopo, true).sql;
    r.valores += QLatin1String(" GROUP BY ") + p.sql + collation + QLatin1String(" ORDER BY ") + p.sql + collation + dialeto_.sentido(false);
    return r;
}

// Termo de ORDER BY ou GROUP BY: número é posição; texto na ordem do Jet.
QString Emissor::termoOrdem(const No &n, const Escopo &escopo)
{
    // An integer literal is kept as written and read as a position.
    if (n.op == Op::Literal && n.tipo == TipoExpr::Inteiro)
        return n.texto;
    const Expr e = expr(n, escopo, false);
    return e.sql + sufixoDeOrdem(e);
}

QString Emissor::sufixoDeOrdem(const Expr &e) const
{
    // Text gets the Jet collation and exact types the exact collation, but only when colunaBase is
    // false. Every other case gets no suffix.
    if (e.tipo == TipoExpr::Texto && !e.colunaBase)
        return dialeto_.collation();
    if (exato(e.tipo) && !e.colunaBase)
        return dialeto_.collationExata();
    return {};
}

}  // namespace jet::emissor
