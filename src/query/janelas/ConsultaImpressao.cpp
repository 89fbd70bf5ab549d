// "&Imprimir" da consulta: o diálogo de impressão e depois o relatório da
// grade (na página do resultado) ou o resumo (na página do resumo).
#include "Consulta.h"

#include "query/ImpressaoConsulta.h"
#include "reports/DestinoPintura.h"
#include "reports/janelas/ColunasDaTela.h"
#include "reports/janelas/frm_Deposito.h"
#include "reports/janelas/frm_Mensagem.h"
#include "reports/janelas/frm_Ope_Impressao.h"
#include "sessao/Sessao.h"

#include <QLabel>
#include <QPainter>
#include <QTableView>

namespace query {

void Consulta::imprimirPelaBarra()
{
    if (!impressao)
        return;
    const reports::ContextoDialogoImpressao contexto{&sessao_, impressao, atualizacoes, contextoPdf(sessao_, atualizacoes)};
    // O nome sugerido do PDF, o mesmo da exportação.
    impressao->ImpressoraRelatorio.Nome = QStringLiteral("Consulta Operações");
    if (paginas_.pagina() == kResumo) {
        if (reports::fEscolherImpressora(contexto, true, true, true, false, this))
            Mostrar_Resumo(true);
    } else if (reports::fEscolherImpressora(contexto, false, false, true, false, this))
        Imprimir();  // a grade também no Zelta PDF, como o zelta-cli consulta --pdf
}

void Consulta::Imprimir()
{
    std::vector<reports::ColunaRelatorio> colunas = GradeConsulta::colunasPadrao();
    reports::colunasDaTela(colunas, *Grid);
    GradeConsulta grade(consulta_, legendaGrade(), windowTitle(), colunas);
    reports::frm_Mensagem progresso(impressao->CancelarProgresso, this);
    reports::ContextoRelatorio contexto = contextoRelatorio(sessao_, progresso);
    contexto.ambiente.dialogoSalvar = reports::dialogoSalvarPdf(this);
    query::Imprimir(consulta_, *impressao, grade, LinhasTotais, contexto);
}

void Consulta::Mostrar_Resumo(bool Impressora)
{
    if (!Impressora) {
        update();  // a página de resumo se desenha no paintEvent
        return;
    }
    reports::ProgressoSemJanela semProgresso;
    reports::ContextoRelatorio contexto = contextoRelatorio(sessao_, semProgresso);
    contexto.ambiente.dialogoSalvar = reports::dialogoSalvarPdf(this);
    imprimirResumo(consulta_, *impressao, windowTitle(), legendaGrade(), contexto);
}

void Consulta::pintarResumo()
{
    QPainter pintor(this);
    reports::ClassPrinter janela;
    janela.Inicializar(std::make_unique<reports::DestinoPintura>(&pintor, this, font()));
    reports::ContextoRelatorio contexto;
    contexto.ambiente.log = sessao_.destinoLog();
    reports::desenharResumo(janela, windowTitle(), QString(), linhasResumo(consulta_), contexto);
}

}  // namespace query
