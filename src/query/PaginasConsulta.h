#pragma once
// As páginas da janela de consulta (seleção, resultado, resumo) e os botões
// da barra de comandos que as trocam: o estado, sem a janela.
#include "ui/BarraComandos.h"

#include <QString>

namespace query {

enum Comando : int { kSelecao = 70, kResultado = 71, kResumo = 73, kImprimir = 74, kExportar = 77, kFiltrar = 78 };

class PaginasConsulta {
public:
    // Criar_Menu: os seis botões, só "&Seleção" habilitado.
    PaginasConsulta();

    ui::Barra barra;
    int vComandoAtual = kSelecao;

    // A parte de Executar_Comando que muda a barra: visibilidade pela página,
    // o botão marcado das três abas e, no resultado, os comandos habilitados.
    void executar(int comando);
    // Consulta recusada ou vazia: só "&Seleção" fica habilitado, desmarcado.
    void desabilitarResultado() { ui::pHabilitarBotoes(barra, false); }
    // HabilitarComandos: com o resultado habilitado, os comandos dele também.
    void HabilitarComandos();

    // A página que está à mostra (a marcada; 74 não troca de página).
    int pagina() const;
    // "Consulta Operações", mais o período fora da seleção.
    QString titulo(const QString &vPeriodoTexto) const;
};

}  // namespace query
