#pragma once
// Datas e períodos digitados pelo operador, e o texto SQL do período das
// consultas (dias guardados como números de data do Jet).
#include <QDate>
#include <QString>
#include <initializer_list>
#include <optional>
#include <utility>

namespace util {

// Uma data escrita exatamente como dd/mm/aaaa, com ano acima de 1900:
// 01/02/2024 vale, 1/2/2024 e 31/02/2024 não.
bool fDataValida(const QString &texto);

// Do dia 1º do mês de hoje até hoje, como dd/mm/aaaa.
std::pair<QString, QString> pPeriodoDoMes(const QDate &hoje = QDate::currentDate());

// Os limites do período como expressões do Access.
struct PeriodoSql {
    QString inicial;
    QString final;
};
enum class CampoPeriodo { Inicial, Final };

// Confere as duas datas e devolve os limites; numa falha mostra a mensagem
// (estilo 16) e diz em que campo pôr o foco. No modo restaurante o dia vai
// das 06:00 às 05:59:59 do dia seguinte.
std::optional<PeriodoSql> fValidarPeriodo(const QString &inicial, const QString &final, bool restaurante,
                                          CampoPeriodo *campoComErro = nullptr);

// O aviso das aspas simples: verdadeiro, depois de avisar o operador, quando
// algum dos textos tem uma (ela fecharia o texto no SQL da consulta).
bool fTemApostrofo(std::initializer_list<QString> textos);

}  // namespace util
