#pragma once
// Datas como o Jet as guarda: dias desde 30/12/1899, a hora como fração.
// São datas de calendário, sem fuso: os QDateTime que saem daqui vêm em UTC
// só para que o horário de verão não crie nem apague horas.
#include <QDateTime>
#include <QString>
#include <optional>

namespace util {

double paraNumeroJet(const QDateTime &momento);
double paraNumeroJet(const QDate &dia);
// Inválido quando o número está muito longe de qualquer data.
QDateTime deNumeroJet(double numero);

// Ano de 0 a 99 completado como o Windows: 00-29 são 2000, 30-99 são 1900.
int completarAno(int ano);

// Texto lido como o Windows em português do Brasil o lê: dia, mês, ano,
// e hora opcional; só a hora dá o dia zero (30/12/1899).
std::optional<QDateTime> lerDataBrasileira(const QString &texto);
// Literal #mês/dia/ano# do SQL do Access, também #aaaa-mm-dd#, nomes de mês
// e hora com AM/PM; dia e mês trocam quando o primeiro não pode ser mês.
std::optional<QDateTime> lerDataAmericana(const QString &texto);
// O literal #mm/dd/aaaa# de um dia, para montar SQL do Access.
QString literalDataJet(const QDate &dia);
// Como CStr de uma data no Windows brasileiro: dd/mm/aaaa, hh:mm:ss ou os dois.
QString textoDataBrasileira(double numero);

// Como CStr no Windows brasileiro: vírgula decimal, sem separador de milhar.
QString textoNumeroBrasileiro(double valor, int algarismos = 15);
// Como CDbl/CCur de um texto no Windows brasileiro: "." separa milhares.
std::optional<double> lerNumeroBrasileiro(const QString &texto);

}  // namespace util
