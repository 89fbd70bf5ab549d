// Format do VB no servidor.
#include "EsquemaJetPostgresFuncoes.h"

namespace jet::esquema {

namespace {

constexpr const char *kSql[] = {
    "SELECT 1",
};

}  // namespace

std::span<const char *const> sqlFormato()
{
    return kSql;
}

}  // namespace jet::esquema
