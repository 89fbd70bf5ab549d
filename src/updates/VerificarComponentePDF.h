#pragma once
// A conferência do componente do Zelta PDF antes de imprimir nele: faltando
// ou desatualizado, pergunta ao operador e abre as atualizações.
#include <QString>
#include <functional>

namespace updates {

class ClassAtualizacoes;

// mostrarAtualizacoes abre a janela de atualizações (modal) sobre o registro.
// Verdadeiro quando o componente pode ser usado.
bool fVerificarComponentePDF(ClassAtualizacoes &registro, const std::function<void()> &mostrarAtualizacoes);

// A mesma conferência sem perguntar nada (zelta-cli): o que falta e o comando
// que instala. Um componente desatualizado ainda pode ser usado, com o aviso.
struct SituacaoComponentePDF {
    bool utilizavel = false;
    QString texto;  // vazio quando nada falta
};
SituacaoComponentePDF situacaoComponentePDF(const ClassAtualizacoes &registro);

}  // namespace updates
