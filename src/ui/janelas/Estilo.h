#pragma once
// Geometria em twips e a aparência dos temas nas janelas do Qt.
#include <QRect>
#include <QString>

class QLabel;
class QWidget;
class QMenu;

namespace ui {

// 15 twips por pixel a 96 dpi, ajustado ao dpi lógico da tela.
int twips(int valor);
QRect twips(int x, int y, int largura, int altura);
// De pixels a twips, o inverso de twips(): twips(emTwips(p)) == p.
int emTwips(int pixels);

// A fonte livre é mais larga que a MS Sans Serif: diminui o tamanho do
// rótulo até o texto caber na largura dele.
void caberNaLargura(QLabel *rotulo);

// pAplicarTema: resolve o id (com os retornos) e aplica às barras (menus).
// Os recursos dos temas são lidos de caminhoSistema.
void pAplicarTema(int &id, QWidget *barras, const QString &caminhoSistema);
// pEstilizarJanela: fundo do tema aplicado, rótulos transparentes, grades
// com linhas alternadas.
void pEstilizarJanela(QWidget *janela, bool manterFundo, bool manterGrades, bool semMoldura);

// A borda fixa das janelas sem barra de título (Senha, número do recibo):
// sem ela o diálogo se confunde com a janela de baixo. Depois do tamanho.
void molduraFixa(QWidget *janela);

// Teclado como no sistema de origem: Enter aperta o botão com o foco, e o
// botão com foco mostra a marca de foco.
void prepararTeclado(QWidget *janela);

// Preparação padrão de toda janela ao carregar (inclui prepararTeclado).
class Objetos_Inicializar {
public:
    void Inicializar(QWidget *janela, bool vMostrarEditaveis = false, bool vSemJanela = false,
                     bool vNaoAlterarGrids = false, bool vNaoTrocarFundoForm = false);

private:
    QWidget *cForm = nullptr;
};

}  // namespace ui
