/*
 * Operates on a toolbar held as a vector of buttons in position order. Buttons are found by id
 * with a linear scan, so when ids repeat the first one wins. Marking works by position, while
 * visibility and shortcuts work by id.
 */
#include "BarraComandos.h"

namespace ui {

Botao *Barra::botao(int id)
{
    for (Botao &b : botoes)
        if (b.id == id)
            return &b;
    return nullptr;
}

void pAdicionarBotao(Barra &barra, int id, const QString &legenda, const QString &descricao, bool habilitado,
                     bool iniciaGrupo)
{
    Botao b;
    b.id = id;
    b.legenda = legenda;
    b.descricao = descricao;
    b.habilitado = habilitado;
    b.iniciaGrupo = iniciaGrupo;
    barra.botoes.push_back(b);
}

void pMarcarBotao(Barra &barra, int &posicao)
{
    // The position is incremented first, so 0 marks index 0. Every other button is unmarked, and a
    // position past the end leaves all of them unmarked.
    ++posicao;
    for (size_t i = 0; i < barra.botoes.size(); ++i)
        barra.botoes[i].marcado = static_cast<int>(i) + 1 == posicao;
}

void pHabilitarBotoes(Barra &barra, bool habilitar)
{
    // Starts at 1, so the first button keeps its enabled state and only loses its mark.
    for (size_t i = 1; i < barra.botoes.size(); ++i)
        barra.botoes[i].habilitado = habilitar;
    if (!barra.botoes.empty())
        barra.botoes.front().marcado = false;
}

void pEstadoBotoes(Barra &barra, int comando)
{
    // Commands 74, 77 and 78 leave visibility unchanged. Otherwise the pressed button and buttons
    // 70 and 71 keep theirs. For example, command 70 shows only 73, and command 71 shows every
    // other button.
    if (comando == 74 || comando == 77 || comando == 78)
        return;
    for (Botao &b : barra.botoes) {
        if (b.id == comando || b.id == 70 || b.id == 71)
            continue;
        if (b.id == 73)
            b.visivel = comando == 70 || comando == 71;
        else if (b.id == 74)
            b.visivel = comando == 71 || comando == 73;
        else
            b.visivel = comando == 71;
    }
}

int pExecutarAtalho(const Barra &barra, int tecla, int shift, bool &teclaConsumida)
{
    teclaConsumida = false;
    const bool letra = tecla >= 'A' && tecla <= 'Z';
    if (shift != 4 || !letra)
        return 0;
    teclaConsumida = true;
    // The caption is uppercased, so "&s" and "&S" both match. The first enabled, visible button in
    // order wins.
    const QString marca = QStringLiteral("&") + QChar(tecla);
    for (const Botao &b : barra.botoes)
        if (b.habilitado && b.visivel && b.legenda.toUpper().contains(marca))
            return b.id;
    return 0;
}

}  // namespace ui
