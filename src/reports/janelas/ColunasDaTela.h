#pragma once
// As colunas do relatório como a grade da janela as mostra: escondidas não
// saem, a largura é a da tela e a ordem é a que o operador arrastou.
#include "reports/GradeRelatorio.h"

class QTableView;

namespace reports {

// Uma coluna por coluna do modelo da grade, na ordem dos índices.
void colunasDaTela(std::vector<ColunaRelatorio> &colunas, const QTableView &grade);

}  // namespace reports
