/*
 * Builds the GradeExportada descriptions for the two query screens and walks a model's rows,
 * letting it fetch more as needed. Both builders point the grade at the given model without owning
 * it, mark every column visible and pick each column's value type from the query's column tables.
 */
#include "GradeExportada.h"

#include "query/ColunasConsulta.h"
#include "query/ModeloAbertos.h"

namespace exportacao {

void paraCadaLinha(QAbstractItemModel &modelo, const std::function<void(int)> &linha)
{
    // When r reaches the current row count, the model is asked for more; the loop stops if it
    // cannot fetch, or if the fetch added no rows, so a model that returns nothing new cannot loop
    // forever.
    for (int r = 0;; ++r) {
        if (r == modelo.rowCount()) {
            if (!modelo.canFetchMore({}))
                return;
            modelo.fetchMore({});
            if (r == modelo.rowCount())
                return;
        }
        linha(r);
    }
}

GradeExportada gradeDaConsulta(QAbstractItemModel &modelo, const QString &legenda)
{
    GradeExportada g;
    g.modelo = &modelo;
    g.legenda = legenda;
    g.nomeFolha = QStringLiteral("Consulta Operações");
    for (int c = 0; c < query::kColunas; ++c) {
        const query::ColunaConsulta &coluna = query::kColunasConsulta[c];
        // kColunaDia keeps its time, kColunaDataBaixa keeps only the date, columns that
        // colunaDeNumero accepts are numbers, and all others are text.
        const TipoValor tipo = c == query::kColunaDia        ? TipoValor::DataHora
                               : c == query::kColunaDataBaixa ? TipoValor::Data
                               : query::colunaDeNumero(c)     ? TipoValor::Numero
                                                              : TipoValor::Texto;
        // 15 twips por pixel, como a grade de origem.
        g.colunas.push_back({QString::fromLatin1(coluna.formato), true, tipo, coluna.largura / 15});
    }
    return g;
}

GradeExportada gradeDosAbertos(query::ModeloAbertos &modelo, const QString &legenda)
{
    GradeExportada g;
    g.modelo = &modelo;
    g.legenda = legenda;
    g.nomeFolha = QString::fromUtf8(query::kJanelaAbertos);
    using T = query::TipoColunaAbertos;
    // One column per type in the model's table. Only quantities get "Standard", which
    // formatoNaPlanilha treats as currency. Texto and Numero kinds both go out as text, Data as a
    // date, and the rest as numbers. Width 0 sizes the column from its cell text.
    for (const T tipo : modelo.tabela().tipos)
        g.colunas.push_back({tipo == T::Quantidade ? QStringLiteral("Standard") : QString(), true,
                             tipo == T::Texto || tipo == T::Numero ? TipoValor::Texto
                             : tipo == T::Data ? TipoValor::Data
                                               : TipoValor::Numero,
                             0});
    return g;
}

}  // namespace exportacao
