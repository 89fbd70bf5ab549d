#include "data/motor/dao/Transacao.h"

namespace jet {

Transacao::Transacao(Workspace &espaco) : espaco_(espaco)
{
    espaco_.BeginTrans();
}

Transacao::~Transacao()
{
    if (!aberta_)
        return;
    try {
        espaco_.Rollback();
    } catch (...) {
        // Um destrutor não lança. O erro do motor fica na coleção Errors; o
        // que importa ao chamador é o que fez a transação ser desfeita.
    }
}

void Transacao::confirmar()
{
    espaco_.CommitTrans();
    aberta_ = false;
}

}  // namespace jet
