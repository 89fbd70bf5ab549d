#pragma once
// A legenda embaixo da lista: o que se escreve, onde e em que cor, para o
// produto da linha atual. Quem desenha só percorre os itens.
#include <QColor>
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class Sessao;

namespace pickers {

struct ItemLegenda {
    int x = 0, y = 0;  // twips dentro da legenda
    QString texto;
    QColor cor;
};

struct ConteudoLegenda {
    std::vector<ItemLegenda> itens;
    // Sem valor: a caixa de observações fica como está (produto sem linha).
    std::optional<bool> mostrarObservacoes;
    QString observacoes;
};

// largura e larguraInterna em twips; medir dá a largura de um texto em twips.
ConteudoLegenda pMontarLegendaF3F4(Sessao &sessao, const QString &codigo, int largura, int larguraInterna,
                                   const std::function<int(const QString &)> &medir, const QDate &hoje);

}  // namespace pickers
