#pragma once
// O catálogo que o tradutor consulta, lido do servidor: as colunas de uma
// tabela com o tipo DAO que o domínio do schema jet guarda, e as consultas
// gravadas em jet.msys_consultas.
#include "data/motor/sql/Catalogo.h"

namespace jet {

class ConexaoPostgres;

class CatalogoPostgres : public Catalogo {
public:
    explicit CatalogoPostgres(ConexaoPostgres &con) : con_(con) {}
    std::optional<std::vector<ColunaRs>> tabela(const QString &nome) override;
    std::optional<QString> consulta(const QString &nome) override;

private:
    ConexaoPostgres &con_;
};

}  // namespace jet
