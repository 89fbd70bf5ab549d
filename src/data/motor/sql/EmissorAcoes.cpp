/*
 * Emits the action statements INSERT, UPDATE and DELETE, plus the helpers they share for looking
 * up tables and columns and for converting values to a column's type. The INSERT and UPDATE paths,
 * and DELETE on a single table, resolve the target through the catalogue with colunasDe, which
 * raises "table not found" for reserved or unknown names. The joined DELETE path resolves through
 * registrarOrigem instead. Each path then builds SQL with quoted names and records the verb and
 * target table in the Traducao. UPDATE flattens an all-INNER join tree into its tables and ON
 * conditions, which become extra FROM tables and WHERE terms. DELETE over a join picks the
 * target's row identifiers through a subquery.
 */
#include "data/motor/sql/EmissorInterno.h"

namespace jet::emissor {

// Returns a copy of the catalogue's columns. Reserved names are rejected even if the catalogue
// knows them.
std::vector<ColunaRs> Emissor::colunasDe(const QString &tabela)
{
    if (ehNomeInterno(tabela))
        lancar(erro::TabelaNaoEncontrada, tabela);
    auto colunas = cat_.tabela(tabela);
    if (!colunas)
        lancar(erro::TabelaNaoEncontrada, tabela);
    return *colunas;
}

// Matches the column name without case and returns the first match. The pointer points into the
// given vector, so it is valid only while that vector lives.
const ColunaRs *Emissor::acharColuna(const std::vector<ColunaRs> &colunas, const QString &nome)
{
    for (const ColunaRs &c : colunas)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Valor gravado numa coluna: convertido como o Jet converte.
QString Emissor::convertido(const Expr &e, const ColunaRs &coluna) const
{
    const int tipoDao = coluna.tipo;
    const TipoExpr destino = tipoExprDeDao(tipoDao);
    // No conversion call when the value is Null, when text goes into a text column, or when the
    // column type is 0. In those cases the expression SQL is used unchanged.
    if (e.tipo == TipoExpr::Nulo || (e.tipo == TipoExpr::Texto && destino == TipoExpr::Texto) || tipoDao == 0)
        return e.sql;
    // Numa coluna exata, o valor exato entra como está; noutra, como real.
    const Expr valor = exato(destino) ? e : comoReal(e);
    // Arguments for Converter: the value and the target DAO type, then optionally the source DAO
    // type, then the decimal precision and scale. tipos lists each argument's type in the same
    // order.
    QStringList args = {valor.sql, QString::number(tipoDao)};
    std::vector<TipoExpr> tipos = {valor.tipo, TipoExpr::Inteiro};
    // The source type is added when the value is a date or exact, or when the target is DECIMAL.
    // Example: a Moeda value into a dbDecimal column gives (sql, dbDecimal, dbCurrency).
    if (valor.tipo == TipoExpr::Data || exato(valor.tipo) || tipoDao == dbDecimal) {
        args << QString::number(tipoDaoDeExpr(valor.tipo));
        tipos.push_back(TipoExpr::Inteiro);
    }
    // A size of 0 or less leaves out precision and scale. Otherwise both are derived from the
    // column size.
    if (tipoDao == dbDecimal && coluna.tamanho > 0) {
        args << QString::number(precisaoDecimal(coluna.tamanho)) << QString::number(escalaDecimal(coluna.tamanho));
        tipos.insert(tipos.end(), {TipoExpr::Inteiro, TipoExpr::Inteiro});
    }
    return funcao(interna::Converter, args, tipos);
}

void Emissor::insercao(const Instrucao &ins, Traducao &r)
{
    r.verbo = Verbo::Insert;
    r.tabela = ins.tabela;
    const std::vector<ColunaRs> colunas = colunasDe(ins.tabela);
    std::vector<const ColunaRs *> destino;
    // With no column list, every table column is a target, in table order. Named columns are
    // matched without case, and an unknown name raises CampoDestinoDesconhecido.
    if (ins.colunas.empty()) {
        for (const ColunaRs &c : colunas)
            destino.push_back(&c);
    } else {
        for (const QString &nome : ins.colunas) {
            const ColunaRs *c = acharColuna(colunas, nome);
            if (!c)
                throw ErroJet(erro::CampoDestinoDesconhecido, descricaoPadrao(erro::CampoDestinoDesconhecido, nome));
            destino.push_back(c);
        }
    }
    QStringList nomes;
    // Copies of the target columns, so INSERT ... SELECT can convert each selected item to its
    // column's type through Pedido::conversao.
    std::vector<ColunaRs> tipos;
    for (const ColunaRs *c : destino) {
        nomes << aspasDuplas(c->nome);
        tipos.push_back(*c);
    }
    QString origem;
    if (ins.consulta) {
        Pedido pedido;
        pedido.conversao = &tipos;
        origem = consulta(*ins.consulta, nullptr, pedido).sql;
    } else {
        // VALUES must give exactly one value per target column. Each value is emitted in an empty
        // scope and converted to its column's type.
        if (ins.valores.size() != destino.size())
            lancar(erro::ValoresDiferentesDestino);
        const Escopo vazio;
        QStringList valores;
        for (size_t i = 0; i < ins.valores.size(); ++i)
            valores << convertido(expr(*ins.valores[i], vazio, false), *destino[i]);
        origem = QLatin1String("VALUES (") + valores.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    // The table is written under its stored name, while r.tabela keeps the name as the statement
    // gave it.
    r.sql =
        QStringLiteral("INSERT INTO %1 (%2) %3").arg(aspasDuplas(cat_.nomeGravado(ins.tabela)), nomes.join(QLatin1String(", ")), origem);
}

// Folhas e condições de uma junção só de INNER JOIN.
void Emissor::achatar(const Origem &o, std::vector<const Origem *> &folhas, std::vector<const No *> &condicoes)
{
    // Recurses left then right, so leaves keep their left-to-right order and each ON condition
    // comes after those of its subtrees. A LEFT or RIGHT join is unsupported, and a subquery leaf
    // makes the statement non-updatable.
    if (o.tipo == Origem::Juncao) {
        if (o.juncao != QLatin1String("INNER"))
            lancar(erro::OperacaoNaoSuportada);
        achatar(*o.esquerda, folhas, condicoes);
        achatar(*o.direita, folhas, condicoes);
        condicoes.push_back(o.condicao.get());
        return;
    }
    if (o.tipo != Origem::Tabela)
        lancar(erro::ConsultaNaoAtualizavel);
    folhas.push_back(&o);
}

QString Emissor::tabelaComApelido(const Origem &o)
{
    const QString gravado = cat_.nomeGravado(o.nome);
    QString s = aspasDuplas(gravado);
    // An alias is added when the query gave one, or when the stored name differs in case from the
    // written one. Example: written clientes, stored Clientes gives Clientes AS clientes, so
    // references through the written name still resolve.
    if (!o.apelido.isEmpty())
        s += QLatin1String(" AS ") + aspasDuplas(o.apelido);
    else if (gravado != o.nome)
        s += QLatin1String(" AS ") + aspasDuplas(o.nome);
    return s;
}

void Emissor::atualizacao(const Instrucao &ins, Traducao &r)
{
    r.verbo = Verbo::Update;
    std::vector<const Origem *> folhas;
    std::vector<const No *> condicoes;
    achatar(*ins.alvo, folhas, condicoes);
    Escopo escopo;
    for (const Origem *f : folhas)
        escopo.fontes.push_back({qualificadorDe(*f), f->nome, colunasDe(f->nome)});
    // A tabela alterada é a das colunas do SET (uma só).
    int alvo = -1;
    QStringList sets;
    // Each SET column is resolved against all the joined tables. All must belong to one table,
    // which becomes the UPDATE target, and AutoNumber columns cannot be assigned.
    for (const Atribuicao &a : ins.atribuicoes) {
        const auto [fonte, coluna] = localizar(*a.coluna, escopo);
        if (fonte < 0) {
            // Coluna que não existe é parâmetro sem valor, como no Jet.
            throw ErroJet(erro::ParametrosInsuficientes,
                          descricaoPadrao(erro::ParametrosInsuficientes, QStringLiteral("1")));
        }
        if (alvo >= 0 && alvo != fonte)
            lancar(erro::OperacaoNaoSuportada);
        alvo = fonte;
        if (coluna->autoNumero)
            throw ErroJet(erro::CampoNaoAtualizavel, descricaoPadrao(erro::CampoNaoAtualizavel, coluna->nome));
        sets << aspasDuplas(coluna->nome) + QLatin1String(" = ")
                    + convertido(expr(*a.valor, escopo, false), *coluna);
    }
    const Origem &tabela = *folhas[static_cast<size_t>(alvo)];
    r.tabela = tabela.nome;
    // Every INNER JOIN condition and the statement's WHERE are joined with AND, and the other
    // joined tables go into FROM.
    QStringList onde;
    for (const No *c : condicoes)
        onde << expr(*c, escopo, true).sql;
    if (ins.onde)
        onde << expr(*ins.onde, escopo, true).sql;
    r.sql =
        QLatin1String("UPDATE ") + tabelaComApelido(tabela) + QLatin1String(" SET ") + sets.join(QLatin1String(", "));
    QStringList outras;
    for (const Origem *f : folhas)
        if (f != &tabela)
            outras << tabelaComApelido(*f);
    if (!outras.isEmpty())
        r.sql += QLatin1String(" FROM ") + outras.join(QLatin1String(", "));
    if (!onde.isEmpty())
        r.sql += QLatin1String(" WHERE ") + onde.join(QLatin1String(" AND "));
}

void Emissor::exclusao(const Instrucao &ins, Traducao &r)
{
    r.verbo = Verbo::Delete;
    // A plain table target gives a direct DELETE with an optional WHERE.
    if (ins.alvo->tipo == Origem::Tabela) {
        Escopo escopo;
        escopo.fontes.push_back({qualificadorDe(*ins.alvo), ins.alvo->nome, colunasDe(ins.alvo->nome)});
        r.tabela = ins.alvo->nome;
        r.sql = QLatin1String("DELETE FROM ") + tabelaComApelido(*ins.alvo);
        if (ins.onde)
            r.sql += QLatin1String(" WHERE ") + expr(*ins.onde, escopo, true).sql;
        return;
    }
    // DELETE T.* FROM junção: as linhas de T que a junção escolhe.
    Escopo escopo;
    // Every leaf of the join is registered in scope. The first source is the default target, and
    // DELETE T.* picks the source whose qualifier matches T without case.
    registrarOrigem(*ins.alvo, escopo);
    const Fonte *alvo = &escopo.fontes.front();
    if (!ins.tabelaExcluir.isEmpty()) {
        alvo = nullptr;
        for (const Fonte &f : escopo.fontes)
            if (f.qualificador.compare(ins.tabelaExcluir, Qt::CaseInsensitive) == 0)
                alvo = &f;
        if (!alvo)
            lancar(erro::TabelaNaoEncontrada, ins.tabelaExcluir);
    }
    // A source with no table name is a subquery or stored query, and rows cannot be deleted
    // through it.
    if (alvo->tabela.isEmpty())
        lancar(erro::ConsultaNaoAtualizavel);
    r.tabela = alvo->tabela;
    // Example: DELETE A.* FROM A INNER JOIN B ON c WHERE w becomes DELETE FROM A WHERE rowid IN
    // (SELECT A.rowid FROM A INNER JOIN B ON c WHERE w), where rowid stands for the dialect's row
    // column.
    QString sub = QLatin1String("SELECT ") + aspasDuplas(alvo->qualificador) + QLatin1Char('.') + dialeto_.linha()
                  + QLatin1String(" FROM ") + textoOrigem(*ins.alvo, escopo);
    if (ins.onde)
        sub += QLatin1String(" WHERE ") + expr(*ins.onde, escopo, true).sql;
    r.sql = QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)").arg(aspasDuplas(cat_.nomeGravado(alvo->tabela)), dialeto_.linha(), sub);
}

}  // namespace jet::emissor
