#pragma once
// Medidas tiradas da fonte que a tela usa de fato (Liberation e DejaVu são
// mais largas que as fontes para as quais os tamanhos em twips foram
// desenhados): nenhuma largura fixa corta uma palavra.
#include <QStringList>

class QLineEdit;
class QTableView;
class QWidget;

namespace ui {

// Largura mínima de uma caixa de texto para mostrar as amostras inteiras
// (uma data, a máscara vazia), além da largura em twips dada.
void caberTexto(QLineEdit *caixa, const QStringList &amostras, int larguraTwips);

// Largura mínima de um controle: a em twips ou a que o texto dele pede.
void caberNoTexto(QWidget *controle, int larguraTwips);

// A largura que a coluna pede: a do título e a das amostras de célula.
int larguraColuna(const QTableView *grade, int coluna, const QStringList &amostras = {});

}  // namespace ui
