#pragma once
// A grade exportada como a janela a mostra: as colunas escondidas não saem
// e cada célula leva as fontes (das linhas e dos títulos), as cores e as
// linhas alternadas da grade.
#include "export/GradeExportada.h"

class QTableView;

namespace exportacao {

void comoNaTela(GradeExportada &grade, const QTableView &tela);

}  // namespace exportacao
