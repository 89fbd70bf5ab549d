/*
 * Works on a SQLite file as a whole through the SQLite C API: creating an empty database in WAL
 * mode, copying one database into another file, and asking whether a file holds a table. Each
 * function opens its own handle and closes it before it returns, without going through a
 * connection. Creation and copying report failure as ErroJet; the table check turns every failure
 * into false.
 */
#include "data/motor/sqlite/ArquivoSqlite.h"

#include <sqlite3.h>

#include "data/motor/comum/ErroJet.h"

#include <QFile>
#include <QFileInfo>

namespace jet {

void criarArquivoSqlite(const QString &caminho)
{
    sqlite3 *db = nullptr;
    // With SQLITE_OPEN_CREATE the file is made when it is missing; the handle is closed below
    // whether the open worked or not.
    const int rc = sqlite3_open_v2(QFile::encodeName(caminho).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw ErroJet(erro::ErroDiscoRede, descricaoPadrao(erro::ErroDiscoRede));
}

void copiarArquivoSqlite(const QString &origem, const QString &destino)
{
    // A source that is not a regular file gets its own error, before SQLite is asked to open it.
    if (!QFileInfo(origem).isFile())
        throw ErroJet(erro::ArquivoInexistente, descricaoPadrao(erro::ArquivoInexistente));
    sqlite3 *de = nullptr, *para = nullptr;
    // The copy goes to a temporary name next to the destination, so a failed copy never leaves a
    // half-written destination.
    const QString temporario = destino + QStringLiteral(".copiando");
    // A temporary file left by an earlier attempt is removed, so the backup starts on a fresh
    // file.
    QFile::remove(temporario);
    int rc = sqlite3_open_v2(QFile::encodeName(origem).constData(), &de, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_open_v2(QFile::encodeName(temporario).constData(), &para, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        // The backup API copies the database through SQLite itself, so pages still held in the WAL
        // go into the copy.
        sqlite3_backup *b = sqlite3_backup_init(para, "main", de, "main");
        // A step of -1 copies every page at once; success comes back as SQLITE_DONE and is turned
        // into SQLITE_OK below so one test covers every stage.
        rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(para);
        if (b)
            sqlite3_backup_finish(b);
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sqlite3_close(para);
    sqlite3_close(de);
    // Só substitui o destino quando a cópia ficou inteira.
    if (rc != SQLITE_OK || (QFile::exists(destino) && !QFile::remove(destino)) || !QFile::rename(temporario, destino)) {
        QFile::remove(temporario);
        // A source that is not a database gives the format error; any other failure, including
        // removing the old destination or renaming the copy, gives the permission error naming the
        // source.
        const int numero = rc == SQLITE_NOTADB ? erro::FormatoNaoReconhecido : erro::PermissaoNegada;
        throw ErroJet(numero, descricaoPadrao(numero, origem));
    }
}

// The name is compared with "=" on sqlite_master, so the match is exact and case-sensitive.
bool arquivoTemTabela(const QString &caminho, const QString &tabela)
{
    sqlite3 *db = nullptr;
    bool tem = false;
    if (sqlite3_open_v2(QFile::encodeName(caminho).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &s, nullptr)
            == SQLITE_OK) {
            const QByteArray nome = tabela.toUtf8();
            // SQLITE_TRANSIENT makes SQLite keep its own copy of the text, so the local byte array
            // may end first.
            sqlite3_bind_text(s, 1, nome.constData(), static_cast<int>(nome.size()), SQLITE_TRANSIENT);
            tem = sqlite3_step(s) == SQLITE_ROW;
        }
        // Finalizing a null statement is harmless, so this also runs when the prepare failed.
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return tem;
}

}  // namespace jet
