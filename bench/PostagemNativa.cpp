#include "PostagemNativa.h"

#include "data/motor/sqlite/FuncoesNoSqlite.h"
#include "util/DataJet.h"

#include <QDateTime>
#include <cmath>
#include <sqlite3.h>

// SQLITE_OPEN_READWRITE without SQLITE_OPEN_CREATE does not create the file, so the database must
// already exist.
sqlite3 *abrirNativo(const QString &arquivo)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    jet::registrarFuncoesJet(db);  // a collation faz parte do esquema do arquivo
    // As mesmas condições do motor: cache de 60000 KB e arquivo mapeado.
    sqlite3_exec(db, "PRAGMA synchronous=FULL; PRAGMA cache_size=-60000; PRAGMA mmap_size=268435456", nullptr, nullptr,
                 nullptr);
    // On a locked database, waits up to 2000 ms instead of failing at once with SQLITE_BUSY.
    sqlite3_busy_timeout(db, 2000);
    return db;
}

namespace {
// Owns one prepared statement and finalizes it on scope exit; in entradaNativa they are finalized
// in reverse order of declaration, after the COMMIT.
struct Preparada {
    sqlite3_stmt *s = nullptr;
    Preparada(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Preparada() { sqlite3_finalize(s); }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the QByteArray may go away before the step.
    void texto(int i, const QByteArray &t) { sqlite3_bind_text(s, i, t.constData(), t.size(), SQLITE_TRANSIENT); }
};
}  // namespace

void entradaNativa(sqlite3 *db, const QStringList &codigos, int funcionario, int unidade)
{
    // IMMEDIATE takes the write lock up front, so no other writer can get between the receipt
    // counter read below and its update.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    Preparada nf(db, "SELECT Vasilhames FROM TABELA_NF");
    sqlite3_step(nf.s);
    // The receipt is the stored value plus one: stored 41 gives receipt 42. The UPDATE writes it
    // back; it has no WHERE, so it sets every row of TABELA_NF.
    const int recibo = sqlite3_column_int(nf.s, 0) + 1;
    Preparada upNf(db, "UPDATE TABELA_NF SET Vasilhames = ?");
    sqlite3_bind_int(upNf.s, 1, recibo);
    sqlite3_step(upNf.s);
    const double agora = util::paraNumeroJet(QDateTime::currentDateTime());
    // floor keeps only the whole part of agora: Dia gets the full value, while Data_GPO and
    // Data_Atualizado get only the whole part.
    const double hoje = std::floor(agora);
    Preparada ins(db, "INSERT INTO Tabela_Vasilhames (Codigo, Dia, Funcionario, Codigo_Vasilhame, Quantidade, Data_GPO) "
                      "VALUES (?, ?, ?, ?, 1, ?)");
    Preparada selPro(db, "SELECT rowid, Codigo, Qt_Estoque, Qt_Consignada, Preco_Compra FROM TABELA_PRO WHERE Codigo = ?");
    Preparada updPro(db, "UPDATE TABELA_PRO SET Qt_Estoque = ?, Data_Atualizado = ?, Data_GPO = ? WHERE rowid = ?");
    Preparada selUn(db, "SELECT UN_ESTOQUE FROM TABELA_ESTOQUE_UN WHERE CODIGO = ? AND UNIDADE_NEGOCIO = ?");
    Preparada updUn(db, "UPDATE TABELA_ESTOQUE_UN SET UN_ESTOQUE = ? WHERE CODIGO = ? AND UNIDADE_NEGOCIO = ?");
    Preparada insUn(db, "INSERT INTO TABELA_ESTOQUE_UN (CODIGO, UNIDADE_NEGOCIO, UN_ESTOQUE, UN_CONSIGNADA) VALUES (?, ?, ?, ?)");
    Preparada cont(db, "UPDATE MSysAutoNumero SET Ultimo = Ultimo + 1 WHERE Tabela = 'TABELA_MOV' AND Campo = 'CONTADOR' "
                       "RETURNING Ultimo");
    Preparada mov(db, "INSERT INTO TABELA_MOV (Contador, Codigo_Contador, Unidade_Negocio, Codigo, Tipo, Dia, Quantidade, "
                      "Saldo_Quantidade, Comentario, Valor, Data_Inclusao, Funcionario, Movimentacao) "
                      "VALUES (?, ?, ?, ?, 8, ?, 1, ?, ?, ?, ?, ?, 1)");
    // Built once, so every movement of this intake carries the same receipt text.
    const QByteArray comentario = QStringLiteral("Entrada de Vasilhame. Recibo %1").arg(recibo).toUtf8();
    for (const QString &codigo : codigos) {
        const QByteArray c = codigo.toUtf8();
        sqlite3_bind_int(ins.s, 1, recibo);
        sqlite3_bind_double(ins.s, 2, agora);
        sqlite3_bind_int(ins.s, 3, funcionario);
        ins.texto(4, c);
        sqlite3_bind_double(ins.s, 5, hoje);
        // Each code becomes one receipt line with quantity 1, so a code listed twice gives two
        // lines and two stock increments.
        sqlite3_step(ins.s);
        sqlite3_reset(ins.s);

        selPro.texto(1, c);
        sqlite3_step(selPro.s);
        const qint64 rowid = sqlite3_column_int64(selPro.s, 0);
        const QByteArray produto(reinterpret_cast<const char *>(sqlite3_column_text(selPro.s, 1)));
        // Stock rises by one, and saldo adds the consigned quantity: stock 10 and consigned 2 give
        // estoque 11 and saldo 13.
        const double estoque = sqlite3_column_double(selPro.s, 2) + 1;
        const double saldo = estoque + sqlite3_column_double(selPro.s, 3);
        const double valor = sqlite3_column_double(selPro.s, 4);
        sqlite3_reset(selPro.s);
        sqlite3_bind_double(updPro.s, 1, estoque);
        sqlite3_bind_double(updPro.s, 2, hoje);
        sqlite3_bind_double(updPro.s, 3, hoje);
        sqlite3_bind_int64(updPro.s, 4, rowid);
        sqlite3_step(updPro.s);
        sqlite3_reset(updPro.s);

        // The unit row is keyed by the product's Codigo as read from TABELA_PRO, not by the input
        // text.
        selUn.texto(1, produto);
        sqlite3_bind_int(selUn.s, 2, unidade);
        if (sqlite3_step(selUn.s) == SQLITE_ROW) {
            // Rounded to three decimals: 2.0004 + 1 gives 3000.4 after scaling, which rounds to
            // 3000 and is stored as 3.
            sqlite3_bind_double(updUn.s, 1, std::round((sqlite3_column_double(selUn.s, 0) + 1) * 1000) / 1000);
            updUn.texto(2, produto);
            sqlite3_bind_int(updUn.s, 3, unidade);
            sqlite3_step(updUn.s);
            sqlite3_reset(updUn.s);
        } else {
            insUn.texto(1, produto);
            sqlite3_bind_int(insUn.s, 2, unidade);
            // A missing unit row is created with the product's new total stock, not with 1, and
            // with zero consigned.
            sqlite3_bind_double(insUn.s, 3, estoque);
            sqlite3_bind_double(insUn.s, 4, 0);
            sqlite3_step(insUn.s);
            sqlite3_reset(insUn.s);
        }
        sqlite3_reset(selUn.s);

        // RETURNING hands back the incremented counter in the same step that stores it.
        sqlite3_step(cont.s);
        const int contador = sqlite3_column_int(cont.s, 0);
        sqlite3_reset(cont.s);
        sqlite3_bind_int(mov.s, 1, contador);
        // The unit sits above eight digits of counter: unit 3 and counter 42 give 300000042.
        sqlite3_bind_int(mov.s, 2, unidade * 100000000 + contador);
        sqlite3_bind_int(mov.s, 3, unidade);
        mov.texto(4, produto);
        sqlite3_bind_double(mov.s, 5, agora);
        sqlite3_bind_double(mov.s, 6, saldo);
        mov.texto(7, comentario);
        sqlite3_bind_double(mov.s, 8, valor);
        sqlite3_bind_double(mov.s, 9, hoje);
        sqlite3_bind_int(mov.s, 10, funcionario);
        sqlite3_step(mov.s);
        sqlite3_reset(mov.s);
    }
    // All the writes of this intake become visible together here.
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}
