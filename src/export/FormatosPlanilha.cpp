/*
 * Decides how a spreadsheet should format each grid column and names columns by letter.
 * colunasFormatadas walks the visible columns, counting only those for the letter, and keeps just
 * the ones that get a format.
 */
#include "FormatosPlanilha.h"

#include "GradeExportada.h"

namespace exportacao {

FormatoPlanilha formatoNaPlanilha(const QString &formatoGrade)
{
    const QString f = formatoGrade.toLower();
    if (f == QLatin1String("standard") || f == QLatin1String("currency"))
        return FormatoPlanilha::Moeda;
    if (!f.contains(QLatin1Char('/')))
        return FormatoPlanilha::Texto;
    return FormatoPlanilha::ComoLido;
}

QString letraColuna(int visivel)
{
    QString letras;
    // Bijective base 26: visivel 27 gives n = 28, which adds 'B', then n = 1 adds 'A', so the
    // result is "AB".
    for (int n = visivel + 1; n > 0; n = (n - 1) / 26)
        letras.prepend(QChar(u'A' + (n - 1) % 26));
    return letras;
}

std::vector<ColunaPlanilha> colunasFormatadas(const GradeExportada &grade)
{
    std::vector<ColunaPlanilha> r;
    int visivel = 0;
    for (const ColunaExportada &c : grade.colunas) {
        if (!c.visivel)
            continue;
        const FormatoPlanilha f = formatoNaPlanilha(c.formato);
        if (f != FormatoPlanilha::ComoLido)
            r.push_back({letraColuna(visivel), f});
        // Counted for every visible column, formatted or not, so each letter matches the column's
        // position on the sheet.
        ++visivel;
    }
    return r;
}

}  // namespace exportacao
