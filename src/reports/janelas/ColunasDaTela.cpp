/*
 * Copies each report column's visibility, on-screen width in twips and dragged position from the
 * table view, matching them by model index.
 */
#include "ColunasDaTela.h"

#include <QHeaderView>
#include <QTableView>

namespace reports {

void colunasDaTela(std::vector<ColunaRelatorio> &colunas, const QTableView &grade)
{
    // At 96 DPI this is 15 twips per pixel.
    const double twipsPorPixel = 1440.0 / grade.logicalDpiX();
    for (int i = 0; i < static_cast<int>(colunas.size()); ++i) {
        ColunaRelatorio &c = colunas[static_cast<size_t>(i)];
        c.visivel = !grade.isColumnHidden(i);
        c.largura = grade.columnWidth(i) * twipsPorPixel;
        c.posicao = grade.horizontalHeader()->visualIndex(i);
    }
}

}  // namespace reports
