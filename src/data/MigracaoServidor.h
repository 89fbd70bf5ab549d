#pragma once
// Leva os dados de um Zelta.mdb local para uma base do servidor, numa
// transação: estrutura com os tipos do Jet, linhas, sementes das
// autonumerações, índices, consultas gravadas e vínculos; depois confere
// contagens e somas de cada tabela. Qualquer diferença desfaz tudo no servidor.
#include "data/motor/dao/Motor.h"

#include <QStringList>
#include <vector>

namespace jet {
class ConexaoPostgres;
}

namespace dados {

struct TabelaMigrada {
    QString nome;
    qint64 linhas = 0;
    int colunasSomadas = 0;
};

struct ResumoMigracao {
    std::vector<TabelaMigrada> tabelas;
    int vinculos = 0;
    int consultas = 0;
};

ResumoMigracao migrarParaServidor(jet::Database &origem, jet::ConexaoPostgres &destino);

}  // namespace dados
