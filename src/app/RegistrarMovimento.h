#pragma once
// Gravar uma entrada ou uma devolução e imprimir o seu recibo, na ordem em que
// a janela e o zelta-cli o fazem: um caso de uso só para os dois.
#include "containers/ListaItens.h"
#include "containers/Movimentacao.h"
#include "receipt/ImprimirRecibo.h"

class Sessao;

namespace app {

struct ResultadoMovimento {
    bool gravado = false;
    qint32 recibo = 0;
    // Falso quando havia impressora e o recibo não chegou a ela (o operador
    // já ouviu o motivo); a movimentação fica gravada mesmo assim.
    bool impresso = false;
    containers::ListaItens devolvidos;  // na devolução: o que foi devolvido de fato
};

ResultadoMovimento registrarEntrada(Sessao &sessao, containers::ContextoMovimentacao &ctx,
                                    const containers::ListaItens &itens, const receipt::OpcoesImpressao &impressao = {});
// carregados: as linhas em aberto do recibo quando ele foi carregado; a
// gravação relê o que está em aberto e devolve isso.
ResultadoMovimento registrarDevolucao(Sessao &sessao, containers::ContextoMovimentacao &ctx, qint32 recibo,
                                      const containers::ListaItens &carregados,
                                      const receipt::OpcoesImpressao &impressao = {});

}  // namespace app
