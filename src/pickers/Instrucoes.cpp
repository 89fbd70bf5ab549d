/*
 * Builds the SQL for the two product lists and runs the small lookups that they and the captions
 * need. Both instructions emit the same stock, price and promotion block, so the column positions
 * line up with ColunasSeletor and kPosicoes*. They differ in their leading columns, filters and
 * ordering. A supplier filter first runs fBuscaProdutosDoFornecedor as a separate query and then
 * embeds its result. Price settings come from Precos::daConfiguracao.
 */
#include "Instrucoes.h"

#include "config/configBASE.h"
#include "data/Camada_BaseDados.h"
#include "data/TratamentoErro.h"
#include "sessao/Sessao.h"
#include "util/Texto.h"
#include "Normalizacao.h"

namespace pickers {

namespace {

// Como o Str do VB: ponto decimal e um branco antes dos não negativos.
QString strVb(double valor)
{
    // Four decimals, then trailing zeros and the dot are dropped. Examples: 10.5 gives "10.5000",
    // then " 10.5"; -5 gives "-5" with no leading blank; 0 gives " 0".
    QString t = QString::number(valor, 'f', 4);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return valor >= 0 ? QLatin1Char(' ') + t : t;
}

// Uma coluna de preço (ordem 0, 1 ou 2) com a abertura e o fecho do seu passo.
QString colunaPreco(Camada_BaseDados &camada, const Precos &p, int ordem)
{
    const int tabela = p.tabela[ordem];
    const double percentual = p.percentual[ordem];
    static const char *const kSemTabela[] = {"PRECO1", "PRECO2", "PRECO3"};
    const QString abre = ordem == 0 ? QStringLiteral("MAX(") : QStringLiteral(", MAX(");
    // With no table and a non-negative percentage the column is a plain markup over PRECO_VENDA.
    // For example, percentual 10 in slot 0 gives MAX((TABELA_PRO.PRECO_VENDA *  10 / 100) +
    // TABELA_PRO.PRECO_VENDA) AS PRECO1, ending in ", " so that the promotion columns can follow.
    if (tabela <= 0 && percentual >= 0)
        return abre + QStringLiteral("(TABELA_PRO.PRECO_VENDA * ") + strVb(percentual)
               + QStringLiteral(" / 100) + TABELA_PRO.PRECO_VENDA) AS ") + QLatin1String(kSemTabela[ordem])
               + (ordem == 0 ? QStringLiteral(", ") : QStringLiteral(" "));
    QString fecho;
    // The aliases are PRECO1 for the first column, TABELA1 or TABELA2 when a table is used, and
    // PRECO2 or PRECO3 otherwise.
    if (ordem == 0)
        fecho = QStringLiteral(") AS PRECO1, ");
    else if (tabela > 0)
        fecho = ordem == 1 ? QStringLiteral(") AS TABELA1 ") : QStringLiteral(") AS TABELA2 ");
    else
        fecho = QStringLiteral(") AS ") + QLatin1String(kSemTabela[ordem]) + QLatin1Char(' ');
    QString expressao;
    // With a table, the IIf keeps TABELA_PRECOS.PRECO only on that table's joined row and NULL
    // elsewhere, so the MAX over the group picks that table's price. Without a table, the
    // percentage is a discount, but products flagged SEM_DESCONTO or SEM_DESCONTO_AUTOMATICO keep
    // PRECO_VENDA. strVb(-percentual) turns -5 into " 5".
    if (tabela > 0)
        expressao = camada.Con_IIf(QStringLiteral("TABELA_PRECOS.CODTABPRE = ") + QString::number(tabela),
                                   QStringLiteral("TABELA_PRECOS.PRECO"), QStringLiteral("NULL"));
    else
        expressao = camada.Con_IIf(QStringLiteral("TABELA_PRO.SEM_DESCONTO = ") + camada.Con_Boolean(true)
                                       + QStringLiteral(" OR TABELA_PRO.SEM_DESCONTO_AUTOMATICO = ")
                                       + camada.Con_Boolean(true),
                                   QStringLiteral("TABELA_PRO.PRECO_VENDA"),
                                   QStringLiteral("(TABELA_PRO.PRECO_VENDA - (TABELA_PRO.PRECO_VENDA * ")
                                       + strVb(-percentual) + QStringLiteral("/100))"));
    return abre + expressao + fecho;
}

// Os passos de preço, promoção e dias da promoção, comuns às duas listas.
QString colunasPrecoEPromocao(Camada_BaseDados &camada, const Precos &p)
{
    // This order fixes the query positions: first price, promotion price, start, end, second
    // price, third price, then DiasPromocao.
    return colunaPreco(camada, p, 0)
           + QStringLiteral("MAX(TABELA_PRO.PRECO_PROMOCAO), MAX(TABELA_PRO.INICIO_PROMOCAO) AS INIPROMO, "
                            "MAX(TABELA_PRO.FINAL_PROMOCAO) AS FIMPROMO ")
           + colunaPreco(camada, p, 1) + colunaPreco(camada, p, 2)
           + QStringLiteral(" , MAX(TABELA_PRO.DiasPromocao) AS DiasPromocao ");
}

// Estoque, mínimo e máximo, iguais nas duas listas.
const char *const kColunasEstoque = "MAX(TABELA_PRO.QT_ESTOQUE + TABELA_PRO.QT_CONSIGNADA) AS ESTOQUE, "
                                    "MAX(TABELA_PRO.QT_MINIMO) AS ESTOQUEMINIMO, MAX(TABELA_PRO.QT_MAXIMO) AS ESTOQUEMAXIMO, ";

bool semTabelas(const Precos &p)
{
    // When no slot uses a table, the join with TABELA_PRECOS is left out of the FROM.
    return p.tabela[0] < 1 && p.tabela[1] < 1 && p.tabela[2] < 1;
}

QString ativosVisiveis(Camada_BaseDados &camada)
{
    // Opens the WHERE clause; every later filter starts with AND, so this must come before them.
    return QStringLiteral(" WHERE  TABELA_PRO.SITUACAO = ") + camada.Con_Boolean(true)
           + QStringLiteral(" AND TABELA_PRO.OCULTARPRODUTO = ") + camada.Con_Boolean(false);
}

QString soVasilhames(Camada_BaseDados &camada)
{
    // Keeps only codes that appear as CODIGO_VASILHAME of products with USA_VASILHAME true; both
    // lists add it unconditionally.
    return QStringLiteral(" AND TABELA_PRO.CODIGO IN (SELECT TABELA_PRO.CODIGO_VASILHAME FROM TABELA_PRO WHERE "
                          "TABELA_PRO.USA_VASILHAME = ")
           + camada.Con_Boolean(true) + QStringLiteral(" GROUP BY TABELA_PRO.CODIGO_VASILHAME)");
}

QString filtroFornecedor(Sessao &sessao, int fornecedor, const QString &campo)
{
    // An empty list, meaning no links or a failed lookup, leaves only the test on the supplier
    // field. For example, supplier 7 linked to '12' and '15' gives " AND (FORNECEDOR = 7 OR
    // TABELA_PRO.CODIGO IN ('12','15')) ".
    const QString lista = fBuscaProdutosDoFornecedor(sessao, fornecedor);
    return QStringLiteral(" AND (") + campo + QStringLiteral(" = ") + QString::number(fornecedor)
           + (lista.isEmpty() ? QString() : QStringLiteral(" OR TABELA_PRO.CODIGO IN (") + lista + QLatin1Char(')'))
           + QStringLiteral(") ");
}

QString filtroTexto(Camada_BaseDados &camada, const QString &campo, const QString &texto, const QString &fim)
{
    const PadraoPesquisa p = fPadraoPesquisa(texto, false, true);
    // Two patterns from fPadraoPesquisa are OR'ed, each wrapped in '*' on both sides; the whole
    // piece passes through Con_CaracterEspecial. fim lets the caller add a trailing blank.
    return camada.Con_CaracterEspecial(QStringLiteral(" AND (") + campo + QStringLiteral(" LIKE '*") + p.Padrao1
                                       + QStringLiteral("*' OR ") + campo + QStringLiteral(" LIKE '*") + p.Padrao2
                                       + QStringLiteral("*')") + fim);
}

}  // namespace

Precos Precos::daConfiguracao(const configBASE &config)
{
    Precos p;
    for (int i = 0; i < 3; ++i) {
        // Keys ListaTabela1..3 and ListaPercent1..3 fill slots 0..2.
        p.tabela[i] = config.valor(QStringLiteral("ListaTabela%1").arg(i + 1)).toInt();
        p.percentual[i] = config.numero(QStringLiteral("ListaPercent%1").arg(i + 1));
    }
    return p;
}

QString instrucaoPorCodigo(Sessao &sessao, const Precos &precos, int qualCodigo,
                           std::optional<int> fornecedor)
{
    Camada_BaseDados &camada = sessao.camada();
    // kTodosCodigosFornecedores makes two SELECTs joined by UNION. The first uses the product's
    // own CODIGO_FORN and the second each CODIGO_FORN from TABELA_PROFOR, so a product can show up
    // under each of its supplier codes.
    const int passes = qualCodigo == kTodosCodigosFornecedores ? 2 : 1;
    QString sql;
    for (int passe = 1; passe <= passes; ++passe) {
        const bool segundo = passe == 2;
        if (segundo)
            sql += QStringLiteral(" UNION ");
        sql += QStringLiteral("SELECT TABELA_PRO.CODIGO, ");
        // Both passes put a supplier code second, so the UNION columns line up.
        sql += segundo ? QStringLiteral("TABELA_PROFOR.CODIGO_FORN, ") : QStringLiteral("TABELA_PRO.CODIGO_FORN, ");
        sql += QStringLiteral("MAX(TABELA_PRO.DESCRICAO), ") + QLatin1String(kColunasEstoque);
        sql += colunasPrecoEPromocao(camada, precos);
        sql += semTabelas(precos) ? QStringLiteral("FROM TABELA_PRO ")
                                  : QStringLiteral("FROM (TABELA_PRO LEFT JOIN TABELA_PRECOS ON TABELA_PRO.CODIGO = "
                                                   "TABELA_PRECOS.CODPRO) ");
        // The second pass's join follows the FROM and precedes the WHERE added next.
        if (segundo)
            sql += QStringLiteral(" LEFT JOIN TABELA_PROFOR ON TABELA_PRO.CODIGO = TABELA_PROFOR.CODPRO ");
        sql += ativosVisiveis(camada);
        if (fornecedor)
            sql += filtroFornecedor(sessao, *fornecedor, QStringLiteral("TABELA_PRO.FORNECEDOR"));
        sql += soVasilhames(camada);
        // Columns outside GROUP BY all use MAX, so the price-table join collapses to one row per
        // product and supplier code.
        sql += QStringLiteral(" GROUP BY TABELA_PRO.CODIGO, ")
               + (segundo ? QStringLiteral("TABELA_PROFOR.CODIGO_FORN") : QStringLiteral("TABELA_PRO.CODIGO_FORN"));
    }
    // A single ORDER BY after all passes: product code for kCodigoProduto, otherwise supplier
    // code.
    sql += QStringLiteral(" ORDER BY ")
           + (qualCodigo == kCodigoProduto ? QStringLiteral("TABELA_PRO.CODIGO") : QStringLiteral("TABELA_PRO.CODIGO_FORN"));
    return sql;
}

QString instrucaoPorDescricao(Sessao &sessao, const Precos &precos, const FiltrosDescricao &f,
                              const QDate &hoje)
{
    Camada_BaseDados &camada = sessao.camada();
    // DESCRICAO takes the place of the supplier code, so every later column sits one position
    // earlier than in the by-code list, hence kPosicoesPorDescricao.
    QString sql = QStringLiteral("SELECT TABELA_PRO.CODIGO, TABELA_PRO.DESCRICAO, ") + QLatin1String(kColunasEstoque);
    sql += colunasPrecoEPromocao(camada, precos);
    // No trailing blank is needed after "FROM TABELA_PRO", because ativosVisiveis starts with one.
    sql += semTabelas(precos) ? QStringLiteral("FROM TABELA_PRO")
                              : QStringLiteral("FROM TABELA_PRO LEFT JOIN TABELA_PRECOS ON TABELA_PRO.CODIGO = "
                                               "TABELA_PRECOS.CODPRO ");
    sql += ativosVisiveis(camada);
    // The search text filters only with completa; observation and location filter only when not
    // blank after trimming.
    if (f.completa)
        sql += filtroTexto(camada, QStringLiteral("DESCRICAO"), f.pesquisa, QString());
    if (!f.observacao.trimmed().isEmpty())
        sql += filtroTexto(camada, QStringLiteral("OBSERVACOES"), f.observacao, QStringLiteral(" "));
    if (!f.localizacao.trimmed().isEmpty())
        sql += filtroTexto(camada, QStringLiteral("LOCALIZACAO"), f.localizacao, QStringLiteral(" "));
    if (f.categoria)
        sql += QStringLiteral(" AND CATEGORIA = ") + QString::number(*f.categoria);
    // Group and subgroup go through a TABELA_CATEG subquery, with quotes in the value doubled.
    if (f.grupo)
        sql += QStringLiteral(" AND CATEGORIA IN (SELECT CODIGO FROM TABELA_CATEG WHERE GRUPO = '")
               + util::dobrarAspas(*f.grupo) + QStringLiteral("') ");
    if (f.subgrupo)
        sql += QStringLiteral(" AND CATEGORIA IN (SELECT CODIGO FROM TABELA_CATEG WHERE SUB_GRUPO = '")
               + util::dobrarAspas(*f.subgrupo) + QStringLiteral("') ");
    if (f.fornecedor)
        sql += filtroFornecedor(sessao, *f.fornecedor, QStringLiteral("FORNECEDOR"));
    // Counts back from hoje: with 30, only products registered on or after the day 30 days before
    // hoje remain.
    if (f.diasCadastro > 0)
        sql += QStringLiteral(" AND TABELA_PRO.DATA_CADASTRO >= ")
               + camada.Con_DataHora(hoje.addDays(-f.diasCadastro), false, true, true, false);
    sql += soVasilhames(camada);
    sql += QStringLiteral(" GROUP BY TABELA_PRO.CODIGO, TABELA_PRO.DESCRICAO  ORDER BY TABELA_PRO.DESCRICAO");
    return sql;
}

QString fDescricaoTabelaPreco(Camada_BaseDados &camada, int tabela)
{
    // Only the first row's DescTabPre is used; a failed read or no row gives "".
    auto rs =
        camada.ler(QStringLiteral("SELECT * FROM tabela_tabpreco WHERE codtabpre=") + QString::number(tabela), {});
    if (!rs || rs->EOF_())
        return {};
    return rs->Fields(QStringLiteral("DescTabPre")).toString();
}

QString fBuscaProdutosDoFornecedor(Sessao &sessao, int fornecedor)
{
    try {
        // Forward-only read. Null codes are skipped, and each code is quoted with inner quotes
        // doubled.
        jet::Recordset rs = sessao.camada().BancoDados.OpenRecordset(
            QStringLiteral("SELECT CODPRO FROM TABELA_PROFOR WHERE CODFOR = ") + QString::number(fornecedor),
            jet::dbOpenForwardOnly);
        QStringList codigos;
        for (; !rs.EOF_(); rs.MoveNext()) {
            const QVariant codigo = rs.Fields(0);
            if (!codigo.isNull())
                codigos << QLatin1Char('\'') + util::dobrarAspas(codigo.toString()) + QLatin1Char('\'');
        }
        return codigos.join(QLatin1Char(','));
    } catch (const jet::ErroJet &e) {
        mod_TratamentoErro::Sub_MsgErr_GravaLog(sessao.destinoLog(), textoErro(e.Number(), e.Description()),
                                                QStringLiteral("ModuloLocal.fBuscaProdutosDoFornecedor"));
        return {};
    }
}

ItensLista pCarregarFornecedores(Camada_BaseDados &camada)
{
    // Only suppliers not marked INATIVO.
    return pCarregarLista(camada, QStringLiteral("TABELA_FOR WHERE INATIVO = ") + camada.Con_Boolean(false),
                          QStringLiteral("NOME"), QStringLiteral("CODIGO"), QStringLiteral("Fornecedores"),
                          QStringLiteral("Todos"));
}

ItensLista pCarregarCategorias(Camada_BaseDados &camada)
{
    // Only categories with TIPO = 1.
    return pCarregarLista(camada, QStringLiteral("TABELA_CATEG WHERE TIPO = 1"), QStringLiteral("NOME"),
                          QStringLiteral("CODIGO"), QStringLiteral("Categorias"), QStringLiteral("Todas"));
}

ItensLista pCarregarGrupos(Camada_BaseDados &camada, bool subgrupos)
{
    const QString coluna = subgrupos ? QStringLiteral("SUB_GRUPO") : QStringLiteral("GRUPO");
    // Distinct GRUPO or SUB_GRUPO values of TIPO 1 categories, filtered through Con_IsNull and a
    // non-empty test; no key column is passed.
    return pCarregarLista(camada,
                          QStringLiteral("TABELA_CATEG WHERE TIPO = 1 AND ") + camada.Con_IsNull(coluna, true)
                              + QStringLiteral(" AND ") + coluna + QStringLiteral(" <> ''"),
                          QStringLiteral("DISTINCT ") + coluna, QString(),
                          subgrupos ? QStringLiteral("SubGrupos") : QStringLiteral("Grupos"), QStringLiteral("Todos"));
}

QString legendaPreco(Camada_BaseDados &camada, int tabela, double percentual, const QString &semTabela)
{
    // The blank is always added, so a caption with no percentage ends in a space. Examples: no
    // table with 10 gives "Preço +10%", with -5 gives "Preço -5%".
    QString legenda = tabela > 0 ? fDescricaoTabelaPreco(camada, tabela) : semTabela;
    legenda += QLatin1Char(' ');
    if (percentual != 0)
        legenda += (percentual > 0 ? QStringLiteral("+") : QString()) + QString::number(percentual) + QLatin1Char('%');
    return legenda;
}

}  // namespace pickers
