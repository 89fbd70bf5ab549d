#include "GradeExportada.h"

#include "query/ColunasConsulta.h"
#include "query/ModeloAbertos.h"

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

GradeExportada gradeDosAbertos(query::ModeloAbertos &modelo, const QString &legenda)
{
    GradeExportada g;
    g.modelo = &modelo;
    g.legenda = legenda;
    for (const query::TipoColunaAbertos tipo : modelo.tabela().tipos)
        g.colunas.push_back({tipo == query::TipoColunaAbertos::Quantidade ? QStringLiteral("Standard") : QString(), true});
    return g;
}

}  // namespace exportacao
