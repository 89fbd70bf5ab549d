#pragma once
// A busca do funcionário pela senha digitada (a entrada no programa).
#include <QString>

class Camada_BaseDados;

namespace containers {

struct FuncionarioEncontrado {
    bool encontrado = false;
    int Codigo = 0;
    QString Nome;
};

// texto pode perder o "-" final na segunda tentativa.
// minhaUN: a unidade de negócio da instalação (configBASE).
FuncionarioEncontrado fBuscarFuncionario(Camada_BaseDados &camada, int minhaUN, QString &texto);

// O funcionário existe, é desta unidade (ou de todas) e tem alguma função:
// quem pode movimentar sem passar pela senha (zelta-cli).
bool funcionarioPodeMovimentar(Camada_BaseDados &camada, int codigo, int minhaUN);

// O funcionário tem a função administrativa: a cópia de segurança do menu.
bool funcionarioAdministrativo(Camada_BaseDados &camada, int codigo);

}  // namespace containers
