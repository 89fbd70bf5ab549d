#pragma once
// Promoções do dia: o período e a máscara dos dias da semana.
#include <QDate>
#include <QVariant>

namespace pickers {

// A máscara (até sete caracteres, domingo primeiro; "1" = vale) completada
// com "1" à direita: vazia ou nula vale todos os dias.
bool fDiaSemanaPromoValido(const QString &mascara, const QDate &hoje);

// Início e fim como números de data do Jet (0 ou menos: sem promoção): a
// promoção corre hoje quando hoje está entre eles e a máscara vale hoje.
bool promocaoDoDia(double inicio, double fim, const QString &mascara, const QDate &hoje);

}  // namespace pickers
