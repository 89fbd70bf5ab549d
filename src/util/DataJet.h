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
QDateTime deNumeroJet(double numero);

// Texto lido como o Windows em português do Brasil o lê: dia, mês, ano,
// e hora opcional; só a hora dá o dia zero (30/12/1899).
std::optional<QDateTime> lerDataBrasileira(const QString &texto);
// Literal #mês/dia/ano# do SQL do Access.
std::optional<QDateTime> lerDataAmericana(const QString &texto);

// Como CStr no Windows brasileiro: vírgula decimal, sem separador de milhar.
QString textoNumeroBrasileiro(double valor);
// Como CDbl/CCur de um texto no Windows brasileiro: "." separa milhares.
std::optional<double> lerNumeroBrasileiro(const QString &texto);

}  // namespace util
