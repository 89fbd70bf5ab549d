// O comando "E&xportar" da consulta: a janela de exportação sobre a grade.
#include "Consulta.h"

#include "export/ContextoSessao.h"
#include "export/janelas/ComoNaTela.h"
#include "export/janelas/ExportarExcelHtml.h"
#include "sessao/Sessao.h"

namespace query {

// Totals are generated first so the export window receives them with the grid; the window is
// modal, so the reset below runs only after it closes.
void Consulta::pExportar()
{
    LinhasTotais = consulta_.Gerar_Totais();
    exportacao::GradeExportada grade = exportacao::gradeDaConsulta(consulta_.modelo(), legendaGrade());
    exportacao::comoNaTela(grade, *Grid);
    exportacao::ContextoExportacao contexto = exportacao::contextoExportacao(sessao_, windowTitle());
    const mod_TratamentoErro::DestinoLog log = sessao_.destinoLog();
    exportacao::ExportarExcelHtml janela(this, std::move(grade), QStringLiteral("Consulta Operações"), LinhasTotais,
                                         std::move(contexto), log);
    janela.exec();
    // Resets to the same single-empty-string list the header gives as the initial value, not to an
    // empty list.
    LinhasTotais = QStringList{QString()};
}

}  // namespace query
