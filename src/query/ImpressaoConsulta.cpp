/*
 * Prints the consultation grid with freshly generated totals, and prints the two-line summary of
 * received and written-off totals, both through the shared report printers.
 */
#include "ImpressaoConsulta.h"

namespace query {

reports::ResultadoRelatorio Imprimir(ConsultaOperacoes &consulta, reports::EstadoImpressao &estado,
                                     GradeConsulta &grade, QStringList &LinhasTotais,
                                     const reports::ContextoRelatorio &contexto)
{
    // Totals are regenerated right before each print. Afterwards the caller's list is reset to one
    // empty string, not to an empty list.
    LinhasTotais = consulta.Gerar_Totais();
    const reports::ResultadoRelatorio r = reports::ImprimirGrade(estado, grade, LinhasTotais, contexto);
    LinhasTotais = QStringList{QString()};
    return r;
}

std::vector<reports::LinhaResumo> linhasResumo(const ConsultaOperacoes &consulta)
{
    return {{QStringLiteral("Total de vasilhames recebidos "), consulta.vTotalRecebido},
            {QStringLiteral("Total de vasilhames baixados "), consulta.vTotalBaixado}};
}

bool imprimirResumo(ConsultaOperacoes &consulta, reports::EstadoImpressao &estado, const QString &legendaJanela,
                    const QString &legendaGrade, const reports::ContextoRelatorio &contexto)
{
    return reports::imprimirResumo(estado, legendaJanela, legendaGrade, linhasResumo(consulta), contexto);
}

}  // namespace query
