#pragma once
// A guarda de uma transação do espaço de trabalho: BeginTrans ao nascer e
// Rollback ao morrer sem confirmar(), inclusive quando uma exceção passa.
// Toda transação do programa é uma destas.
#include "data/motor/dao/Motor.h"

namespace jet {

class Transacao {
public:
    explicit Transacao(Workspace &espaco = Workspace::padrao());
    // Desfaz o que não foi confirmado; nunca lança.
    ~Transacao();
    Transacao(const Transacao &) = delete;
    Transacao &operator=(const Transacao &) = delete;

    // CommitTrans. Se falhar, a transação segue aberta e o destrutor a desfaz.
    void confirmar();

private:
    Workspace &espaco_;
    bool aberta_ = true;
};

}  // namespace jet
