#pragma once
// A impressão da consulta, igual na janela e no zelta-cli: o relatório da
// grade com as linhas de totais e o resumo impresso.
#include "ContextoImpressao.h"
#include "GradeConsulta.h"
#include "reports/ResumoImpresso.h"

namespace query {

// Imprimir(): Gerar_Totais, o relatório da grade, LinhasTotais de volta ao vazio.
reports::ResultadoRelatorio Imprimir(ConsultaOperacoes &consulta, reports::EstadoImpressao &estado,
                                     GradeConsulta &grade, QStringList &LinhasTotais,
                                     const reports::ContextoRelatorio &contexto);

// As duas linhas do resumo, com os totais da consulta.
std::vector<reports::LinhaResumo> linhasResumo(const ConsultaOperacoes &consulta);

// Mostrar_Resumo(True): os dois totais na impressora dos relatórios.
bool imprimirResumo(ConsultaOperacoes &consulta, reports::EstadoImpressao &estado, const QString &legendaJanela,
                    const QString &legendaGrade, const reports::ContextoRelatorio &contexto);

}  // namespace query
