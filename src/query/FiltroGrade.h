#pragma once
// Os textos de ordenação e de filtro pela seleção que a grade aplica ao
// conjunto de registros, e a instrução que sai deles.
#include "ModeloConsulta.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace query {

// "[" + campo + "] ASC" ou " DESC".
QString textoOrdem(const QString &campo, bool crescente);

// Filtro pelas linhas selecionadas nas colunas dadas (1 a 4): listas "in(...)"
// e "isnull(...)" para os brancos. Textos lidos do banco entram entre aspas,
// com as aspas internas dobradas. Vazio quando não há linha selecionada.
QString textoFiltro(const ModeloConsulta &modelo, const std::vector<long> &linhas, const std::vector<int> &colunas);

// A instrução com os filtros (cada um sobre o resultado do anterior) e a ordem.
QString instrucaoFiltrada(const QString &instrucao, const QStringList &filtros, const QString &ordem);

}  // namespace query
