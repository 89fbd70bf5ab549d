/*
 * Decides whether a product's promotion runs today from its period and weekday mask.
 */
#include "Promocao.h"

#include "util/DataJet.h"

namespace pickers {

bool fDiaSemanaPromoValido(const QString &mascara, const QDate &hoje)
{
    const QString dias = mascara.leftJustified(7, QLatin1Char('1'), true);
    // dayOfWeek goes from 1 for Monday to 7 for Sunday, so Sunday lands at 0; mask "01" pads to
    // "0111111", off only on Sunday.
    const int posicao = hoje.dayOfWeek() % 7;  // domingo = 0
    return dias.at(posicao) == QLatin1Char('1');
}

bool promocaoDoDia(double inicio, double fim, const QString &mascara, const QDate &hoje)
{
    if (inicio <= 0 || fim <= 0)
        return false;
    const double dia = util::paraNumeroJet(hoje);
    return inicio <= dia && dia <= fim && fDiaSemanaPromoValido(mascara, hoje);
}

}  // namespace pickers
