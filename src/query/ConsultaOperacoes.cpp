/*
 * Runs the operations query. Consulta builds the WHERE and the base statement. Each later ordenar
 * or filtrar rebuilds the current statement from that base plus the accumulated filters and order,
 * reopens the model from scratch and reapplies the column mark. Recalcular_Resumo asks the
 * database for totals over the same filtered rows, so the summary also covers rows the grid has
 * not read yet.
 */
#include "ConsultaOperacoes.h"

#include "FiltroGrade.h"
#include "data/motor/dao/Motor.h"
#include "util/DataJet.h"
#include "util/Mensagem.h"

namespace query {

namespace {
std::unique_ptr<FonteLinhas> abrirFonte(jet::Database &banco, const QString &sql)
{
    // The recordset is forward-only, so the model pulls rows as the grid advances and cannot step
    // back; any change of order or filter therefore opens a new recordset.
    return std::make_unique<FonteRecordset>(banco.OpenRecordset(sql, jet::dbOpenForwardOnly));
}
}  // namespace

ConsultaOperacoes::ConsultaOperacoes(jet::Database &banco, bool restaurante) : banco_(banco), restaurante_(restaurante) {}

ConsultaOperacoes::Resultado ConsultaOperacoes::Consulta(const Criterios &c, util::CampoPeriodo *campoComErro)
{
    const auto periodo = util::fValidarPeriodo(c.dataIni, c.dataFim, restaurante_, campoComErro);
    if (!periodo)
        return Resultado::Recusada;
    where_ = MontarClausulaWhere(c, *periodo);
    instrucao_ = instrucaoConsulta(where_);
    // A new query drops the previous filters and order, so the grid shows the base statement
    // sorted by DIA, the column marked afterwards.
    filtros_.clear();
    ordem_.clear();
    reabrir();
    if (modelo_.rowCount() == 0) {
        fMensagem(QStringLiteral("Não há registros no período e seleção informada!"), msg::vbCritical);
        return Resultado::SemRegistros;
    }
    Recalcular_Resumo();
    modelo_.marcarColuna(kColunaDia);
    return Resultado::Linhas;
}

void ConsultaOperacoes::reabrir()
{
    modelo_.abrir(abrirFonte(banco_, instrucaoAtual()));
}

QString ConsultaOperacoes::instrucaoAtual() const
{
    return instrucaoFiltrada(instrucao_, filtros_, ordem_);
}

void ConsultaOperacoes::ordenar(int coluna, bool crescente)
{
    ordem_ = textoOrdem(QLatin1String(kColunasConsulta[coluna].campo), crescente);
    reabrir();
    modelo_.marcarColuna(coluna);
}

bool ConsultaOperacoes::filtrar(const std::vector<long> &linhas, const std::vector<int> &colunas)
{
    const QString filtro = textoFiltro(modelo_, linhas, colunas);
    if (filtro.isEmpty())
        return false;
    filtros_ << filtro;
    // The mark is read before reopening and set again after it, so filtering keeps the column that
    // was marked.
    const int marcada = modelo_.colunaMarcada();
    reabrir();
    modelo_.marcarColuna(marcada);
    Recalcular_Resumo();
    return true;
}

void ConsultaOperacoes::Recalcular_Resumo()
{
    // As mesmas linhas da grade: a instrução sem a ordem, com os mesmos filtros.
    const QString sql = QStringLiteral("SELECT Sum([QUANTIDADE]) AS Recebido, Sum([QUANTIDADEBAIXADA]) AS Baixado, "
                                       "Count(*) AS Linhas FROM (")
                        + instrucaoFiltrada(instrucaoConsulta(where_, true), filtros_, {}) + QStringLiteral(") AS zelta_resumo");
    // Count(*) becomes totalLinhas, the row count the report uses instead of the rows loaded so
    // far.
    jet::Recordset rs = banco_.OpenRecordset(sql, jet::dbOpenSnapshot);
    vTotalRecebido = rs.Fields(0).toDouble();
    vTotalBaixado = rs.Fields(1).toDouble();
    totalLinhas = rs.Fields(2).toLongLong();
}

QStringList ConsultaOperacoes::Gerar_Totais() const
{
    return {QStringLiteral("Total de vasilhames recebidos ") + util::textoNumeroBrasileiro(vTotalRecebido),
            QStringLiteral("Total de vasilhames baixados ") + util::textoNumeroBrasileiro(vTotalBaixado)};
}

}  // namespace query
