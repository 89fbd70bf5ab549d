#pragma once
// Impressão do recibo de uma movimentação, depois que ela foi gravada.
#include <QString>

namespace receipt {

// A impressora de recibos da estação (configuração "Impressora").
QString impressoraConfigurada();
inline const QString kNenhumaImpressora = QStringLiteral("Nenhuma Impressora");

// Sem impressora de recibos configurada não imprime nada.
void ImprimirRecibo(qint32 numeroRecibo, bool devolucao);

}  // namespace receipt
