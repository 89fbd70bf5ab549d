// Leitura e gravação no arquivo do SQLite pelo motor: instruções traduzidas,
// linhas de recordsets e contadores.
#include "data/motor/sqlite/Conexao.h"

#define SQLITE_ENABLE_COLUMN_METADATA
#include <sqlite3.h>

#include "data/motor/sql/TradutorInterno.h"
#include "data/motor/sql/VinculoDdl.h"
#include "data/motor/sqlite/DdlSqlite.h"
#include "data/motor/sqlite/ValoresRs.h"

namespace jet {

using tradutor::aspasDuplas;

namespace {

// SQLite parameters start at 1, so valores[0] binds to ?1, valores[1] to ?2, and so on.
void ligarTodos(sqlite3_stmt *stmt, const std::vector<Celula> &valores)
{
    for (size_t i = 0; i < valores.size(); ++i)
        valores::ligar(stmt, static_cast<int>(i) + 1, valores[i]);
}

// A instrução volta ao cache da conexão quando a leitura termina.
class LeituraSqlite : public Leitura {
public:
    // The Comando is moved in, so this reader owns the prepared statement for as long as it
    // exists.
    explicit LeituraSqlite(Comando cmd) : cmd_(std::move(cmd)) {}
    bool proxima() override { return cmd_.passo(); }
    int colunas() const override { return sqlite3_column_count(cmd_.stmt()); }
    // The raw value points into the statement's current row, so it has to be used before the next
    // proxima().
    ValorBruto valor(int i) const override { return valores::lerBruto(cmd_.stmt(), i); }
    void valores(ValorBruto *destino, int n) const override
    {
        sqlite3_stmt *stmt = cmd_.stmt();
        for (int i = 0; i < n; ++i)
            destino[i] = valores::lerBruto(stmt, i);
    }
    ColunaRs descrever(int i) const override
    {
        ColunaRs c;
        c.nome = QString::fromUtf8(sqlite3_column_name(cmd_.stmt(), i));
        // Computed columns have no declared type; for them the column keeps ColunaRs's default
        // type.
        if (const char *d = sqlite3_column_decltype(cmd_.stmt(), i))
            c.tipo = tipoDaoDeclarado(QString::fromUtf8(d), &c.tamanho, &c.autoNumero);
        return c;
    }
    QString tabelaDaColuna(int i) const override
    {
        // Expression columns have no source table and give an empty string.
        const char *t = sqlite3_column_table_name(cmd_.stmt(), i);
        return t ? QString::fromUtf8(t) : QString();
    }

private:
    Comando cmd_;
};

}  // namespace

std::unique_ptr<Leitura> Conexao::ler(const QString &sqlNativo, const std::vector<Celula> &valores)
{
    // conferirArquivo runs first only when nivel_ is zero.
    if (nivel_ == 0)
        conferirArquivo();
    Comando cmd = preparar(sqlNativo, Verbo::Select);
    ligarTodos(cmd.stmt(), valores);
    return std::make_unique<LeituraSqlite>(std::move(cmd));
}

qint64 Conexao::executar(const QString &sqlNativo, const std::vector<Celula> &valores, Verbo verbo)
{
    if (nivel_ == 0)
        conferirArquivo();
    Comando c = preparar(sqlNativo, verbo);
    ligarTodos(c.stmt(), valores);
    c.executarTudo();
    // sqlite3_changes64 counts rows changed by the most recent INSERT, UPDATE or DELETE on this
    // connection.
    return sqlite3_changes64(db_);
}

qint64 Conexao::executarTraducao(const Traducao &t, const std::vector<Celula> &valores)
{
    // Data statements run straight through; only structure changes and SELECT INTO take the
    // savepoint path.
    if (!ehEstrutura(t.verbo) && t.verbo != Verbo::SelectInto) {
        const qint64 afetadas = executar(t.sql, valores, t.verbo);
        // The identity is remembered only when the insert actually added rows.
        if (t.verbo == Verbo::Insert && afetadas > 0)
            lembrarIdentidade(t.tabela);
        return afetadas;
    }
    garantirCatalogo();
    // A conferência dos nomes lê o catálogo de agora, não o guardado.
    esquecerEstrutura();
    // A instrução e o que a completa (índices, gatilhos, linhas) entram juntos
    // ou nenhum; o catálogo conferido é o lido dentro da mesma transação.
    executarNativo(QStringLiteral("SAVEPOINT zelta_ddl"), t.verbo);
    qint64 afetadas = 0;
    try {
        // A bound structure can expand into several statements; otherwise the translated SQL runs
        // alone.
        const QStringList instrucoes =
            t.estrutura ? instrucoesSqlite(vincularEstrutura(*t.estrutura, *this)) : QStringList{t.sql};
        for (const QString &sql : instrucoes)
            executarNativo(sql, t.verbo);
        // SELECT INTO creates the table first and then fills it, so the count returned is the
        // number of rows inserted; other structure changes return 0.
        if (t.verbo == Verbo::SelectInto)
            afetadas = executar(t.insercao, valores, Verbo::Insert);
        executarNativo(QStringLiteral("RELEASE zelta_ddl"), t.verbo);
    } catch (...) {
        // sqlite3_exec is called directly and its result ignored, so the original exception is the
        // one that propagates; the cached catalog is dropped because it may hold the undone
        // changes.
        sqlite3_exec(db_, "ROLLBACK TO zelta_ddl; RELEASE zelta_ddl", nullptr, nullptr, nullptr);
        esquecerEstrutura();
        throw;
    }
    // Dropped again after success because the structure has just changed.
    esquecerEstrutura();
    return afetadas;
}

void Conexao::lembrarIdentidade(const QString &tabela)
{
    // this-> picks the member function over the parameter of the same name; an unknown table
    // leaves identidade_ unchanged.
    const auto colunas = this->tabela(tabela);
    if (!colunas)
        return;
    // Only the first autoNumero column is read; the loop returns right after it.
    for (const ColunaRs &c : *colunas) {
        if (!c.autoNumero)
            continue;
        Comando cmd = preparar(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = last_insert_rowid()")
                                   .arg(aspasDuplas(c.nome), aspasDuplas(tabela)));
        if (cmd.passo())
            identidade_ = sqlite3_column_int64(cmd.stmt(), 0);
        return;
    }
}

qint64 Conexao::incluir(const QString &tabela, const QStringList &colunas, const std::vector<Celula> &valores)
{
    // A mesma inclusão (tabela e colunas) volta a cada linha: a instrução é montada uma vez.
    Inclusao &inclusao = inclusoes_[tabela];
    // The cache is keyed by table only, so calling with a different column list rebuilds and
    // replaces that table's entry.
    if (inclusao.sql.isEmpty() || colunas != inclusao.colunas) {
        QStringList nomes, marcas;
        for (const QString &c : colunas) {
            nomes << aspasDuplas(c);
            marcas << QStringLiteral("?");
        }
        // An empty column list becomes INSERT ... DEFAULT VALUES, since SQLite does not accept an
        // empty column list.
        inclusao = {colunas, nomes.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(aspasDuplas(tabela))
                                             : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                   .arg(aspasDuplas(tabela), nomes.join(QLatin1String(", ")),
                                                        marcas.join(QLatin1String(", ")))};
    }
    executar(inclusao.sql, valores, Verbo::Insert);
    // Returns the rowid of the new row, not the count of changed rows.
    return sqlite3_last_insert_rowid(db_);
}

qint64 Conexao::proximoAutoNumero(const QString &tabela, const QString &campo)
{
    // The counter is raised and read back in one statement; upper() is applied only to the
    // parameters, so a row matches only if its stored names are in upper case.
    Comando c = preparar(QStringLiteral("UPDATE MSysAutoNumero SET Ultimo = Ultimo + 1 "
                                        "WHERE Tabela = upper(?) AND Campo = upper(?) RETURNING Ultimo"),
                         Verbo::Update);
    ligarTodos(c.stmt(), {tabela.toUtf8(), campo.toUtf8()});
    qint64 n = 0;
    // If no row matches, n stays 0 and no counter changes.
    if (c.passo())
        n = sqlite3_column_int64(c.stmt(), 0);
    // The statement is stepped to its end so it is fully finished before it is reused.
    c.executarTudo();
    return n;
}

}  // namespace jet
