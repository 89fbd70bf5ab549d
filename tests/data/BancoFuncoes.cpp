/*
 * Wraps a SQLite file with the Jet functions registered, so tests can evaluate one expression at a
 * time and compare its printed form with a table of expected strings. avaliar turns the first
 * column of SELECT expression into a tagged text. conferir runs each case through avaliar and,
 * when the expected value starts with @, first rewrites a numeric result as a date text.
 */
#include "BancoFuncoes.h"

#include "data/motor/sqlite/FuncoesNoSqlite.h"
#include "util/DataJet.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <sqlite3.h>

BancoFuncoes::BancoFuncoes(const QString &arquivo)
{
    // A failed open only records a test failure; function registration still runs afterwards.
    if (sqlite3_open(arquivo.toUtf8().constData(), &db_) != SQLITE_OK)
        ADD_FAILURE() << "não abriu " << arquivo.toStdString();
    jet::registrarFuncoesJet(db_);
}

BancoFuncoes::~BancoFuncoes()
{
    sqlite3_close(db_);
}

void BancoFuncoes::executar(const QString &sql)
{
    char *erro = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &erro) != SQLITE_OK)
        ADD_FAILURE() << sql.toStdString() << ": " << (erro ? erro : "");
    // SQLite allocates erro only on failure, and freeing a null pointer does nothing, so this call
    // runs unconditionally.
    sqlite3_free(erro);
}

QString BancoFuncoes::avaliar(const QString &expressao)
{
    sqlite3_stmt *st = nullptr;
    // A prepare failure becomes the result text instead of a separate test failure, so the case
    // comparison shows it next to the expected value.
    if (sqlite3_prepare_v2(db_, ("SELECT " + expressao).toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        return QStringLiteral("sintaxe: ") + QString::fromUtf8(sqlite3_errmsg(db_));
    QString r;
    // Only the first column of the first row is read.
    if (sqlite3_step(st) == SQLITE_ROW) {
        switch (sqlite3_column_type(st, 0)) {
        case SQLITE_NULL:
            r = QStringLiteral("Nulo");
            break;
        case SQLITE_INTEGER:
            r = QString::number(sqlite3_column_int64(st, 0));
            break;
        case SQLITE_FLOAT:
            // The shortest round-trip form prints 1.0 as 1. The suffix keeps reals apart from
            // integers, while 3.5 or 1e+20 already have a dot or e and stay as they are.
            r = QString::number(sqlite3_column_double(st, 0), 'g', QLocale::FloatingPointShortest);
            if (!r.contains(QLatin1Char('.')) && !r.contains(QLatin1Char('e')))
                r += QStringLiteral(".0");
            break;
        default:
            // Text and blob columns both land here, wrapped in apostrophes.
            r = "'" + QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))) + "'";
        }
    } else {
        // O número do Jet vem entre marcas \x01 no começo da mensagem.
        const QString msg = QString::fromUtf8(sqlite3_errmsg(db_));
        // Example: a message made of mark, 11, mark, then text gives section 1 = 11, printed as
        // #11. Any other error keeps its SQLite text.
        r = msg.startsWith(QChar(1)) ? "#" + msg.section(QChar(1), 1, 1) : "sqlite: " + msg;
    }
    sqlite3_finalize(st);
    return r;
}

void BancoFuncoes::conferir(std::span<const Caso> casos)
{
    for (const Caso &c : casos) {
        QString obtido = avaliar(QString::fromUtf8(c.expressao));
        const QString esperado = QString::fromUtf8(c.esperado);
        if (esperado.startsWith(QLatin1Char('@'))) {
            bool ok = false;
            const double n = obtido.toDouble(&ok);
            // Only numeric results are rewritten. Nulo, quoted text or #errors stay raw and so
            // fail visibly against the @ form.
            if (ok)
                obtido = "@" + util::textoDataBrasileira(n);
        }
        EXPECT_EQ(obtido.toStdString(), esperado.toStdString()) << c.expressao;
    }
}
