#pragma once
// O SQL do Jet escrito para o SQLite.
#include "data/motor/sql/Dialeto.h"

namespace jet {
const Dialeto &dialetoSqlite();
}
