/*
 * Validates the VB first-day and first-week codes, gives Portuguese month and weekday names, and
 * computes a date's position in its week, the start of that week and its week of the year.
 * diaDaSemana is the base for the rest. inicioDaSemana steps back from it. semanaDoAno counts
 * whole weeks from the start of week one, which is found from the week that holds 1 January.
 */
#include "data/motor/vba/CalendarioVb.h"

namespace jet::calendario {

bool primeiroDiaValido(int primeiroDia)
{
    // Accepts 0 through 7. diaDaSemana treats 0 the same as 1.
    return primeiroDia >= 0 && primeiroDia <= 7;
}

bool primeiraSemanaValida(int primeiraSemana)
{
    return primeiraSemana >= 0 && primeiraSemana <= 3;
}

QString nomeMes(int mes, bool abreviado)
{
    static const char *const nomes[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho",
                                        "agosto", "setembro", "outubro", "novembro", "dezembro"};
    // mes is used as a 1-based index, so it must be 1 to 12. The abbreviation is the first three
    // characters, so "março" gives "mar".
    const QString nome = QString::fromUtf8(nomes[mes - 1]);
    return abreviado ? nome.left(3) : nome;
}

QString nomeDiaSemana(int dia, bool abreviado)
{
    static const char *const nomes[] = {"domingo", "segunda-feira", "terça-feira", "quarta-feira",
                                        "quinta-feira", "sexta-feira", "sábado"};
    // dia must be 1 (domingo) to 7, and is used as a 1-based index. "terça-feira" abbreviates to
    // "ter".
    const QString nome = QString::fromUtf8(nomes[dia - 1]);
    return abreviado ? nome.left(3) : nome;
}

int diaDaSemana(const QDate &d, int primeiroDia)
{
    const int domingoPrimeiro = d.dayOfWeek() % 7 + 1;  // Qt: segunda 1 ... domingo 7
    const int primeiro = primeiroDia == 0 ? 1 : primeiroDia;
    // Shifts the count so the chosen first day is 1. A Wednesday (domingoPrimeiro 4) with
    // primeiroDia 2 (Monday) gives (4 - 2 + 7) % 7 + 1 = 3.
    return (domingoPrimeiro - primeiro + 7) % 7 + 1;
}

QDate inicioDaSemana(const QDate &d, int primeiroDia)
{
    // Steps back by the position minus one, so that Wednesday goes back 2 days to Monday.
    return d.addDays(1 - diaDaSemana(d, primeiroDia));
}

namespace {
QDate inicioDaPrimeiraSemana(int ano, int primeiroDia, int primeiraSemana)
{
    const QDate janeiro(ano, 1, 1);
    const QDate inicio = inicioDaSemana(janeiro, primeiroDia);
    const int dia = diaDaSemana(janeiro, primeiroDia);
    // Mode 2 keeps the week of 1 January only when 1 January is day 1 to 4, so at least four of
    // that week's days fall in the new year. Mode 3 keeps it only when the week starts on 1
    // January. Otherwise the next week is week one. Modes 0 and 1 always keep it.
    if (primeiraSemana == 2)
        return dia <= 4 ? inicio : inicio.addDays(7);
    if (primeiraSemana == 3)
        return dia == 1 ? inicio : inicio.addDays(7);
    return inicio;
}
}  // namespace

int semanaDoAno(const QDate &d, int primeiroDia, int primeiraSemana)
{
    QDate inicio = inicioDaPrimeiraSemana(d.year(), primeiroDia, primeiraSemana);
    // Antes da primeira semana: a última semana do ano anterior.
    if (d < inicio)
        inicio = inicioDaPrimeiraSemana(d.year() - 1, primeiroDia, primeiraSemana);
    // Counts whole weeks since that start, plus one. A date 10 days after the start is in week 2.
    return static_cast<int>(inicio.daysTo(d) / 7) + 1;
}

}  // namespace jet::calendario
