#pragma once
// O modelo das barras de comando: botões numerados por posição, com id,
// legenda, descrição e estados. As janelas desenham; a lógica fica aqui.
#include <QString>
#include <vector>

namespace ui {

struct Botao {
    int id = 0;
    QString legenda;    // com "&" antes da letra de atalho
    QString descricao;  // dica
    bool habilitado = true;
    bool visivel = true;
    bool marcado = false;
    bool iniciaGrupo = false;
};

struct Barra {
    QString nome = QStringLiteral("Standard");
    std::vector<Botao> botoes;
    Botao *botao(int id);
};

void pAdicionarBotao(Barra &barra, int id, const QString &legenda, const QString &descricao, bool habilitado,
                     bool iniciaGrupo);
// posicao é 0-based e volta incrementada, como no chamador.
void pMarcarBotao(Barra &barra, int &posicao);
void pHabilitarBotoes(Barra &barra, bool habilitar);
void pEstadoBotoes(Barra &barra, int comando);
// Alt + letra: o id do botão a executar (0 se nenhum). A tecla é consumida
// de qualquer forma quando é Alt + letra; teclaConsumida diz se foi.
int pExecutarAtalho(const Barra &barra, int tecla, int shift, bool &teclaConsumida);

}  // namespace ui
