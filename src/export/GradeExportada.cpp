#include "GradeExportada.h"

#include "query/ColunasConsulta.h"

namespace exportacao {

GradeExportada gradeDaConsulta(QAbstractItemModel &modelo, const QString &legenda)
{
    GradeExportada g;
    g.modelo = &modelo;
    g.legenda = legenda;
    for (const query::ColunaConsulta &c : query::kColunasConsulta)
        g.colunas.push_back({QString::fromLatin1(c.formato), true});
    return g;
}

}  // namespace exportacao
