#pragma once
// "Atualizar" da janela de atualizações, sem a janela: os componentes
// marcados, um depois do outro, com a situação de cada um. O zelta-cli usa o
// mesmo caminho.
#include "ClassAtualizacoes.h"

#include <QString>
#include <functional>
#include <vector>

namespace updates {

struct ItemMarcado {
    int id;         // o ID da linha na cópia
    QString texto;  // o título, como a lista mostra
};

// copia: a cópia das linhas controladas que a janela mostra (FiltraItensControlados).
// mostrar(id, situação) recebe "Baixando o arquivo..." e depois o resultado.
// Verdadeiro quando todos os marcados foram atualizados. parar, chamado
// durante os downloads, cancela o que está baixando e os que faltam.
bool atualizarMarcados(ClassAtualizacoes &registro, std::vector<Componente> &copia,
                       const std::vector<ItemMarcado> &marcados,
                       const std::function<void(int id, const QString &situacao)> &mostrar,
                       const std::function<bool()> &parar = {});

}  // namespace updates
