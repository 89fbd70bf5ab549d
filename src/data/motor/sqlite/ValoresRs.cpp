// Valores dos conjuntos de registros no SQLite: ligar células às instruções e
// ler as colunas sem cópia.
#include "data/motor/sqlite/ValoresRs.h"

#define SQLITE_ENABLE_COLUMN_METADATA
#include <sqlite3.h>

namespace jet {

namespace valores {

void ligar(sqlite3_stmt *stmt, int i, const Celula &c)
{
    if (std::holds_alternative<qint64>(c))
        sqlite3_bind_int64(stmt, i, std::get<qint64>(c));
    else if (std::holds_alternative<double>(c))
        sqlite3_bind_double(stmt, i, std::get<double>(c));
    else if (std::holds_alternative<QByteArray>(c)) {
        const QByteArray &b = std::get<QByteArray>(c);
        sqlite3_bind_text(stmt, i, b.constData(), b.size(), SQLITE_TRANSIENT);
    } else
        sqlite3_bind_null(stmt, i);
}

QString textoColuna(sqlite3_stmt *stmt, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)), sqlite3_column_bytes(stmt, i));
}

// Uma chamada ao cursor por célula, e não duas ou três: o valor da coluna é
// lido direto (sem proteção de mutex, que a conexão não tem; cada conexão
// fica numa linha de execução só).
ValorBruto lerBruto(sqlite3_stmt *stmt, int i)
{
    sqlite3_value *celula = sqlite3_column_value(stmt, i);
    ValorBruto v;
    switch (sqlite3_value_type(celula)) {
    case SQLITE_INTEGER:
        v.tipo = ValorBruto::Inteiro;
        v.i = sqlite3_value_int64(celula);
        break;
    case SQLITE_FLOAT:
        v.tipo = ValorBruto::Real;
        v.d = sqlite3_value_double(celula);
        break;
    case SQLITE_NULL:
        break;
    default:
        v.tipo = ValorBruto::Texto;
        v.p = reinterpret_cast<const char *>(sqlite3_value_text(celula));
        v.n = sqlite3_value_bytes(celula);
    }
    return v;
}

}  // namespace valores

}  // namespace jet
