// O comando "E&xportar" da consulta: a janela de exportação sobre a grade.
#include "Consulta.h"

#include "export/Planilha.h"
#include "export/janelas/ExportarExcelHtml.h"
#include "receipt/DadosEmpresa.h"
#include "sessao/Sessao.h"

#include <QHeaderView>
#include <QTableView>

namespace query {

namespace {
exportacao::FonteGrade fonteDe(const QFont &f)
{
    return {f.pointSizeF(), f.bold(), f.italic()};
}
}  // namespace

void Consulta::pExportar()
{
    LinhasTotais = consulta_.Gerar_Totais();
    exportacao::GradeExportada grade = exportacao::gradeDaConsulta(consulta_.modelo(), legendaGrade());
    for (int c = 0; c < kColunas; ++c)
        grade.colunas[static_cast<size_t>(c)].visivel = !Grid->isColumnHidden(c);
    grade.fonte = fonteDe(Grid->font());
    grade.fonteTitulos = fonteDe(Grid->horizontalHeader()->font());
    grade.texto = Grid->palette().color(QPalette::Text);
    grade.fundo = Grid->palette().color(QPalette::Base);
    if (Grid->alternatingRowColors())
        grade.fundoAlternado = Grid->palette().color(QPalette::AlternateBase);
    exportacao::ContextoExportacao contexto{
        sessao_.ambiente.caminhoSistema,
        {receipt::DadosEmpresa::carregar(sessao_.bancoLocal).Nome, sessao_.ambiente.versaoSistema, windowTitle(), {}},
        exportacao::perfilCalcPadrao()};
    const mod_TratamentoErro::DestinoLog log = sessao_.destinoLog();
    exportacao::ExportarExcelHtml janela(this, std::move(grade), QStringLiteral("Consulta Operações"), LinhasTotais,
                                         std::move(contexto), log);
    janela.exec();
    LinhasTotais = QStringList{QString()};
}

}  // namespace query
