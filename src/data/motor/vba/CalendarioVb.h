#pragma once
// O calendário do VB em português do Brasil: nomes de mês e de dia da semana,
// dia da semana e semana do ano com o primeiro dia e a primeira semana que
// Weekday, DatePart, DateDiff e Format recebem.
#include <QDate>
#include <QString>

namespace jet::calendario {

// Primeiro dia da semana: 1 domingo ... 7 sábado; 0 é o do sistema (domingo).
// Primeira semana do ano: 1 a que tem 1º de janeiro (0 é o do sistema),
// 2 a primeira com quatro dias, 3 a primeira completa.
bool primeiroDiaValido(int primeiroDia);
bool primeiraSemanaValida(int primeiraSemana);

struct Opcoes {
    int primeiroDia = 1;
    int primeiraSemana = 1;
};

QString nomeMes(int mes, bool abreviado);
// dia: 1 domingo ... 7 sábado.
QString nomeDiaSemana(int dia, bool abreviado);

// 1 a 7, contando do primeiro dia da semana.
int diaDaSemana(const QDate &d, int primeiroDia);
int semanaDoAno(const QDate &d, int primeiroDia, int primeiraSemana);
// Primeiro dia da semana que contém d.
QDate inicioDaSemana(const QDate &d, int primeiroDia);

}  // namespace jet::calendario
