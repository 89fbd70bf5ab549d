/*
 * Computes the picker layout in twips. RegrasLegenda turns configuration keys into limits on the
 * legend height. pOrganizarJanelaF3F4 places buttons, list, divider, legend and observations box
 * from the bottom of the inner area upward. alturaPorTecla steps the legend height by 240.
 */
#include "Leiaute.h"

#include "config/configBASE.h"

namespace pickers {

RegrasLegenda RegrasLegenda::da(const configBASE &c)
{
    auto k = [&](const char *nome) { return c.chave(QLatin1String(nome)); };
    RegrasLegenda r;
    r.observacoes = k("MostrarObsF3F4");
    r.extra = k("MostrarFornecedorF3F4") || k("MostrarQtdOSF3F4") ? 240 : 0;
    // As mesmas linhas da legenda descem a caixa de observações e sobem o mínimo do arrasto.
    const int linhas = (k("MostrarFornecedorF3F4") || k("MostrarEncomendadosF3F4") || k("MostrarQtdOSF3F4") ? 240 : 0)
                       + (k("MostraUltQtdCompF3F4") || k("MostraPrecReposicaoF3F4") || k("MostrarPrecoCompraF3F4")
                                  || k("MostraEmbalagemMinF3F4")
                              ? 240
                              : 0);
    r.minimoArrasto = 870 + linhas;
    r.topoObservacoes = 540 + linhas;
    return r;
}

int RegrasLegenda::minimo() const
{
    return std::max(870 + extra, topoObservacoes + linhaObservacoes + 90);
}

int RegrasLegenda::valida(int guardada) const
{
    // Without observations the stored height is ignored.
    if (!observacoes)
        return 600 + extra;
    return std::max(guardada, minimo());
}

Leiaute pOrganizarJanelaF3F4(QSize interna, int topoLista, QSize botao, int alturaLegenda, bool observacoes, QPoint obs)
{
    Leiaute l;
    const int topoBotoes = interna.height() - botao.height() - 90;
    // Buttons run right to left: atualiza sits 115 from the right edge, and cancela and ok each
    // one button width plus 75 further left.
    const int atualiza = interna.width() - botao.width() - 115;
    const int cancela = atualiza - botao.width() - 75;
    l.atualiza = QRect(QPoint(atualiza, topoBotoes), botao);
    l.cancela = QRect(QPoint(cancela, topoBotoes), botao);
    l.ok = QRect(QPoint(cancela - botao.width() - 75, topoBotoes), botao);
    const int largura = interna.width() - 255;
    int legenda = alturaLegenda;
    const int topoLegenda = topoBotoes - legenda - 90;
    // When no height is left for the list it falls back to 2000; the legend then shrinks in 240
    // steps until it is no taller than the list.
    const int lista = topoLegenda - topoLista - 90 > 0 ? topoLegenda - topoLista - 90 : 2000;
    while (lista < legenda)
        legenda -= 240;
    l.lista = QRect(120, topoLista, largura, lista);
    l.legenda = QRect(120, topoLegenda, largura, legenda);
    l.divisor = QRect(0, topoLegenda - 50, interna.width(), 30);
    if (observacoes)
        l.observacoes = QRect(obs.x(), obs.y(), largura - obs.x() - 100, legenda - obs.y() - 90);
    return l;
}

int alturaPorTecla(bool mais, int legenda, int lista, int minimo)
{
    // Growth must leave the list at least 240 more. Example: legend 1200, list 2000 gives 1440
    // with +. With -, 1200 gives 960 and 1000 gives 870, the minimum.
    if (mais)
        return legenda + 240 <= lista - 240 ? legenda + 240 : legenda;
    return legenda - 240 >= minimo ? legenda - 240 : minimo;
}

}  // namespace pickers
