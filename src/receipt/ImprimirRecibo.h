#pragma once
// Impressão do recibo de uma movimentação, depois que ela foi gravada.
#include "containers/ListaItens.h"

#include <QString>

class Sessao;

namespace receipt {

struct OpcoesImpressao {
    QString impressora;  // vazio: a da configuração
    QString saida;       // arquivo que recebe os bytes em vez da impressora
};

// Entrada (ou reimpressão): lê as linhas do recibo no BancoLocal da sessão.
// Devolução: as linhas devolvidas. Sem impressora não imprime nada; nunca lança.
// Falso quando havia impressora e o recibo não chegou a ela: o operador já
// foi avisado, com o motivo; a movimentação que veio antes fica gravada.
bool ImprimirRecibo(Sessao &sessao, qint32 numeroRecibo, bool entrada, const containers::ListaItens &devolvidas = {},
                    const OpcoesImpressao &opcoes = {});

}  // namespace receipt
