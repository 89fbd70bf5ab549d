#pragma once
// Formas de uma versão de componente: a comparável (quatro partes de 2, 2, 3
// e 3 dígitos, que se comparam como texto) e a curta, mostrada ao operador.
#include <QString>

namespace updates {

// 10.1.3.0 → 10.01.003.000; partes que faltam valem 0.
QString fVersaoComparavel(const QString &versao);
// As três primeiras partes: 10.1.16.0 → 10.01.016; vazio continua vazio.
QString versaoCurta(const QString &versaoProduto);
// a < b na forma comparável (vazio fica abaixo de qualquer versão).
bool versaoAbaixo(const QString &a, const QString &b);

}  // namespace updates
