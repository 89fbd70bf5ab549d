/*
 * Each use case writes first and prints only if the write succeeded, so a failed write leaves
 * impresso false and prints nothing.
 */
#include "RegistrarMovimento.h"

namespace app {

ResultadoMovimento registrarEntrada(Sessao &sessao, containers::ContextoMovimentacao &ctx,
                                    const containers::ListaItens &itens, const receipt::OpcoesImpressao &impressao)
{
    ResultadoMovimento r;
    r.gravado = containers::GravarEntrada(ctx, itens, r.recibo);
    if (r.gravado)
        r.impresso = receipt::ImprimirRecibo(sessao, r.recibo, true, {}, impressao);
    return r;
}

ResultadoMovimento registrarDevolucao(Sessao &sessao, containers::ContextoMovimentacao &ctx, qint32 recibo,
                                      const containers::ListaItens &carregados, const receipt::OpcoesImpressao &impressao)
{
    ResultadoMovimento r;
    r.recibo = recibo;
    // devolvidos starts as the loaded lines and is passed to GravarDevolucao to be updated; the
    // receipt prints that updated list.
    r.devolvidos = carregados;
    r.gravado = containers::GravarDevolucao(ctx, r.devolvidos, recibo);
    if (r.gravado)
        r.impresso = receipt::ImprimirRecibo(sessao, recibo, false, r.devolvidos, impressao);
    return r;
}

}  // namespace app
