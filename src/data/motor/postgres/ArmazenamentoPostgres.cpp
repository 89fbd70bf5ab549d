/*
 * Implements the PostgreSQL storage used by the engine. Native SQL with ? markers is rewritten to
 * $n and run on the main connection, prepared for SELECT/INSERT/UPDATE/DELETE. Results come back
 * as Leitura readers, either held whole in memory or pulled from a server cursor in growing
 * blocks. Forward-only reads outside a transaction go through a second connection, whose
 * transaction stays open while cursoresDeLeitura_ counts a live cursor. Table structure, stored
 * names, index columns, column declarations and saved query names are cached in hashes keyed by
 * upper-cased names; esquecerEstrutura drops them all, with prepared statements and translations,
 * after SELECT INTO, query-field writes and rollback.
 */
#include "data/motor/postgres/ArmazenamentoPostgres.h"

#include "data/motor/postgres/EsquemaJetPostgres.h"
#include "data/motor/postgres/EstruturaPostgres.h"
#include "data/motor/sql/TradutorInterno.h"

#include <algorithm>
#include <functional>

namespace jet {

using tradutor::aspasDuplas;

namespace {

// OIDs dos tipos do servidor que o motor lê.
enum : unsigned { kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701, kNumeric = 1700,
                  kBytea = 17 };

// Keeps order, so the k-th cell binds to $k. qint64, double and QByteArray cells keep their value;
// any other alternative becomes an invalid QVariant.
QVariantList variantes(const std::vector<Celula> &valores)
{
    QVariantList r;
    r.reserve(static_cast<qsizetype>(valores.size()));
    for (const Celula &c : valores) {
        if (std::holds_alternative<qint64>(c))
            r << std::get<qint64>(c);
        else if (std::holds_alternative<double>(c))
            r << std::get<double>(c);
        else if (std::holds_alternative<QByteArray>(c))
            r << std::get<QByteArray>(c);
        else
            r << QVariant();
    }
    return r;
}

// int4 and int8 both report dbLong, and numeric always reports dbCurrency whatever its scale. Any
// OID not listed, such as text or dates, reports dbText.
int tipoDaoDoOid(unsigned oid)
{
    switch (oid) {
    case kBool: return dbBoolean;
    case kInt2: return dbInteger;
    case kInt4:
    case kInt8: return dbLong;
    case kFloat4: return dbSingle;
    case kFloat8: return dbDouble;
    case kNumeric: return dbCurrency;
    case kBytea: return dbLongBinary;
    default: return dbText;
    }
}

// Reads the server's text form of a cell. Text and numeric values point into the result's own
// buffer, so the ValorBruto is only good while that ResultadoPg or block lives. A null cell
// returns the default ValorBruto untouched.
ValorBruto bruto(const ResultadoPg &r, int linha, int coluna)
{
    ValorBruto v;
    if (r.nulo(linha, coluna))
        return v;
    const char *p = r.dado(linha, coluna);
    switch (r.tipo(coluna)) {
    case kBool:
        v.tipo = ValorBruto::Inteiro;
        // The server writes booleans as 't' or 'f'. True becomes -1 and anything else 0.
        v.i = *p == 't' ? -1 : 0;
        break;
    case kInt2:
    case kInt4:
    case kInt8:
        v.tipo = ValorBruto::Inteiro;
        v.i = std::strtoll(p, nullptr, 10);
        break;
    case kFloat4:
    case kFloat8:
        v.tipo = ValorBruto::Real;
        v.d = std::strtod(p, nullptr);
        break;
    case kNumeric:
        // Numeric stays as the server's decimal text, never parsed to double, so no digits are
        // lost.
        v.tipo = ValorBruto::Exato;
        v.p = p;
        v.n = r.tamanho(linha, coluna);
        break;
    default:
        v.tipo = ValorBruto::Texto;
        v.p = p;
        v.n = r.tamanho(linha, coluna);
    }
    return v;
}

// Only the name and the DAO type are filled. Every other ColunaRs field keeps its default.
ColunaRs descreverColuna(const ResultadoPg &r, int i)
{
    ColunaRs c;
    c.nome = r.nome(i);
    c.tipo = tipoDaoDoOid(r.tipo(i));
    return c;
}

// As linhas já vieram do servidor; o resultado as guarda até o fim da leitura.
class LeituraPostgres : public Leitura {
public:
    // Takes the whole result. linha_ starts at -1, so the first proxima() lands on row 0.
    explicit LeituraPostgres(ResultadoPg r) : r_(std::move(r)) {}
    // With 3 rows, calls return true on rows 0, 1 and 2, then false once linha_ reaches 3.
    bool proxima() override { return ++linha_ < r_.linhas(); }
    int colunas() const override { return r_.colunas(); }
    ValorBruto valor(int i) const override { return bruto(r_, linha_, i); }
    ColunaRs descrever(int i) const override { return descreverColuna(r_, i); }
    QString tabelaDaColuna(int) const override { return {}; }

private:
    ResultadoPg r_;
    int linha_ = -1;
};

// Um resultado grande vem do servidor em blocos, por um cursor: a memória
// fica num bloco. O primeiro é pequeno (a primeira tela vem logo) e cada
// seguinte dobra, até um teto: menos idas ao servidor numa lista inteira.
class LeituraEmBlocos : public Leitura {
public:
    // Fetches the first block at once, so colunas() and descrever() work before the first
    // proxima(). The cursor must already be declared on con.
    LeituraEmBlocos(ConexaoPostgres &con, QString cursor, std::function<void()> aoFechar)
        : con_(con), cursor_(std::move(cursor)), aoFechar_(std::move(aoFechar))
    {
        buscar();
    }
    // Closing here covers a reader dropped before its end, so CLOSE and aoFechar run once
    // whichever way the read ends.
    ~LeituraEmBlocos() override { fechar(); }
    LeituraEmBlocos(const LeituraEmBlocos &) = delete;
    LeituraEmBlocos &operator=(const LeituraEmBlocos &) = delete;

    // Moves through the current block first. A block shorter than asked means the cursor is
    // drained, so it closes. Otherwise it asks for twice as many rows. Example with 2500 rows:
    // 1000 rows come first, then a request for 2000 returns 1500, and at row 1500 the short block
    // ends the read. If the last block was exactly full, the next FETCH brings 0 rows and false
    // comes back, and the cursor is closed later.
    bool proxima() override
    {
        if (++linha_ < bloco_.linhas())
            return true;
        if (bloco_.linhas() < pedidas_) {
            fechar();
            return false;
        }
        // Requests grow 1000, 2000, 4000, 8000, 16000, then stay at 32000.
        pedidas_ = std::min(pedidas_ * 2, kMaiorBloco);
        buscar();
        // The first row of the new block is the current row, not the one before it.
        linha_ = 0;
        return bloco_.linhas() > 0;
    }
    int colunas() const override { return bloco_.colunas(); }
    ValorBruto valor(int i) const override { return bruto(bloco_, linha_, i); }
    ColunaRs descrever(int i) const override { return descreverColuna(bloco_, i); }
    QString tabelaDaColuna(int) const override { return {}; }

private:
    // Upper bound on rows per FETCH, and so on the rows one block keeps in memory.
    static constexpr int kMaiorBloco = 32000;
    void buscar()
    {
        // The cursor name is part of the text, not a parameter. It comes from lerParaFrente's
        // counter.
        bloco_ = con_.executar(QStringLiteral("FETCH %1 FROM %2").arg(pedidas_).arg(cursor_), {}, Verbo::Select);
    }
    // aberto_ makes this idempotent. aoFechar runs even when CLOSE failed, so the read
    // connection's cursor count still drops.
    void fechar()
    {
        if (!aberto_)
            return;
        aberto_ = false;
        try {
            con_.executar(QStringLiteral("CLOSE ") + cursor_);
        } catch (const ErroJet &) {
            // Uma transação desfeita já levou o cursor: nada a fechar.
        }
        if (aoFechar_)
            aoFechar_();
    }
    ConexaoPostgres &con_;
    const QString cursor_;
    const std::function<void()> aoFechar_;
    ResultadoPg bloco_;
    // Also the end test: a block with fewer rows than this means nothing is left.
    int pedidas_ = 1000;  // linhas pedidas no bloco atual
    int linha_ = -1;
    bool aberto_ = true;
};

}  // namespace

// Quoted text, in single or double quotes, is copied as is, including any ? inside. "?3" keeps its
// number as $3, and bare ? marks are numbered 1, 2, … in order of appearance. Example: "a = ? AND
// b = '?' AND c = ?" becomes "a = $1 AND b = '?' AND c = $2".
QString marcadoresDoServidor(const QString &sql)
{
    QString r;
    r.reserve(sql.size() + 8);
    int proximo = 1;
    QChar aspas;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspas = c;
        } else if (c == QLatin1Char('?')) {
            int j = i + 1;
            while (j < sql.size() && sql[j].isDigit())
                ++j;
            r += QLatin1Char('$') + (j > i + 1 ? sql.mid(i + 1, j - i - 1) : QString::number(proximo++));
            // The loop's ++i then resumes on the first character after the digits.
            i = j - 1;
            continue;
        }
        r += c;
    }
    return r;
}

// garantirEsquemaJet runs on the main connection while the object is built. Its result is kept in
// aviso_.
ArmazenamentoPostgres::ArmazenamentoPostgres(const EnderecoServidor &endereco, int tempoOcupadoMs, QString nome)
    : con_(endereco, tempoOcupadoMs), catalogo_(con_), nome_(std::move(nome)), tempoOcupadoMs_(tempoOcupadoMs),
      aviso_(garantirEsquemaJet(con_))
{
}

// A estrutura lida uma vez por sessão; a DDL desta sessão a esquece.
std::optional<std::vector<ColunaRs>> ArmazenamentoPostgres::tabela(const QString &nome)
{
    // The upper-cased key makes lookups case-insensitive. A nullopt answer is cached too, so
    // asking again about a missing table does not reach the server.
    const QString chave = nome.toUpper();
    if (const auto it = tabelas_.constFind(chave); it != tabelas_.cend())
        return *it;
    auto colunas = catalogo_.tabela(nome);
    tabelas_.insert(chave, colunas);
    return colunas;
}

// The spelling stored on the server, or the given name unchanged when nomeTabela finds none.
QString ArmazenamentoPostgres::nomeGravado(const QString &tabela)
{
    const QString gravado = nomeTabela(tabela);
    return gravado.isEmpty() ? tabela : gravado;
}

// Only the four data verbs go through prepared statements. Every other verb is sent unprepared,
// with the same parameters.
ResultadoPg ArmazenamentoPostgres::rodar(const QString &sqlNativo, const std::vector<Celula> &valores, Verbo verbo)
{
    const QString sql = marcadoresDoServidor(sqlNativo);
    switch (verbo) {
    case Verbo::Select:
    case Verbo::Insert:
    case Verbo::Update:
    case Verbo::Delete: return con_.executarPreparada(sql, variantes(valores), verbo);
    default: return con_.executar(sql, variantes(valores), verbo);
    }
}

// The whole result is held in memory until the reader is destroyed.
std::unique_ptr<Leitura> ArmazenamentoPostgres::ler(const QString &sqlNativo, const std::vector<Celula> &valores)
{
    return std::make_unique<LeituraPostgres>(rodar(sqlNativo, valores, Verbo::Select));
}

std::unique_ptr<Leitura> ArmazenamentoPostgres::lerParaFrente(const QString &sqlNativo,
                                                              const std::vector<Celula> &valores)
{
    // The counter makes each cursor name unique within this storage object.
    const QString cursor = QStringLiteral("zelta_leitura_%1").arg(++cursores_);
    const QString sql = marcadoresDoServidor(sqlNativo);
    if (con_.nivelTransacao() > 0) {
        // Dentro de uma transação, o cursor vê o que ela gravou; WITH HOLD o
        // deixa continuar depois dela (o resto é copiado no fim).
        con_.executar(QStringLiteral("DECLARE %1 NO SCROLL CURSOR WITH HOLD FOR ").arg(cursor) + sql,
                      variantes(valores), Verbo::Select);
        // No close callback: the cursor lives on the main connection, inside its transaction.
        return std::make_unique<LeituraEmBlocos>(con_, cursor, nullptr);
    }
    // Fora de transação, tudo desta sessão já está confirmado: a outra conexão
    // vê o mesmo (cada DECLARE em READ COMMITTED vê o que foi confirmado até
    // ali) e o cursor anda sem o servidor copiar o resultado inteiro antes.
    ConexaoPostgres &leitura = conexaoDeLeitura();
    // Only the first open cursor starts the read transaction, and later cursors share it. A cursor
    // without WITH HOLD exists only inside a transaction.
    if (cursoresDeLeitura_ == 0)
        leitura.iniciarTransacao();
    try {
        leitura.executar(QStringLiteral("DECLARE %1 NO SCROLL CURSOR FOR ").arg(cursor) + sql, variantes(valores),
                         Verbo::Select);
    } catch (const ErroJet &) {
        // Undoes the transaction just opened for this cursor, so the count and the transaction
        // state stay matched.
        if (cursoresDeLeitura_ == 0)
            leitura.reverterTransacao();
        throw;
    }
    // Counted only after DECLARE succeeded.
    ++cursoresDeLeitura_;
    // Runs from LeituraEmBlocos::fechar, and the last cursor to close commits the read
    // transaction. It captures this, so the storage object must still exist when the reader
    // closes.
    return std::make_unique<LeituraEmBlocos>(leitura, cursor, [this] {
        if (--cursoresDeLeitura_ > 0)
            return;
        try {
            leitura_->confirmarTransacao();
        } catch (const ErroJet &) {
            // A conexão de leitura caiu: a próxima leitura abre outra.
            leitura_.reset();
        }
    });
}

// Created on first use, on the same address and with the same busy timeout. It is created again
// after a failed commit cleared it.
ConexaoPostgres &ArmazenamentoPostgres::conexaoDeLeitura()
{
    if (!leitura_)
        leitura_ = std::make_unique<ConexaoPostgres>(con_.endereco(), tempoOcupadoMs_);
    return *leitura_;
}

qint64 ArmazenamentoPostgres::executar(const QString &sqlNativo, const std::vector<Celula> &valores, Verbo verbo)
{
    return rodar(sqlNativo, valores, verbo).afetadas();
}

// Returns the number of rows affected. Structure verbs go to executarEstrutura.
qint64 ArmazenamentoPostgres::executarTraducao(const Traducao &t, const std::vector<Celula> &valores)
{
    if (ehEstrutura(t.verbo))
        return executarEstrutura(t);
    if (t.verbo == Verbo::SelectInto) {
        // A tabela nova, com a identidade das linhas, e as linhas: tudo ou nada.
        con_.iniciarTransacao();
        try {
            // Creates the table, adds the row-identity column, then copies the rows. Any failure
            // rolls back all three steps.
            executar(t.sql, {}, Verbo::CreateTable);
            executar(QStringLiteral("ALTER TABLE %1 ADD %2").arg(aspasDuplas(t.tabela), colunaDaLinhaPostgres()),
                     {}, Verbo::AlterTable);
            const qint64 afetadas = executar(t.insercao, valores, Verbo::Insert);
            con_.confirmarTransacao();
            // The new table changes what the caches know, so they are cleared after the commit.
            esquecerEstrutura();
            return afetadas;
        } catch (...) {
            con_.reverterTransacao();
            throw;
        }
    }
    // Only an INSERT into a table with an auto-number column takes the RETURNING path. Other
    // verbs, unknown tables, or tables without a counter run plainly.
    const auto colunas = t.verbo == Verbo::Insert ? tabela(t.tabela) : std::nullopt;
    const auto contador = colunas ? std::find_if(colunas->cbegin(), colunas->cend(), [](const ColunaRs &c) { return c.autoNumero; })
                                  : std::vector<ColunaRs>::const_iterator{};
    if (!colunas || contador == colunas->cend())
        return executar(t.sql, valores, t.verbo);
    // @@IDENTITY: o contador da última linha que esta instrução incluiu.
    const ResultadoPg r = rodar(t.sql + QLatin1String(" RETURNING ") + aspasDuplas(contador->nome), valores, t.verbo);
    if (r.linhas() > 0) {
        identidade_ = r.texto(r.linhas() - 1, 0).toLongLong();
        con_.executarPreparada(QStringLiteral("SELECT set_config('zelta.identidade', $1, false)"),
                               {QString::number(identidade_)}, Verbo::Select);
    }
    return r.linhas();
}

// Columns bind as $1…$n in the order given, so valores must follow the same order. With columns A
// and B, the text is INSERT INTO "T" ("A", "B") VALUES ($1, $2) RETURNING zelta_linha. With no
// columns it uses DEFAULT VALUES. The result is the new row's zelta_linha, the identity
// travarLinha takes.
qint64 ArmazenamentoPostgres::incluir(const QString &tabela, const QStringList &colunas, const std::vector<Celula> &valores)
{
    QStringList nomes, marcas;
    for (int i = 0; i < colunas.size(); ++i) {
        nomes << aspasDuplas(colunas[i]);
        marcas << QStringLiteral("$%1").arg(i + 1);
    }
    const QString alvo = aspasDuplas(nomeGravado(tabela));
    const QString sql = nomes.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING zelta_linha").arg(alvo)
                                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING zelta_linha")
                                              .arg(alvo, nomes.join(QLatin1String(", ")), marcas.join(QLatin1String(", ")));
    return con_.executarPreparada(sql, variantes(valores), Verbo::Insert).texto(0, 0).toLongLong();
}

// nextval consumes the number even if no row ever uses it.
qint64 ArmazenamentoPostgres::proximoAutoNumero(const QString &tabela, const QString &campo)
{
    const ResultadoPg r = con_.executarPreparada(QStringLiteral("SELECT nextval(pg_get_serial_sequence($1, $2))"),
                                                 {aspasDuplas(nomeGravado(tabela)), campo}, Verbo::Update);
    return r.texto(0, 0).toLongLong();
}

// FOR UPDATE keeps the row locked until the connection's transaction ends. nullopt means the row
// no longer exists.
std::optional<std::vector<Celula>> ArmazenamentoPostgres::travarLinha(const QString &tabela,
                                                                      const std::vector<ColunaRs> &colunas, qint64 linha)
{
    QStringList nomes;
    for (const ColunaRs &c : colunas)
        nomes << aspasDuplas(c.nome);
    // Espera pela estação que tem a linha até o tempo de ocupado (3260).
    const ResultadoPg r = con_.executarPreparada(QStringLiteral("SELECT %1 FROM %2 WHERE zelta_linha = $1 FOR UPDATE")
                                                     .arg(nomes.join(QLatin1String(", ")), aspasDuplas(nomeGravado(tabela))),
                                                 {linha}, Verbo::Update);
    if (r.linhas() == 0)
        return std::nullopt;
    std::vector<Celula> valores;
    for (int i = 0; i < r.colunas(); ++i) {
        const ValorBruto v = bruto(r, 0, i);
        switch (v.tipo) {
        case ValorBruto::Nulo: valores.emplace_back(std::monostate{}); break;
        case ValorBruto::Inteiro: valores.emplace_back(v.i); break;
        case ValorBruto::Real: valores.emplace_back(v.d); break;
        case ValorBruto::Texto:
        // Text and numeric are copied into a QByteArray here, because v points into r, which is
        // destroyed on return.
        case ValorBruto::Exato: valores.emplace_back(QByteArray(v.p, v.n)); break;
        }
    }
    return valores;
}

// Only base tables of the public schema, sorted by name.
QStringList ArmazenamentoPostgres::tabelasDoUsuario()
{
    QStringList nomes;
    const ResultadoPg r = con_.executar(QStringLiteral(
        "SELECT table_name FROM information_schema.tables WHERE table_schema = 'public' AND table_type = 'BASE TABLE' "
        "ORDER BY table_name"));
    for (int i = 0; i < r.linhas(); ++i)
        nomes << r.texto(i, 0);
    return nomes;
}

// Internal names give an empty string. Misses are cached as empty strings, and the server match
// ignores case.
QString ArmazenamentoPostgres::nomeTabela(const QString &nome)
{
    if (ehNomeInterno(nome))
        return {};
    const QString chave = nome.toUpper();
    if (const auto it = nomes_.constFind(chave); it != nomes_.cend())
        return *it;
    const ResultadoPg r = con_.executar(
        QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = 'public' "
                       "AND lower(table_name) = lower($1)"),
        {nome});
    const QString gravado = r.linhas() > 0 ? r.texto(0, 0) : QString();
    nomes_.insert(chave, gravado);
    return gravado;
}

// Auto-number columns are declared COUNTER, and text columns get their size in parentheses, so a
// text column of size 50 ends in "(50)". An empty list is not cached, so a table created later is
// still found.
QList<QPair<QString, QString>> ArmazenamentoPostgres::colunasTabela(const QString &tabela)
{
    const QString chave = tabela.toUpper();
    if (const auto it = colunas_.constFind(chave); it != colunas_.cend())
        return *it;
    QList<QPair<QString, QString>> lista;
    for (const ColunaRs &c : this->tabela(tabela).value_or(std::vector<ColunaRs>{})) {
        QString declarado = c.autoNumero ? QStringLiteral("COUNTER") : nomeTipoJet(c.tipo);
        if (c.tipo == dbText)
            declarado += QStringLiteral("(%1)").arg(c.tamanho);
        lista.append({c.nome, declarado});
    }
    if (!lista.isEmpty())
        colunas_.insert(chave, lista);
    return lista;
}

QStringList ArmazenamentoPostgres::colunasIndice(const QString &tabela, const QString &indice)
{
    // Cada Seek pergunta: na partida, centenas de vezes pelo mesmo índice.
    const QString chave = tabela.toUpper() + QChar(0x1f) + indice.toUpper();
    if (const auto it = colunasIndice_.constFind(chave); it != colunasIndice_.cend())
        return *it;
    const ResultadoPg r = con_.executar(
        QStringLiteral("SELECT a.attname FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid "
                       "JOIN pg_namespace n ON n.oid = i.relnamespace AND n.nspname = 'public' "
                       "CROSS JOIN LATERAL unnest(x.indkey) WITH ORDINALITY AS k(coluna, posicao) "
                       "JOIN pg_attribute a ON a.attrelid = x.indrelid AND a.attnum = k.coluna "
                       "WHERE lower(i.relname) = lower($1) ORDER BY k.posicao"),
        {nomeIndiceSqlite(nomeGravado(tabela), indice)});
    QStringList colunas;
    for (int i = 0; i < r.linhas(); ++i)
        colunas << r.texto(i, 0);
    // A missing index raises IndiceInexistente and is not cached.
    if (colunas.isEmpty())
        throw ErroJet(erro::IndiceInexistente, descricaoPadrao(erro::IndiceInexistente, indice));
    colunasIndice_.insert(chave, colunas);
    return colunas;
}

// Keeps only indexes whose physical name starts with the table's prefix. The rest of the name
// becomes Name. The two flags are the server's 't' for unique and for a trigger of the same name.
std::vector<Index> ArmazenamentoPostgres::indices(const QString &tabela)
{
    const QString gravado = nomeGravado(tabela);
    const QString prefixo = nomeIndiceSqlite(gravado, QString());
    const ResultadoPg r = con_.executar(
        // A chave primária é o índice com o gatilho de mesmo nome, que recusa Nulo.
        QStringLiteral("SELECT i.relname, x.indisunique, EXISTS (SELECT 1 FROM pg_trigger g WHERE g.tgrelid = t.oid "
                       "AND g.tgname = i.relname) FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid "
                       "JOIN pg_class t ON t.oid = x.indrelid JOIN pg_namespace n ON n.oid = t.relnamespace "
                       "WHERE n.nspname = 'public' AND t.relname = $1 ORDER BY i.relname"),
        {gravado});
    std::vector<Index> lista;
    for (int i = 0; i < r.linhas(); ++i) {
        const QString nome = r.texto(i, 0);
        if (nome.startsWith(prefixo, Qt::CaseInsensitive))
            lista.push_back({nome.mid(prefixo.size()), {}, r.texto(i, 1) == QLatin1String("t"), r.texto(i, 2) == QLatin1String("t")});
    }
    // Each index then costs one cached colunasIndice lookup for its fields.
    for (Index &i : lista)
        i.Fields = colunasIndice(gravado, i.Name);
    return lista;
}

// An empty soEste lists every link by name. Otherwise only an exact name match is returned.
std::vector<TableDef> ArmazenamentoPostgres::vinculos(const QString &soEste)
{
    const ResultadoPg r =
        soEste.isEmpty()
            ? con_.executar(QStringLiteral("SELECT nome, conexao, origem FROM jet.msys_vinculos ORDER BY nome"))
            : con_.executar(QStringLiteral("SELECT nome, conexao, origem FROM jet.msys_vinculos WHERE nome = $1"), {soEste});
    std::vector<TableDef> lista;
    for (int i = 0; i < r.linhas(); ++i)
        lista.push_back({r.texto(i, 0), r.texto(i, 1), r.texto(i, 2), {}});
    return lista;
}

void ArmazenamentoPostgres::criarVinculo(const QString &nome, const QString &conexao, const QString &origem)
{
    con_.executar(QStringLiteral("INSERT INTO jet.msys_vinculos (nome, conexao, origem) VALUES ($1, $2, $3)"),
                  {nome, conexao, origem}, Verbo::Insert);
}

// An empty name lists every saved query. A named lookup caches its answer per upper-cased name,
// misses included as empty strings, and returns the stored spelling.
QStringList ArmazenamentoPostgres::consultasGravadas(const QString &soEsta)
{
    if (soEsta.isEmpty()) {
        const ResultadoPg r = con_.executar(QStringLiteral("SELECT nome FROM jet.msys_consultas ORDER BY nome"));
        QStringList nomes;
        for (int i = 0; i < r.linhas(); ++i)
            nomes << r.texto(i, 0);
        return nomes;
    }
    // Cada OpenRecordset por nome pergunta se ele é uma consulta gravada.
    const QString chave = soEsta.toUpper();
    auto it = consultas_.constFind(chave);
    if (it == consultas_.cend()) {
        const ResultadoPg r =
            con_.executar(QStringLiteral("SELECT nome FROM jet.msys_consultas WHERE nome = $1"), {soEsta});
        it = consultas_.insert(chave, r.linhas() > 0 ? r.texto(0, 0) : QString());
    }
    return it->isEmpty() ? QStringList() : QStringList{*it};
}

void ArmazenamentoPostgres::criarConsulta(const QString &nome, const QString &sql)
{
    con_.executar(QStringLiteral("INSERT INTO jet.msys_consultas (nome, sql) VALUES ($1, $2)"), {nome, sql},
                  Verbo::Insert);
    // Drops any cached miss for this name, so the new query is found next time.
    consultas_.remove(nome.toUpper());
}

QVariant ArmazenamentoPostgres::campoConsulta(const QString &nome, const char *campo)
{
    // Sem aspas, o servidor lê o nome em minúsculas, como a coluna foi criada.
    const QString coluna = colunaDeConsulta(campo);
    const ResultadoPg r =
        con_.executar(QStringLiteral("SELECT %1 FROM jet.msys_consultas WHERE nome = $1").arg(coluna), {nome});
    // A missing query gives an invalid QVariant, while a null field gives an empty QString, so
    // callers can tell them apart.
    if (r.linhas() == 0)
        return {};
    if (r.nulo(0, 0))
        return QString();
    // Only these two fields come back as integers. All others are text.
    if (coluna == QLatin1String("TempoLimite") || coluna == QLatin1String("RetornaRegistros"))
        return r.texto(0, 0).toLongLong();
    return r.texto(0, 0);
}

void ArmazenamentoPostgres::gravarCampoConsulta(const QString &nome, const char *campo, const QVariant &valor)
{
    con_.executar(QStringLiteral("UPDATE jet.msys_consultas SET %1 = $1 WHERE nome = $2").arg(colunaDeConsulta(campo)),
                  {valor, nome}, Verbo::Update);
    // Also clears prepared statements and translations, not just the saved-query cache.
    esquecerEstrutura();
}

// Clears every per-session cache, so the next lookups and statements are read and prepared again
// from the server.
void ArmazenamentoPostgres::esquecerEstrutura()
{
    colunas_.clear();
    tabelas_.clear();
    nomes_.clear();
    colunasIndice_.clear();
    consultas_.clear();
    con_.esquecerPreparadas();
    esquecerTraducoes();
}

void ArmazenamentoPostgres::reverterTransacao()
{
    con_.reverterTransacao();
    // Structure created in the undone transaction is gone from the server, so the caches are
    // cleared too.
    esquecerEstrutura();
}

}  // namespace jet
