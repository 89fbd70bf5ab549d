#pragma once
// A identificação da loja, lida da tabela da suíte TABELA_EMPRESA.
#include <QString>

namespace jet { class Database; }

namespace receipt {

struct DadosEmpresa {
    QString Nome, Endereco, Bairro, Cidade, UF, Telefone, CNPJ, IE;
    // Sem a tabela ou sem linha: campos vazios, sem erro.
    static DadosEmpresa carregar(jet::Database &banco);
};

}  // namespace receipt
