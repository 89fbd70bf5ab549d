#pragma once
// O SQL do Jet escrito para o PostgreSQL.
#include "data/motor/sql/Dialeto.h"

namespace jet {
const Dialeto &dialetoPostgres();
}
