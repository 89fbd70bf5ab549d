// "&Imprimir" e "E&xportar" dos vasilhames em aberto: os mesmos diálogos da
// consulta, sobre a grade como a janela a mostra.
#include "Abertos.h"

#include "export/ContextoSessao.h"
#include "export/janelas/ComoNaTela.h"
#include "export/janelas/ExportarExcelHtml.h"
#include "query/ContextoImpressao.h"
#include "query/ImpressaoAbertos.h"
#include "reports/janelas/ColunasDaTela.h"
#include "reports/janelas/frm_Deposito.h"
#include "reports/janelas/frm_Mensagem.h"
#include "reports/janelas/frm_Ope_Impressao.h"
#include "sessao/Sessao.h"

#include <QTableView>

namespace query {

void Abertos::imprimir()
{
    // With no print state, printing does nothing.
    if (!impressao)
        return;
    // Waiting first means tabela() and the grid hold the latest requested date and view.
    esperarCalculo();
    const reports::ContextoDialogoImpressao dialogo{&sessao_, impressao, atualizacoes, contextoPdf(sessao_, atualizacoes)};
    // O nome sugerido do PDF, o mesmo da exportação.
    impressao->ImpressoraRelatorio.Nome = QString::fromUtf8(kJanelaAbertos);
    // If the printer choice is cancelled, nothing is printed.
    if (!reports::fEscolherImpressora(dialogo, false, false, true, false, this))
        return;
    std::vector<reports::ColunaRelatorio> colunas = GradeAbertos::colunasAbertos(tabela());
    // The report columns are adjusted to the grid as it is shown, so the printout follows the
    // on-screen columns.
    reports::colunasDaTela(colunas, *Grid);
    GradeAbertos grade(tabela(), legenda_, colunas);
    reports::frm_Mensagem progresso(impressao->CancelarProgresso, this);
    reports::ContextoRelatorio contexto = contextoRelatorio(sessao_, progresso);
    contexto.ambiente.dialogoSalvar = reports::dialogoSalvarPdf(this);
    imprimirAbertos(*impressao, grade, tabela(), contexto);
}

void Abertos::exportar()
{
    esperarCalculo();
    // Export works from the model and the current legend, after any pending calculation has
    // finished.
    exportacao::GradeExportada grade = exportacao::gradeDosAbertos(modelo_, legenda_);
    exportacao::comoNaTela(grade, *Grid);
    QStringList LinhasTotais = tabela().totais;
    const mod_TratamentoErro::DestinoLog log = sessao_.destinoLog();
    exportacao::ExportarExcelHtml janela(this, std::move(grade), QString::fromUtf8(kJanelaAbertos), LinhasTotais,
                                         exportacao::contextoExportacao(sessao_, QString::fromUtf8(kJanelaAbertos)),
                                         log);
    // The export window is modal and owns the grid it was given until it closes.
    janela.exec();
}

}  // namespace query
