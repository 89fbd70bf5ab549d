/*
 * Wraps one SQLite handle on a database file and the prepared statements lent from it. Opening
 * checks that the path is a writable, non-empty database, sets up the handle, brings the journal
 * to WAL, takes a shared or exclusive lock on a .ldb file beside it, and checks that the file is
 * still the one opened. Comando borrows a statement from the connection's cache through preparar
 * and gives it back in its destructor through devolver. Transactions nest through a level counter
 * and savepoints. Every SQLite error goes through falhar, which always throws an ErroJet, and
 * esquecerEstrutura drops the catalog caches and cached statements whenever the schema may have
 * changed.
 */
#include "data/motor/sqlite/Conexao.h"

#define SQLITE_ENABLE_COLUMN_METADATA
#include <sqlite3.h>

#include "data/motor/sqlite/FuncoesNoSqlite.h"
#include "data/motor/sqlite/ValoresRs.h"
#include "data/motor/sql/TradutorInterno.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jet {

namespace {

// Most statements the cache keeps; any beyond this are finalized when given back.
constexpr int kTamanhoCache = 64;

// PBKDF2-HMAC-SHA256, um bloco de 32 bytes. Pelo OpenSSL: cada estação que
// abre o banco paga as iterações, e o HMAC do Qt recria o estado a cada uma.
QByteArray pbkdf2(const QByteArray &senha, const QByteArray &sal, int iteracoes)
{
    // The key is always 32 bytes long; any failure of the OpenSSL call throws instead of returning
    // a partial key.
    QByteArray chave(32, Qt::Uninitialized);
    const auto *s = reinterpret_cast<const unsigned char *>(sal.constData());
    auto *c = reinterpret_cast<unsigned char *>(chave.data());
    if (PKCS5_PBKDF2_HMAC(senha.constData(), static_cast<int>(senha.size()), s, static_cast<int>(sal.size()), iteracoes,
                          EVP_sha256(), static_cast<int>(chave.size()), c)
        != 1)
        throw ErroJet(erro::MemoriaInsuficiente, descricaoPadrao(erro::MemoriaInsuficiente));
    return chave;
}

QByteArray utf8(const QString &s)
{
    return s.toUtf8();
}

}  // namespace

// ---------------------------------------------------------------- Comando

Comando::Comando(Conexao *con, sqlite3_stmt *stmt, QString sql, Verbo verbo)
    : con_(con), stmt_(stmt), sql_(std::move(sql)), verbo_(verbo)
{
}

// The source loses its statement, so only the new object gives it back to the connection.
Comando::Comando(Comando &&o) noexcept : con_(o.con_), stmt_(o.stmt_), sql_(std::move(o.sql_)), verbo_(o.verbo_)
{
    o.stmt_ = nullptr;
}

// The statement goes back to the connection's cache rather than being finalized here.
Comando::~Comando()
{
    if (stmt_)
        con_->devolver(sql_, stmt_);
}

// Returns true for each row and false at the end; on any other code the statement is reset and
// falhar, which always throws, turns the code into an ErroJet.
bool Comando::passo()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3_reset(stmt_);
    con_->falhar(rc, verbo_, sql_);
}

// Runs the statement to the end and throws the rows away; used for statements run only for their
// effect.
void Comando::executarTudo()
{
    while (passo()) {
    }
}

int Comando::colunas() const
{
    return sqlite3_column_count(stmt_);
}

QString Comando::texto(int coluna) const
{
    return valores::textoColuna(stmt_, coluna);
}

qint64 Comando::inteiro(int coluna) const
{
    return sqlite3_column_int64(stmt_, coluna);
}

// ---------------------------------------------------------------- Conexao

Conexao::Conexao(const QString &caminho, int tempoOcupadoMs, bool exclusivo)
    : caminho_(caminho), tempoOcupadoMs_(tempoOcupadoMs)
{
    // A missing path or a folder is refused before SQLite sees it.
    const QFileInfo info(caminho);
    if (!info.exists() || info.isDir())
        throw ErroJet(erro::ArquivoNaoEncontrado, descricaoPadrao(erro::ArquivoNaoEncontrado, caminho));
    // Um arquivo vazio seria um banco novo para o SQLite; para nós não é banco.
    if (info.size() == 0)
        throw ErroJet(erro::FormatoNaoReconhecido, descricaoPadrao(erro::FormatoNaoReconhecido, caminho));
    // Device and inode are recorded before opening, so conferirArquivo can tell whether the path
    // later points to another file; when stat fails they keep their initial values.
    struct stat antes {};
    if (::stat(utf8(caminho).constData(), &antes) == 0) {
        dispositivo_ = antes.st_dev;
        inode_ = antes.st_ino;
    }
    // No SQLITE_OPEN_CREATE, so a missing file is never made here; NOMUTEX drops SQLite's own
    // locking of the handle, so one connection must not be used by two threads at once.
    const int rc = sqlite3_open_v2(utf8(caminho).constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw ErroJet(erro::ArquivoNaoEncontrado, descricaoPadrao(erro::ArquivoNaoEncontrado, caminho));
    }
    // Aberto para leitura e escrita, como o Jet: um arquivo (ou pasta, onde
    // ficam o diário e a trava) que não pode ser gravado é 3051 já aqui, e
    // não na primeira gravação.
    if (sqlite3_db_readonly(db_, "main") == 1 || ::access(utf8(info.absolutePath()).constData(), W_OK) != 0) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw ErroJet(erro::SomenteLeitura, descricaoPadrao(erro::SomenteLeitura, caminho));
    }
    // Extended codes let falhar tell a unique or not-null failure from other constraint failures;
    // the low byte still gives the primary code.
    sqlite3_extended_result_codes(db_, 1);
    // Um nome entre aspas duplas que não existe não vira texto numa instrução
    // de estrutura (um índice sobre uma constante): é erro, como no Jet.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // SQLite retries a busy database for up to this many milliseconds before reporting
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db_, tempoOcupadoMs);
    registrarFuncoesJet(db_);
    // Registers jet_identidade as a SQL function returning this connection's identidade(); the
    // user data pointer is this object, so the function is only valid while the connection is
    // alive.
    sqlite3_create_function_v2(
        db_, "jet_identidade", 0, SQLITE_UTF8, this,
        [](sqlite3_context *ctx, int, sqlite3_value **) {
            sqlite3_result_int64(ctx, static_cast<Conexao *>(sqlite3_user_data(ctx))->identidade());
        },
        nullptr, nullptr, nullptr);
    // Any ErroJet during setup releases the lock, the cached statements and the handle before it
    // leaves the constructor, so no half-open connection remains.
    try {
        // Lê o esquema: um arquivo que não é banco falha aqui.
        executarNativo(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        // Um arquivo em outro modo (a cópia deixada ao levar a loja ao
        // servidor) volta ao WAL; a leitura do modo termina antes da troca.
        if (modoDoDiario(QStringLiteral("PRAGMA journal_mode")) != QLatin1String("wal"))
            modoDoDiario(QStringLiteral("PRAGMA journal_mode=WAL"));
        // FULL makes SQLite sync the disk at every commit.
        executarNativo(QStringLiteral("PRAGMA synchronous=FULL"));
        // Leitura direto do mapeamento do arquivo: menos cópias em consultas longas.
        executarNativo(QStringLiteral("PRAGMA mmap_size=268435456"));
        abrirTrava(exclusivo);
        // Trocado entre abrir e travar: seria gravar no arquivo de antes.
        conferirArquivo();
    } catch (const ErroJet &e) {
        fecharTrava();
        for (auto *s : std::as_const(cache_))
            sqlite3_finalize(s);
        cache_.clear();
        sqlite3_close(db_);
        db_ = nullptr;
        // These three numbers are thrown again with a message naming the database path; any other
        // error is passed on unchanged.
        if (e.Number() == erro::ErroDiscoRede || e.Number() == erro::BancoCorrompido
            || e.Number() == erro::FormatoNaoReconhecido)
            throw ErroJet(e.Number(), descricaoPadrao(e.Number(), caminho));
        throw;
    }
}

// O .ldb existe enquanto alguém tem o banco aberto; o último a sair o apaga.
// Cada estação o trava compartilhado; quem abre exclusivo o trava só para si.
// Quem sai trava exclusivo por um instante para saber se é o último: essa
// espera é curta; aberto exclusivo por outro além do tempo curto, é 3045.
void Conexao::abrirTrava(bool exclusivo)
{
    const QFileInfo info(caminho_);
    // The lock file sits next to the database with the same base name: "/dados/loja.v2.db" uses
    // "/dados/loja.v2.ldb".
    const QByteArray nome = utf8(info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".ldb"));
    QElapsedTimer espera;
    espera.start();
    for (;;) {
        trava_ = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        // When the lock file cannot be opened the connection goes on without one, with trava_ at
        // -1.
        if (trava_ < 0)
            return;
        if (::flock(trava_, (exclusivo ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) {
            // O último a sair pode ter apagado o .ldb entre o open e a trava:
            // a trava num arquivo apagado não seria vista por ninguém.
            struct stat peloDescritor {}, peloNome {};
            // The lock counts only when the open descriptor and the path still name the same file;
            // otherwise the loop closes it and tries again.
            if (::fstat(trava_, &peloDescritor) == 0 && ::stat(nome.constData(), &peloNome) == 0
                && peloDescritor.st_ino == peloNome.st_ino && peloDescritor.st_dev == peloNome.st_dev)
                return;
        } else if (espera.elapsed() > tempoOcupadoMs_) {
            ::close(trava_);
            // Reset before throwing, so the cleanup in the constructor does not close the
            // descriptor a second time.
            trava_ = -1;
            throw ErroJet(erro::ArquivoEmUso, descricaoPadrao(erro::ArquivoEmUso, caminho_));
        } else {
            ::usleep(10000);
        }
        ::close(trava_);
        // Reached after a lock on a file that was deleted in between, or after a short wait;
        // either way the loop reopens by name.
        trava_ = -1;
    }
}

// Upgrades the lock held on the .ldb to exclusive, retrying every 10 ms up to the busy time; with
// no lock file, or after that time, it throws ArquivoEmUso.
void Conexao::tornarExclusivo()
{
    QElapsedTimer espera;
    espera.start();
    while (trava_ < 0 || ::flock(trava_, LOCK_EX | LOCK_NB) != 0) {
        if (trava_ < 0 || espera.elapsed() > tempoOcupadoMs_)
            throw ErroJet(erro::ArquivoEmUso, descricaoPadrao(erro::ArquivoEmUso, caminho_));
        ::usleep(10000);
    }
}

// The checkpoint moves everything from the WAL into the main file and truncates it, then the
// journal goes to DELETE mode; SQLite refuses to leave WAL while another connection has the
// database open, and that refusal becomes ArquivoEmUso.
void Conexao::prepararTrocaDeNome()
{
    executarNativo(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    if (modoDoDiario(QStringLiteral("PRAGMA journal_mode=DELETE")) != QLatin1String("delete"))
        throw ErroJet(erro::ArquivoEmUso, descricaoPadrao(erro::ArquivoEmUso, caminho_));
}

QString Conexao::modoDoDiario(const QString &pragma)
{
    Comando c = preparar(pragma);
    const QString modo = c.passo() ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(c.stmt(), 0))) : QString();
    c.executarTudo();
    return modo.toLower();
}

// With no recorded inode there is nothing to compare, so the check passes; a file replaced under
// the same path has another device or inode and throws.
void Conexao::conferirArquivo() const
{
    if (inode_ == 0)
        return;
    struct stat agora {};
    if (::stat(utf8(caminho_).constData(), &agora) == 0 && agora.st_dev == dispositivo_ && agora.st_ino == inode_)
        return;
    throw ErroJet(erro::ErroDiscoRede,
                  QStringLiteral("O banco de dados '%1' foi trocado ou removido enquanto estava aberto (levado ao servidor ou "
                                 "restaurado de uma cópia). Feche o programa e abra-o de novo.")
                      .arg(caminho_));
}

void Conexao::fecharTrava()
{
    if (trava_ < 0)
        return;
    // The exclusive lock is granted only when no other process holds the .ldb, so only the last
    // one to leave deletes it; closing the descriptor then releases its own lock in either case.
    if (::flock(trava_, LOCK_EX | LOCK_NB) == 0) {
        const QFileInfo info(caminho_);
        ::unlink(utf8(info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".ldb")).constData());
    }
    ::close(trava_);
    trava_ = -1;
}

// The lock goes first, then the cached statements; an open transaction is rolled back, and
// close_v2 lets SQLite finish closing once no Comando still holds a statement.
Conexao::~Conexao()
{
    fecharTrava();
    for (auto *s : std::as_const(cache_))
        sqlite3_finalize(s);
    if (db_) {
        if (nivel_ > 0)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
    }
}

void Conexao::definirCacheKb(long kb)
{
    // A negative cache_size is read by SQLite as kibibytes rather than pages, so 2000 sets about
    // 2000 KiB.
    executarNativo(QStringLiteral("PRAGMA cache_size=-%1").arg(kb));
}

// Every 1000 virtual machine steps SQLite reads the flag; true interrupts the running statement,
// which reaches falhar as SQLITE_INTERRUPT. A null pointer removes the handler, and a flag that
// was set must stay alive while it is installed.
void Conexao::pararQuando(const std::atomic<bool> *parar)
{
    // A cada mil passos da instrução: a que está no meio para com 3059.
    const auto verificar = [](void *p) { return static_cast<const std::atomic<bool> *>(p)->load() ? 1 : 0; };
    if (parar)
        sqlite3_progress_handler(db_, 1000, verificar, const_cast<std::atomic<bool> *>(parar));
    else
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
}

void Conexao::definirMapaKb(long kb)
{
    // The product is taken in 64 bits: 1024 KiB gives 1048576 bytes.
    executarNativo(QStringLiteral("PRAGMA mmap_size=%1").arg(static_cast<qint64>(kb) * 1024));
}

void Conexao::conferirSenha(const QString &senha)
{
    if (!tabelaNativaExiste(QStringLiteral("MSysSenha")))
        return;  // banco sem senha: qualquer senha abre, como no Jet
    Comando c = preparar(QStringLiteral("SELECT Sal, Hash, Iteracoes FROM MSysSenha"));
    // An MSysSenha table without a row also lets any password through.
    if (!c.passo())
        return;
    const QByteArray sal(static_cast<const char *>(sqlite3_column_blob(c.stmt(), 0)), sqlite3_column_bytes(c.stmt(), 0));
    const QByteArray hash(static_cast<const char *>(sqlite3_column_blob(c.stmt(), 1)), sqlite3_column_bytes(c.stmt(), 1));
    const int iteracoes = sqlite3_column_int(c.stmt(), 2);
    // The password is derived with the stored salt and iteration count, so the result matches the
    // stored hash only for the same password.
    if (pbkdf2(utf8(senha), sal, iteracoes) != hash)
        throw ErroJet(erro::SenhaInvalida, descricaoPadrao(erro::SenhaInvalida));
}

void Conexao::definirSenha(const QString &senha, int iteracoes)
{
    garantirCatalogo();
    // 16 random bytes of salt, filled as four 32-bit words.
    QByteArray sal(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(sal.data()), sal.size() / 4);
    // The old row is deleted first, so the table never holds more than one password.
    executarNativo(QStringLiteral("DELETE FROM MSysSenha"));
    Comando c = preparar(QStringLiteral("INSERT INTO MSysSenha (Sal, Hash, Iteracoes) VALUES (?, ?, ?)"));
    const QByteArray hash = pbkdf2(utf8(senha), sal, iteracoes);
    sqlite3_bind_blob(c.stmt(), 1, sal.constData(), sal.size(), SQLITE_TRANSIENT);
    sqlite3_bind_blob(c.stmt(), 2, hash.constData(), hash.size(), SQLITE_TRANSIENT);
    sqlite3_bind_int(c.stmt(), 3, iteracoes);
    c.executarTudo();
}

Comando Conexao::preparar(const QString &sqlSqlite, Verbo verbo)
{
    // A cached statement is taken out of the cache, so two live Comandos never share one
    // statement; the same SQL prepared again meanwhile gets a new one.
    auto it = cache_.find(sqlSqlite);
    if (it != cache_.end()) {
        sqlite3_stmt *s = it.value();
        cache_.erase(it);
        return Comando(this, s, sqlSqlite, verbo);
    }
    sqlite3_stmt *stmt = nullptr;
    const QByteArray texto = utf8(sqlSqlite);
    const char *resto = nullptr;
    const int rc = sqlite3_prepare_v3(db_, texto.constData(), texto.size(), SQLITE_PREPARE_PERSISTENT, &stmt, &resto);
    if (rc != SQLITE_OK)
        falhar(rc, verbo, sqlSqlite);
    // Empty text or text with only comments prepares without error but gives no statement; that
    // becomes a syntax error. Anything after the first statement is ignored.
    if (!stmt)
        throw ErroJet(erro::SintaxeInstrucao, descricaoPadrao(erro::SintaxeInstrucao));
    return Comando(this, stmt, sqlSqlite, verbo);
}

void Conexao::devolver(const QString &sql, sqlite3_stmt *stmt)
{
    // Reset and cleared bindings leave the statement ready for its next user with no old values.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // When the same SQL is already cached, or the cache holds 64 statements, this one is finalized
    // instead of kept.
    if (cache_.contains(sql) || cache_.size() >= kTamanhoCache) {
        sqlite3_finalize(stmt);
        return;
    }
    cache_.insert(sql, stmt);
}

void Conexao::executarNativo(const QString &sqlSqlite, Verbo verbo)
{
    Comando c = preparar(sqlSqlite, verbo);
    c.executarTudo();
}

// Cached statements are finalized along with the catalog caches, since they were prepared against
// a schema that may have changed.
void Conexao::esquecerEstrutura()
{
    esquecerTraducoes();
    indices_.clear();
    colunas_.clear();
    tabelas_.clear();
    for (auto *s : std::as_const(cache_))
        sqlite3_finalize(s);
    cache_.clear();
}

void Conexao::iniciarTransacao()
{
    if (nivel_ == 0) {
        // Antes de abrir a transação: uma falha aqui não deixa nada aberto.
        conferirArquivo();
        // IMMEDIATE takes the write lock when the transaction starts, so a busy database is
        // reported here rather than at the first write.
        executarNativo(QStringLiteral("BEGIN IMMEDIATE"), Verbo::Update);
    } else {
        // Each nested level gets its own savepoint: the second call at level 1 creates zelta_1.
        executarNativo(QStringLiteral("SAVEPOINT zelta_%1").arg(nivel_), Verbo::Update);
    }
    ++nivel_;
}

void Conexao::confirmarTransacao()
{
    if (nivel_ == 0)
        throw ErroJet(erro::TransacaoInexistente, descricaoPadrao(erro::TransacaoInexistente));
    // At level 1 the outer transaction commits; at level 3 zelta_2 is released. The level drops
    // only after the statement ran, so a failed commit keeps it.
    if (nivel_ == 1)
        executarNativo(QStringLiteral("COMMIT"), Verbo::Update);
    else
        executarNativo(QStringLiteral("RELEASE zelta_%1").arg(nivel_ - 1), Verbo::Update);
    --nivel_;
}

void Conexao::reverterTransacao()
{
    if (nivel_ == 0)
        throw ErroJet(erro::TransacaoInexistente, descricaoPadrao(erro::TransacaoInexistente));
    // The level drops first, so the savepoint addressed matches the one the matching start
    // created: from level 2, zelta_1 is rolled back to and then released, because ROLLBACK TO
    // leaves the savepoint in place.
    --nivel_;
    if (nivel_ == 0) {
        // O ROLLBACK não falha por bloqueio; se o SQLite já desfez, nada resta.
        if (!sqlite3_get_autocommit(db_))
            executarNativo(QStringLiteral("ROLLBACK"), Verbo::Update);
    } else {
        executarNativo(QStringLiteral("ROLLBACK TO zelta_%1").arg(nivel_), Verbo::Update);
        executarNativo(QStringLiteral("RELEASE zelta_%1").arg(nivel_), Verbo::Update);
    }
    // Rolled back DDL may have changed the schema, so every structure cache and cached statement
    // is dropped.
    esquecerEstrutura();
}

void Conexao::falhar(int rc, Verbo verbo, const QString &sql) const
{
    // The low byte of an extended code is the primary code: SQLITE_CONSTRAINT_UNIQUE masks to
    // SQLITE_CONSTRAINT.
    const int primario = rc & 0xff;
    const QString msg = QString::fromUtf8(sqlite3_errmsg(db_));
    // Erros das funções do Jet trazem o próprio número.
    if (msg.startsWith(QChar(1))) {
        // The message is framed by the character 1: text 1, "123", 1, "Valor" gives error 123 with
        // the description "Valor".
        const int fim = msg.indexOf(QChar(1), 1);
        throw ErroJet(msg.mid(1, fim - 1).toInt(), msg.mid(fim + 1));
    }
    switch (primario) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        // Structure verbs report the table as locked; every other verb reports a locked record.
        if (ehEstrutura(verbo))
            throw ErroJet(erro::BloqueadoTabela, descricaoPadrao(erro::BloqueadoTabela));
        throw ErroJet(erro::Bloqueado, descricaoPadrao(erro::Bloqueado));
    case SQLITE_CONSTRAINT:
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
            throw ErroJet(erro::ChaveDuplicada, descricaoPadrao(erro::ChaveDuplicada));
        // A CHECK failure is a field-size error only when the message names a constraint
        // containing zelta_tamanho_; other CHECK failures fall through to the record validation
        // error.
        if (rc == SQLITE_CONSTRAINT_CHECK && msg.contains(QLatin1String("zelta_tamanho_")))
            throw ErroJet(erro::CampoPequeno, descricaoPadrao(erro::CampoPequeno));
        if (rc == SQLITE_CONSTRAINT_NOTNULL)
            throw ErroJet(erro::CampoNulo, descricaoPadrao(erro::CampoNulo, msg.section(QLatin1Char('.'), -1)));
        throw ErroJet(erro::ValidacaoRegistro, descricaoPadrao(erro::ValidacaoRegistro));
    case SQLITE_READONLY:
        throw ErroJet(erro::SomenteLeitura, descricaoPadrao(erro::SomenteLeitura, caminho_));
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_PROTOCOL:
        throw ErroJet(erro::ErroDiscoRede, descricaoPadrao(erro::ErroDiscoRede));
    case SQLITE_CORRUPT:
        throw ErroJet(erro::BancoCorrompido, descricaoPadrao(erro::BancoCorrompido, caminho_));
    case SQLITE_NOTADB:
        throw ErroJet(erro::FormatoNaoReconhecido, descricaoPadrao(erro::FormatoNaoReconhecido, caminho_));
    case SQLITE_CANTOPEN:
        throw ErroJet(erro::ArquivoNaoEncontrado, descricaoPadrao(erro::ArquivoNaoEncontrado, caminho_));
    case SQLITE_TOOBIG:
        throw ErroJet(erro::CampoPequeno, descricaoPadrao(erro::CampoPequeno));
    case SQLITE_MISMATCH:
        throw ErroJet(erro::TipoIncompativel, descricaoPadrao(erro::TipoIncompativel));
    case SQLITE_NOMEM:
        throw ErroJet(erro::MemoriaInsuficiente, descricaoPadrao(erro::MemoriaInsuficiente));
    case SQLITE_INTERRUPT: throw ErroJet(erro::OperacaoCancelada, descricaoPadrao(erro::OperacaoCancelada));
    default:
        break;
    }
    // Any code not mapped above becomes a syntax error chosen by the verb, and only the general
    // case carries the SQL text in its message.
    switch (verbo) {
    case Verbo::Insert:
        throw ErroJet(erro::SintaxeInsert, descricaoPadrao(erro::SintaxeInsert));
    case Verbo::Update:
        throw ErroJet(erro::SintaxeUpdate, descricaoPadrao(erro::SintaxeUpdate));
    case Verbo::CreateTable:
    case Verbo::AlterTable:
    case Verbo::CreateIndex:
        throw ErroJet(erro::SintaxeCreate, descricaoPadrao(erro::SintaxeCreate));
    default:
        throw ErroJet(erro::SintaxeExpressao, descricaoPadrao(erro::SintaxeExpressao, sql));
    }
}

}  // namespace jet
