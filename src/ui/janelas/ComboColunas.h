#pragma once
// Os combos de uma lista com código (funcionários, fornecedores,
// categorias): a caixa mostra o nome; a lista aberta, o nome e o código em
// duas colunas. O código vai como dado do item (número quando é um número).
#include "data/CarregarLista.h"

class QComboBox;

namespace ui {

// Enche o combo com os itens; duas colunas quando a lista tem códigos. A
// seleção fica com quem chama.
void encherCombo(QComboBox *combo, const ItensLista &itens);

}  // namespace ui
