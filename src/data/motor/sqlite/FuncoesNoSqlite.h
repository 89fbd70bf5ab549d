#pragma once
// As funções, o LIKE e a ordem de textos do Jet registrados numa conexão do SQLite.
struct sqlite3;

namespace jet {
void registrarFuncoesJet(sqlite3 *db);
}
