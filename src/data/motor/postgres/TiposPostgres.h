#pragma once
// Os tipos do Jet no servidor: cada coluna ganha o domínio do schema jet com
// o nome do tipo, para que o tipo DAO volte do catálogo do servidor.
#include "data/motor/comum/TiposDao.h"

#include <QString>

namespace jet {

// Declaração da coluna no CREATE TABLE do servidor.
QString tipoPostgres(const Campo &campo);

}  // namespace jet
