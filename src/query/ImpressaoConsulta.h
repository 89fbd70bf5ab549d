#pragma once
// A impressão da consulta, igual na janela e no zelta-cli: o relatório da
// grade com as linhas de totais e o resumo impresso.
#include "GradeConsulta.h"
#include "reports/ClassDllPDF.h"
#include "reports/ImprimirGrade.h"
#include "reports/ResumoImpresso.h"

class Sessao;
namespace updates {
class ClassAtualizacoes;
}

namespace query {

// O escritor de PDF desta sessão: a pasta do programa, a Tessela do registro
// e as configurações do banco que o componente recebe.
reports::ContextoPdf contextoPdf(Sessao &sessao, updates::ClassAtualizacoes *registro);
// A loja, a versão e a máscara de preço do cabeçalho, o log e o progresso.
reports::ContextoRelatorio contextoRelatorio(Sessao &sessao, reports::Progresso &progresso);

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
