/*
 * Keeps the command-bar state of the consultation window. The constructor adds six buttons and
 * shows the selection page. executar records the command, updates the buttons and marks the tab of
 * the page. Opening the results enables the result commands through HabilitarComandos.
 */
#include "PaginasConsulta.h"

namespace query {

PaginasConsulta::PaginasConsulta()
{
    const struct {
        int id;
        const char *legenda, *dica;
    } botoes[] = {
        {kSelecao, "&Seleção", "Seleções da Consulta"},    {kResultado, "&Compras", "Resultado da Consulta"},
        {kResumo, "&Resumo", "Resumo da Consulta"},        {kImprimir, "&Imprimir", "Imprimir Consulta"},
        {kExportar, "E&xportar", "Exportar Dados da Consulta"}, {kFiltrar, "Fil&trar Seleção", "Filtrar Consulta"},
    };
    for (const auto &b : botoes)
        ui::pAdicionarBotao(barra, b.id, QString::fromUtf8(b.legenda), QString::fromUtf8(b.dica), b.id == kSelecao, false);
    executar(kSelecao);
}

void PaginasConsulta::executar(int comando)
{
    vComandoAtual = comando;
    ui::pEstadoBotoes(barra, comando);
    // Only the three page commands map to tabs 0, 1 and 2; kImprimir, kExportar and kFiltrar leave
    // the marked tab as it is.
    int aba = -1;
    if (comando == kSelecao)
        aba = 0;
    else if (comando == kResultado)
        aba = 1;
    else if (comando == kResumo)
        aba = 2;
    if (aba >= 0)
        ui::pMarcarBotao(barra, aba);
    if (comando == kResultado) {
        // The result button is enabled first, so HabilitarComandos passes its guard and enables
        // Resumo, Imprimir, Exportar and Filtrar.
        barra.botao(kResultado)->habilitado = true;
        HabilitarComandos();
    }
}

void PaginasConsulta::HabilitarComandos()
{
    if (!barra.botao(kResultado)->habilitado)
        return;
    for (int id : {kResumo, kImprimir, kExportar, kFiltrar})
        barra.botao(id)->habilitado = true;
}

int PaginasConsulta::pagina() const
{
    // The id of the first marked button; with none marked, kSelecao.
    for (const ui::Botao &b : barra.botoes)
        if (b.marcado)
            return b.id;
    return kSelecao;
}

QString PaginasConsulta::titulo(const QString &vPeriodoTexto) const
{
    const QString base = QStringLiteral("Consulta Operações");
    // The period is appended with no separator, so any spacing must come from vPeriodoTexto.
    return vComandoAtual == kSelecao ? base : base + vPeriodoTexto;
}

}  // namespace query
