/*
 * Builds the SQL text of the operations query from the typed criteria, plus the grid caption and
 * which criteria boxes stay enabled. A receipt or invoice number overrides every other criterion,
 * both in the WHERE and in HabilitarCriterios.
 */
#include "Criterios.h"

#include "util/Formatos.h"
#include "util/Texto.h"

namespace query {

namespace {
bool preenchido(const QString &texto)
{
    return !texto.trimmed().isEmpty();
}

// Um código digitado, entre aspas simples e com as aspas internas dobradas
// (o aviso das aspas já barrou a consulta antes; aqui nada passa cru).
QString literal(const QString &codigo)
{
    // Trimming before quoting turns " A1 " into 'A1'; doubling the quotes keeps an embedded quote
    // inside the literal.
    return QStringLiteral("'") + util::dobrarAspas(codigo.trimmed()) + QStringLiteral("'");
}
}  // namespace

QString MontarClausulaWhere(const Criterios &c, const util::PeriodoSql &periodo)
{
    QString w;
    // As caixas de recibo e nota só aceitam algarismos; o que não for algarismo não chega ao SQL.
    if (preenchido(c.recibo)) {
        w = QStringLiteral(" WHERE ") + QStringLiteral("TABELA_VASILHAMES.CODIGO = ") + util::fSomenteDigitos(c.recibo);
    } else if (preenchido(c.nota)) {
        w = QStringLiteral(" WHERE ") + QStringLiteral("TABELA_VASILHAMES.NUM_NF = ") + util::fSomenteDigitos(c.nota);
    } else {
        w = QStringLiteral(" WHERE ") + QStringLiteral("TABELA_VASILHAMES.DIA BETWEEN ") + periodo.inicial
            + QStringLiteral(" AND ") + periodo.final;
        // -1 means every employee; with exclusao the comparison becomes <>.
        if (c.funcionario != -1)
            w += QStringLiteral(" AND TABELA_VASILHAMES.FUNCIONARIO ") + (c.exclusao ? QStringLiteral(" <> ") : QStringLiteral(" = "))
                 + QString::number(c.funcionario);
        // A final code turns the test into a range, even when the initial code is blank. With
        // exclusao and codes 10 to 20 this adds AND TABELA_VASILHAMES.CODIGO_VASILHAME NOT BETWEEN
        // '10' AND '20'.
        if (preenchido(c.codigoFim))
            w += QStringLiteral(" AND TABELA_VASILHAMES.CODIGO_VASILHAME ")
                 + (c.exclusao ? QStringLiteral("NOT BETWEEN") : QStringLiteral("BETWEEN")) + QStringLiteral(" ")
                 + literal(c.codigoIni) + QStringLiteral(" AND ") + literal(c.codigoFim);
        else if (preenchido(c.codigoIni))
            w += QStringLiteral(" AND TABELA_VASILHAMES.CODIGO_VASILHAME ") + (c.exclusao ? QStringLiteral(" <> ") : QStringLiteral(" = "))
                 + QStringLiteral(" ") + literal(c.codigoIni);
    }
    return w + QStringLiteral(" ");
}

QString instrucaoConsulta(const QString &clausulaWhere, bool semOrdem)
{
    // The nine fields follow the order of kColunasConsulta, so a column index is also a field
    // index. The LEFT JOINs keep rows whose product or employee is missing, leaving DESCRICAO or
    // NOME null.
    return QStringLiteral("SELECT ") + QStringLiteral("TABELA_VASILHAMES.CODIGO, ") + QStringLiteral("TABELA_VASILHAMES.DIA, ")
           + QStringLiteral("TABELA_FUN.NOME, ") + QStringLiteral("TABELA_VASILHAMES.CODIGO_VASILHAME, ")
           + QStringLiteral("TABELA_PRO.DESCRICAO, ") + QStringLiteral("TABELA_VASILHAMES.QUANTIDADE, ")
           + QStringLiteral("TABELA_VASILHAMES.QUANTIDADEBAIXADA, ") + QStringLiteral("TABELA_VASILHAMES.DATABAIXA, ")
           + QStringLiteral("TABELA_VASILHAMES.NUM_NF ")
           + QStringLiteral("FROM (TABELA_VASILHAMES LEFT JOIN TABELA_PRO ON TABELA_VASILHAMES.CODIGO_VASILHAME = "
                            "TABELA_PRO.CODIGO) LEFT JOIN TABELA_FUN ON TABELA_VASILHAMES.FUNCIONARIO = TABELA_FUN.CODIGO ")
           + clausulaWhere + (semOrdem ? QString() : QStringLiteral(" ORDER BY TABELA_VASILHAMES.DIA, TABELA_PRO.DESCRICAO"));
}

QString Criar_Caption(const Criterios &c)
{
    QString legenda = QStringLiteral("Consulta Operações");
    const QString diferente = c.exclusao ? QStringLiteral("<> ") : QString();
    // Only a positive code is shown, so 0 and -1 both leave the employee out. exclusao adds <>
    // before each value, e.g. Consulta Operações/Funcionário <> 5/Código <> 10 até 20.
    if (c.funcionario > 0)
        legenda += QStringLiteral("/") + QStringLiteral("Funcionário ") + diferente + QString::number(c.funcionario);
    if (preenchido(c.codigoIni))
        legenda += QStringLiteral("/") + QStringLiteral("Código ") + diferente
                   + (preenchido(c.codigoFim) ? c.codigoIni + QStringLiteral(" até ") + c.codigoFim : c.codigoIni);
    return legenda;
}

EstadoCriterios HabilitarCriterios(const QString &recibo, const QString &nota)
{
    EstadoCriterios e;
    e.livres = !preenchido(recibo) && !preenchido(nota);
    // When both are filled, the invoice keeps its box and the receipt box is disabled.
    if (preenchido(nota))
        e.recibo = false;
    else if (preenchido(recibo))
        e.nota = false;
    return e;
}

QString textoPeriodo(const Criterios &c)
{
    return QStringLiteral(" de ") + c.dataIni + QStringLiteral(" até ") + c.dataFim;
}

}  // namespace query
