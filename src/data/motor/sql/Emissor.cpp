/*
 * Maps DAO type codes to expression types and back, and drives the translation of one parsed
 * statement. emitir builds an Emissor around the catalogue, dialect, literal count and parameters.
 * instrucao dispatches on the statement kind, and the chosen method fills a Traducao. The
 * parameter list in params_ is copied into that Traducao after the dispatch. A SELECT ... INTO
 * becomes a CREATE TABLE in sql plus a separate INSERT ... SELECT in insercao.
 */
#include "data/motor/sql/EmissorInterno.h"

namespace jet {

// Several DAO codes fold into one expression type: byte, integer and long become Inteiro, and
// single and double become Duplo. Any code not listed, including 0, gives Variante.
TipoExpr tipoExprDeDao(int tipoDao)
{
    switch (tipoDao) {
    case dbText:
    case dbMemo:
    case dbGUID: return TipoExpr::Texto;
    case dbBoolean: return TipoExpr::Logico;
    case dbByte:
    case dbInteger:
    case dbLong: return TipoExpr::Inteiro;
    case dbCurrency: return TipoExpr::Moeda;
    case dbDecimal: return TipoExpr::Decimal;
    case dbSingle:
    case dbDouble: return TipoExpr::Duplo;
    case dbDate: return TipoExpr::Data;
    default: return TipoExpr::Variante;
    }
}

// Not an exact inverse: Inteiro comes back as dbLong and Duplo as dbDouble. Variante, Nulo or any
// other type gives 0, which convertido treats as "no conversion".
int tipoDaoDeExpr(TipoExpr tipo)
{
    switch (tipo) {
    case TipoExpr::Texto: return dbText;
    case TipoExpr::Logico: return dbBoolean;
    case TipoExpr::Inteiro: return dbLong;
    case TipoExpr::Moeda: return dbCurrency;
    case TipoExpr::Decimal: return dbDecimal;
    case TipoExpr::Duplo: return dbDouble;
    case TipoExpr::Data: return dbDate;
    default: return 0;
    }
}

namespace emissor {


Traducao Emissor::instrucao(const Instrucao &ins)
{
    Traducao r;
    switch (ins.tipo) {
    case Instrucao::Selecao: selecao(ins, r); break;
    case Instrucao::Insercao: insercao(ins, r); break;
    case Instrucao::Atualizacao: atualizacao(ins, r); break;
    case Instrucao::Exclusao: exclusao(ins, r); break;
    }
    r.parametros = params_;
    return r;
}

// ------------------------------------------------------------ instruções
void Emissor::selecao(const Instrucao &ins, Traducao &r)
{
    Pedido pedido;
    // Only a non-TRANSFORM select asks select() for the extra row-identifier query (sqlComRowid).
    pedido.rowid = !ins.transformar;
    if (ins.transformar) {
        // A crosstab must be a single SELECT with GROUP BY and no INTO. A union, a missing GROUP
        // BY or an INTO target is a syntax error.
        if (ins.consulta->partes.size() != 1 || ins.consulta->partes.front().grupo.empty()
            || !ins.consulta->partes.front().into.isEmpty())
            erroSintaxe();
        pedido.transformacao = &ins;
    }
    Resultado res = consulta(*ins.consulta, nullptr, pedido);
    r.pivo = std::move(res.pivo);
    const QString into = ins.consulta->partes.front().into;
    if (!into.isEmpty()) {
        // Reserved names (see ehNomeInterno) cannot be created as INTO targets.
        if (ehNomeInterno(into))
            lancar(erro::OperacaoNaoSuportada);
        // SELECT ... INTO: a tabela nova com os tipos das colunas, depois as linhas.
        QStringList colunas;
        // Each result column is declared by the dialect from its DAO type and size. The rows go
        // separately into r.insercao, which needs the table created by r.sql to exist first.
        for (const ColunaRs &c : res.colunas)
            colunas << aspasDuplas(c.nome) + QLatin1Char(' ') + dialeto_.declaracao(c.tipo, c.tamanho, c.nome);
        r.verbo = Verbo::SelectInto;
        r.tabela = into;
        r.sql = QStringLiteral("CREATE TABLE %1 (%2)").arg(aspasDuplas(into), colunas.join(QLatin1String(", ")));
        r.insercao = QStringLiteral("INSERT INTO %1 %2").arg(aspasDuplas(into), res.sql);
        return;
    }
    r.verbo = Verbo::Select;
    r.sql = res.sql;
    r.colunas = std::move(res.colunas);
    // tabelaUnica is non-empty only for simple single-table selects (see select()). sqlComRowid
    // then holds the same query with the row identifier in front.
    if (!res.tabelaUnica.isEmpty()) {
        r.tabelaUnica = true;
        r.tabela = res.tabelaUnica;
        r.sqlComRowid = res.sqlComRowid;
    }
}

}  // namespace emissor

Traducao emitir(const arvore::Instrucao &instrucao, Catalogo &catalogo, const Dialeto &dialeto, int valoresForma,
               const QString &original)
{
    emissor::Emissor e(catalogo, dialeto, valoresForma, instrucao.parametros, original);
    return e.instrucao(instrucao);
}

}  // namespace jet
