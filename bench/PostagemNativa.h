#pragma once
// As mesmas gravações de uma entrada de vasilhames, escritas à mão na API do
// SQLite, numa transação: a referência dos benchmarks.
#include <QStringList>

struct sqlite3;

sqlite3 *abrirNativo(const QString &arquivo);
void entradaNativa(sqlite3 *db, const QStringList &codigos, int funcionario, int unidade);
