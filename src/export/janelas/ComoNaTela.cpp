/*
 * Copies how a QTableView currently shows its grid into a GradeExportada: each column's visibility
 * and pixel width, the fonts of the cells and of the header, and the text, background and
 * alternate background colours.
 */
#include "ComoNaTela.h"

#include <QHeaderView>
#include <QTableView>

namespace exportacao {

namespace {
FonteGrade fonteDe(const QFont &f)
{
    return {f.pointSizeF(), f.bold(), f.italic()};
}
}  // namespace

void comoNaTela(GradeExportada &grade, const QTableView &tela)
{
    // Columns are matched by index and only the grid's own column count is walked, so view columns
    // beyond it are ignored.
    for (int c = 0; c < static_cast<int>(grade.colunas.size()); ++c) {
        ColunaExportada &coluna = grade.colunas[static_cast<size_t>(c)];
        coluna.visivel = !tela.isColumnHidden(c);
        coluna.larguraPixels = tela.columnWidth(c);
    }
    grade.fonte = fonteDe(tela.font());
    grade.fonteTitulos = fonteDe(tela.horizontalHeader()->font());
    grade.texto = tela.palette().color(QPalette::Text);
    grade.fundo = tela.palette().color(QPalette::Base);
    // fundoAlternado is only assigned when the view alternates row colours; otherwise it keeps
    // whatever value the grid already had.
    if (tela.alternatingRowColors())
        grade.fundoAlternado = tela.palette().color(QPalette::AlternateBase);
}

}  // namespace exportacao
