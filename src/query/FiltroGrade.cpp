/*
 * Builds the SQL pieces the grid applies on top of the query: an ORDER BY term and a filter from
 * the selected cells. It then wraps the query as a subquery that carries them.
 */
#include "FiltroGrade.h"

#include "util/Texto.h"

namespace query {

QString textoOrdem(const QString &campo, bool crescente)
{
    return QStringLiteral("[") + campo + QStringLiteral("]") + (crescente ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
}

QString textoFiltro(const ModeloConsulta &modelo, const std::vector<long> &linhas, const std::vector<int> &colunas)
{
    if (linhas.empty())
        return {};
    QString filtro;
    for (size_t k = 0; k < colunas.size(); ++k) {
        const int coluna = colunas[k];
        const QString campo = QStringLiteral("[") + QLatin1String(kColunasConsulta[coluna].campo) + QStringLiteral("]");
        // Each column after the first wraps what came before, so two columns give (filter of
        // first) and (filter of second).
        if (k > 0)
            filtro = QStringLiteral("(") + filtro + QStringLiteral(") and (");
        QStringList lista;
        bool brancos = false;
        for (long linha : linhas) {
            const Valor v = modelo.valor(linha, coluna);
            QString item;
            if (v.tipo == Valor::Texto && !v.texto.isEmpty()) {
                item = QStringLiteral("'") + util::dobrarAspas(v.texto) + QStringLiteral("'");
                // Repeated texts go into the list once; numbers are not checked for repeats.
                if (lista.contains(item))
                    continue;
            } else if (v.tipo == Valor::Numero) {
                // Datas já são números de dias; o ponto é o decimal do SQL.
                item = QString::number(v.numero, 'g', 15);
            } else {
                // Empty text and null both count as blanks and become isnull on the field, not a
                // list entry.
                brancos = true;  // vazio ou nulo
                continue;
            }
            lista << item;
        }
        const QString in = campo + QStringLiteral(" in(") + lista.join(QLatin1Char(',')) + QStringLiteral(")");
        const QString nulo = QStringLiteral("isnull(") + campo + QStringLiteral(")");
        // A column with both values and blanks yields [campo] in(...) or isnull([campo]).
        if (!lista.isEmpty() && brancos)
            filtro += in + QStringLiteral(" or ") + nulo;
        else if (brancos)
            filtro += nulo;
        else if (!lista.isEmpty())
            filtro += in;
        if (k > 0)
            filtro += QStringLiteral(")");
    }
    return filtro;
}

QString instrucaoFiltrada(const QString &instrucao, const QStringList &filtros, const QString &ordem)
{
    if (filtros.isEmpty() && ordem.isEmpty())
        return instrucao;
    // Each filter is ANDed in order over the subquery zelta_origem, e.g. two filters give WHERE
    // (f1) AND (f2); with no filter and no order the statement is returned unchanged.
    QString sql = QStringLiteral("SELECT * FROM (") + instrucao + QStringLiteral(") AS zelta_origem");
    for (int i = 0; i < filtros.size(); ++i)
        sql += (i == 0 ? QStringLiteral(" WHERE (") : QStringLiteral(" AND (")) + filtros[i] + QStringLiteral(")");
    if (!ordem.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + ordem;
    return sql;
}

}  // namespace query
