#pragma once
// As duas movimentações: entrada de vasilhames (com recibo novo) e devolução
// contra um recibo. Cada tentativa é uma transação inteira: tudo ou nada.
#include "ListaItens.h"

#include <functional>
#include <vector>

class Camada_BaseDados;
namespace jet { class Database; }

namespace containers {

struct ContextoMovimentacao {
    Camada_BaseDados &camada;
    jet::Database &bancoLocal;
    int funcionario;
    int minhaUN;
    // O que fazer com um erro: Repetir (4) tenta de novo. Padrão: fErroMovimentacao.
    std::function<int(int numero)> perguntarErro;
    // Observa cada linha gravada, ainda dentro da transação.
    std::function<void(int linha)> aoGravarLinha;
};

// Devolve true quando gravou; numeroRecibo recebe o número sorteado.
bool GravarEntrada(ContextoMovimentacao &ctx, const ListaItens &itens, qint32 &numeroRecibo);
// A devolução relê, travado, o que está em aberto em cada linha carregada e
// devolve exatamente isso; itens passa a ter o que foi devolvido. Nada mais
// em aberto: a mensagem do recibo utilizado e nada gravado.
bool GravarDevolucao(ContextoMovimentacao &ctx, ListaItens &itens, qint32 numeroRecibo);
// O recibo existe (alguma linha com esse número).
bool reciboExiste(jet::Database &bancoLocal, qint32 numeroRecibo);
// Uma linha do recibo como está no banco, com o que dela ainda está em aberto.
struct LinhaDoRecibo {
    QString codigo, descricao;
    double aberto = 0;
};
// A instrução das linhas do recibo, em ordem de descrição, e a sua leitura.
QString sqlLinhasRecibo(qint32 numeroRecibo);
std::vector<LinhaDoRecibo> LinhasDoRecibo(jet::Database &bancoLocal, qint32 numeroRecibo);
// As linhas em aberto do recibo, em ordem de descrição; vazia quando nada resta.
ListaItens CarregarRecibo(jet::Database &bancoLocal, qint32 numeroRecibo);

}  // namespace containers
