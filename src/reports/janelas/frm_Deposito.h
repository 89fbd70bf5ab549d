#pragma once
// O diálogo de salvar do PDF ("Arquivo PDF (*.pdf)"), como a impressora dos
// relatórios o pede ao terminar um documento com o operador.
#include "reports/ClassPrinter.h"

class QWidget;

namespace reports {

// Vazio quando o operador cancela. A confirmação de substituir é do
// ClassPrinter, não do diálogo.
std::function<std::optional<QString>(const QString &pasta, const QString &nome)> dialogoSalvarPdf(QWidget *dono);

}  // namespace reports
