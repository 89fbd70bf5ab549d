#pragma once
// Contador de recibos, estoque da unidade, chave do movimento e o
// tratamento dos erros das movimentações.
#include <QString>

class Camada_BaseDados;

namespace containers {

// Próximo número do contador de TABELA_NF, já gravado (dentro da transação).
qint32 fProximoNumero(Camada_BaseDados &camada, const QString &campo);
void pAtualizarEstoqueUN(Camada_BaseDados &camada, const QString &codigo, int unidade, double quantidade, bool somar);
qint32 fCodigoContador(int minhaUN, double contador);
// Pergunta do erro de uma movimentação: Repetir (4), Cancelar (2) ou OK (1).
int fErroMovimentacao(int numero);

}  // namespace containers
