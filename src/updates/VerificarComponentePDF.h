#pragma once
// A conferência do componente do Zelta PDF antes de imprimir nele: faltando
// ou desatualizado, pergunta ao operador e abre as atualizações.
#include <functional>

namespace updates {

class ClassAtualizacoes;

// mostrarAtualizacoes abre a janela de atualizações (modal) sobre o registro.
// Verdadeiro quando o componente pode ser usado.
bool fVerificarComponentePDF(ClassAtualizacoes &registro, const std::function<void()> &mostrarAtualizacoes);

}  // namespace updates
