#pragma once
// Os critérios da consulta de operações e os textos SQL que saem deles.
#include "util/Periodo.h"

#include <QString>

namespace query {

struct Criterios {
    QString dataIni, dataFim;  // dd/mm/aaaa
    QString recibo, nota;      // só algarismos
    int funcionario = -1;      // -1 = "Todos"
    QString codigoIni, codigoFim;
    bool exclusao = false;
};

// " WHERE ..." da consulta, com um branco no fim. periodo: os limites que
// fValidarPeriodo devolveu (não usados quando há recibo ou nota).
QString MontarClausulaWhere(const Criterios &c, const util::PeriodoSql &periodo);

// A instrução inteira da grade, com o WHERE dado; semOrdem: sem o ORDER BY
// (a soma do resumo sobre as mesmas linhas).
QString instrucaoConsulta(const QString &clausulaWhere, bool semOrdem = false);

// Legenda da grade: "Consulta Operações" mais funcionário e códigos.
QString Criar_Caption(const Criterios &c);

// HabilitarCriterios: com recibo ou nota, os outros critérios não valem.
struct EstadoCriterios {
    bool livres = true;  // período, funcionário, códigos e exclusão
    bool recibo = true;
    bool nota = true;
};
EstadoCriterios HabilitarCriterios(const QString &recibo, const QString &nota);

// " de " + data inicial + " até " + data final.
QString textoPeriodo(const Criterios &c);

}  // namespace query
