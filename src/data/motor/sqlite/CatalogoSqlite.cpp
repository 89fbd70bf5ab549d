// Estrutura do arquivo do SQLite como o Jet a mostra: tabelas e colunas com
// os tipos do Jet, índices nomeados por tabela, vínculos e consultas gravadas.
#include "data/motor/sqlite/Conexao.h"

#include <sqlite3.h>

#include "data/motor/sql/TradutorInterno.h"
#include "data/motor/sqlite/DdlSqlite.h"
#include "data/motor/sqlite/ValoresRs.h"

namespace jet {

namespace {

using valores::textoColuna;

// Binds the text as UTF-8 at the 1-based parameter index.
void ligarTexto(sqlite3_stmt *s, int i, const QString &v)
{
    valores::ligar(s, i, v.toUtf8());
}

}  // namespace

std::optional<std::vector<ColunaRs>> Conexao::tabela(const QString &nome)
{
    if (ehNomeInterno(nome))
        return std::nullopt;
    const auto lista = colunasTabela(nome);
    if (lista.isEmpty())
        return std::nullopt;
    std::vector<ColunaRs> colunas;
    colunas.reserve(static_cast<size_t>(lista.size()));
    for (const auto &[coluna, declarado] : lista) {
        ColunaRs c;
        c.nome = coluna;
        c.tipo = tipoDaoDeclarado(declarado, &c.tamanho, &c.autoNumero);
        colunas.push_back(c);
    }
    return colunas;
}

// The Nome column is declared COLLATE NOCASE, so the lookup ignores case; a query with a non-empty
// Conexao is treated as missing.
std::optional<QString> Conexao::consulta(const QString &nome)
{
    if (!tabelaNativaExiste(QStringLiteral("MSysConsultas")))
        return std::nullopt;
    // Consultas de passagem vão ao servidor: não entram numa consulta local.
    Comando c = preparar(QStringLiteral("SELECT SQL FROM MSysConsultas WHERE Nome = ? AND IFNULL(Conexao, '') = ''"));
    ligarTexto(c.stmt(), 1, nome);
    if (!c.passo())
        return std::nullopt;
    return textoColuna(c.stmt(), 0);
}

// Keys of the table map are upper case, so the check ignores case.
bool Conexao::tabelaNativaExiste(const QString &nome)
{
    return tabelasNativas().contains(nome.toUpper());
}

// Maps each table name in upper case to its stored spelling. The schema version is read on every
// call, and a change clears every structure cache, including cached statements, before the map is
// rebuilt.
const QHash<QString, QString> &Conexao::tabelasNativas()
{
    // A versão do esquema muda com o DDL desta conexão e com o de outra
    // estação: o que foi guardado do catálogo deixa de valer.
    Comando versao = preparar(QStringLiteral("PRAGMA schema_version"));
    const int agora = versao.passo() ? sqlite3_column_int(versao.stmt(), 0) : -1;
    if (agora != versaoEsquema_) {
        esquecerEstrutura();
        versaoEsquema_ = agora;
    }
    // Rebuilt only when empty, which is after the first call or after any schema change clears it.
    if (tabelas_.isEmpty()) {
        Comando c = preparar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        while (c.passo()) {
            const QString nome = textoColuna(c.stmt(), 0);
            tabelas_.insert(nome.toUpper(), nome);
        }
    }
    return tabelas_;
}

// The early return looks only at MSysConsultas; otherwise every statement uses IF NOT EXISTS, so
// tables already there are kept. The DDL changes the schema version, so the next call to
// tabelasNativas rereads the tables.
void Conexao::garantirCatalogo()
{
    if (tabelaNativaExiste(QStringLiteral("MSysConsultas")))
        return;
    for (const char *ddl : {
             "CREATE TABLE IF NOT EXISTS MSysSenha (Sal BLOB, Hash BLOB, Iteracoes INTEGER)",
             "CREATE TABLE IF NOT EXISTS MSysAutoNumero (Tabela TEXT NOT NULL, Campo TEXT NOT NULL, "
             "Ultimo INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (Tabela, Campo))",
             "CREATE TABLE IF NOT EXISTS MSysVinculos (Nome TEXT PRIMARY KEY COLLATE NOCASE, Conexao TEXT, Origem TEXT)",
             "CREATE TABLE IF NOT EXISTS MSysConsultas (Nome TEXT PRIMARY KEY COLLATE NOCASE, SQL TEXT, "
             "Conexao TEXT, TempoLimite INTEGER DEFAULT 60, RetornaRegistros INTEGER DEFAULT -1)",
         })
        executarNativo(QString::fromLatin1(ddl));
}

QStringList Conexao::colunasIndice(const QString &tabela, const QString &indice)
{
    const QString chave = nomeIndiceSqlite(tabela, indice).toUpper();
    auto it = indices_.constFind(chave);
    if (it != indices_.cend())
        return *it;
    QStringList colunas;
    Comando c = preparar(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
    ligarTexto(c.stmt(), 1, nomeIndiceSqlite(tabela, indice));
    while (c.passo())
        colunas << textoColuna(c.stmt(), 0);
    if (colunas.isEmpty())
        throw ErroJet(erro::IndiceInexistente, descricaoPadrao(erro::IndiceInexistente, indice));
    indices_.insert(chave, colunas);
    return colunas;
}

// Pairs of column name and declared type, in declaration order. An empty result is not cached, so
// a table created later is still found on the next call.
QList<QPair<QString, QString>> Conexao::colunasTabela(const QString &tabela)
{
    const QString chave = tabela.toUpper();
    auto it = colunas_.constFind(chave);
    if (it != colunas_.cend())
        return *it;
    QList<QPair<QString, QString>> lista;
    Comando c = preparar(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"));
    ligarTexto(c.stmt(), 1, tabela);
    while (c.passo())
        lista.append({textoColuna(c.stmt(), 0),
                      textoColuna(c.stmt(), 1)});
    if (!lista.isEmpty())
        colunas_.insert(chave, lista);
    return lista;
}

// Leaves out the SQLite tables and the catalog tables whose names start with MSys, sorted by name.
QStringList Conexao::tabelasDoUsuario()
{
    QStringList nomes;
    Comando c = preparar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' "
                                        "AND substr(name, 1, 4) <> 'MSys' ORDER BY name"));
    while (c.passo())
        nomes << textoColuna(c.stmt(), 0);
    return nomes;
}

// Returns an empty string for catalog names starting with MSys, in any case, and for tables that
// do not exist.
QString Conexao::nomeTabela(const QString &nome)
{
    if (nome.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive))
        return {};
    return tabelasNativas().value(nome.toUpper());
}

// Only SQLite indexes whose name starts with the table prefix are listed, so indexes made by
// SQLite itself are skipped, and the prefix is removed to give the name as the catalog shows it.
// Columns come from colunasIndice and the primary flag from the trigger check below.
std::vector<Index> Conexao::indices(const QString &tabela)
{
    std::vector<Index> lista;
    // Os índices do Jet têm no SQLite o nome "tabela__indice" (nomeIndiceSqlite).
    const QString prefixo = nomeIndiceSqlite(tabela, QString());
    {
        Comando c = preparar(QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?) ORDER BY name"));
        ligarTexto(c.stmt(), 1, tabela);
        while (c.passo()) {
            const QString nome = textoColuna(c.stmt(), 0);
            if (nome.startsWith(prefixo, Qt::CaseInsensitive))
                lista.push_back({nome.mid(prefixo.size()), {}, sqlite3_column_int(c.stmt(), 1) != 0, false});
        }
    }
    for (Index &i : lista) {
        i.Fields = colunasIndice(tabela, i.Name);
        // A chave primária é o índice com o gatilho que recusa Nulo.
        Comando g = preparar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND lower(name) = lower(?)"));
        ligarTexto(g.stmt(), 1, gatilhoChaveSqlite(tabela, i.Name, false));
        i.Primary = g.passo();
    }
    return lista;
}

// With an empty name every link is listed by name; otherwise only the one whose name matches,
// ignoring case through the column's NOCASE collation. The fourth field is left empty.
std::vector<TableDef> Conexao::vinculos(const QString &soEste)
{
    std::vector<TableDef> lista;
    if (!tabelaNativaExiste(QStringLiteral("MSysVinculos")))
        return lista;
    Comando c = preparar(soEste.isEmpty()
                             ? QStringLiteral("SELECT Nome, Conexao, Origem FROM MSysVinculos ORDER BY Nome")
                             : QStringLiteral("SELECT Nome, Conexao, Origem FROM MSysVinculos WHERE Nome = ?"));
    if (!soEste.isEmpty())
        ligarTexto(c.stmt(), 1, soEste);
    while (c.passo())
        lista.push_back({textoColuna(c.stmt(), 0), textoColuna(c.stmt(), 1), textoColuna(c.stmt(), 2), {}});
    return lista;
}

// The catalog tables are created first when missing; Nome is a NOCASE primary key, so a second
// link with the same name in any case is refused by SQLite.
void Conexao::criarVinculo(const QString &nome, const QString &conexao, const QString &origem)
{
    garantirCatalogo();
    executar(QStringLiteral("INSERT INTO MSysVinculos (Nome, Conexao, Origem) VALUES (?, ?, ?)"),
             {nome.toUtf8(), conexao.toUtf8(), origem.toUtf8()}, Verbo::Insert);
}

// An empty name lists every stored query sorted by name; a given name returns at most that one,
// matched without regard to case.
QStringList Conexao::consultasGravadas(const QString &soEsta)
{
    QStringList nomes;
    if (!tabelaNativaExiste(QStringLiteral("MSysConsultas")))
        return nomes;
    Comando c = preparar(soEsta.isEmpty() ? QStringLiteral("SELECT Nome FROM MSysConsultas ORDER BY Nome")
                                          : QStringLiteral("SELECT Nome FROM MSysConsultas WHERE Nome = ?"));
    if (!soEsta.isEmpty())
        ligarTexto(c.stmt(), 1, soEsta);
    while (c.passo())
        nomes << textoColuna(c.stmt(), 0);
    return nomes;
}

// Only Nome and SQL are written: TempoLimite, RetornaRegistros and Conexao get their column
// defaults, so the new query counts as local in consulta().
void Conexao::criarConsulta(const QString &nome, const QString &sql)
{
    garantirCatalogo();
    executar(QStringLiteral("INSERT INTO MSysConsultas (Nome, SQL) VALUES (?, ?)"), {nome.toUtf8(), sql.toUtf8()},
             Verbo::Insert);
}

// Returns an empty QVariant when no query has the name, an empty string for a NULL field, a qint64
// for an integer and text for anything else, so a missing query and an empty field stay apart.
QVariant Conexao::campoConsulta(const QString &nome, const char *campo)
{
    Comando c = preparar(QStringLiteral("SELECT %1 FROM MSysConsultas WHERE Nome = ?").arg(colunaDeConsulta(campo)));
    ligarTexto(c.stmt(), 1, nome);
    if (!c.passo())
        return {};
    switch (sqlite3_column_type(c.stmt(), 0)) {
    case SQLITE_INTEGER: return static_cast<qint64>(sqlite3_column_int64(c.stmt(), 0));
    case SQLITE_NULL: return QString();
    default: return textoColuna(c.stmt(), 0);
    }
}

// Int and LongLong values are stored as integers, every other value as UTF-8 text. The structure
// caches are dropped afterwards, so later reads see the changed query.
void Conexao::gravarCampoConsulta(const QString &nome, const char *campo, const QVariant &valor)
{
    const Celula v = valor.typeId() == QMetaType::Int || valor.typeId() == QMetaType::LongLong
                         ? Celula(valor.toLongLong())
                         : Celula(valor.toString().toUtf8());
    executar(QStringLiteral("UPDATE MSysConsultas SET %1 = ? WHERE Nome = ?").arg(colunaDeConsulta(campo)),
             {v, nome.toUtf8()}, Verbo::Update);
    esquecerEstrutura();
}

}  // namespace jet
