#pragma once
// O que o tradutor precisa saber do banco: as tabelas do usuário com suas
// colunas e as consultas gravadas. As tabelas internas do motor não aparecem.
#include "data/motor/comum/Linhas.h"

#include <QString>
#include <optional>
#include <vector>

namespace jet {

class Catalogo {
public:
    virtual ~Catalogo() = default;
    // Colunas de uma tabela do usuário, na ordem; nullopt quando não existe.
    virtual std::optional<std::vector<ColunaRs>> tabela(const QString &nome) = 0;
    // Texto SQL de uma consulta gravada; nullopt quando não existe.
    virtual std::optional<QString> consulta(const QString &nome) = 0;
    // O nome da tabela como foi criada. O Jet não distingue caixa nos nomes;
    // onde o armazenamento distingue, a instrução leva o nome gravado.
    virtual QString nomeGravado(const QString &tabela) { return tabela; }
};

// Nomes reservados ao motor (senha, contadores, vínculos, consultas) e ao SQLite.
bool ehNomeInterno(const QString &nome);

}  // namespace jet
