/*
 * Fills a product picker list by code or by description: the SQL is built from the session's price
 * settings, the rows are loaded, the price captions are read, the columns are laid out and the
 * searched column is marked, and the captions are returned to the caller. Also finds the row that
 * matches typed text and looks up a product code from a barcode.
 */
#include "CargaLista.h"

#include "Posicionar.h"
#include "config/configBASE.h"
#include "config/configINI.h"
#include "sessao/Sessao.h"
#include "util/Texto.h"

namespace pickers {

OpcoesColunas opcoesColunas(Sessao &sessao)
{
    const configINI &ini = sessao.configuracaoIni();
    // The min/max stock columns are shown only when both the configuration key and the INI flag
    // are on.
    return {ini.OPER_MostrarEstoque,
            sessao.configuracao().chave(QStringLiteral("MostrarMinMaxF3F4")) && ini.OPER_MostrarEstoqueMinMax};
}

LegendasPreco carregarPorCodigo(Sessao &sessao, ListaProdutos &lista, int qualCodigo, std::optional<int> fornecedor,
                                int larguraGrade, const QDate &hoje)
{
    const Precos precos = Precos::daConfiguracao(sessao.configuracao());
    lista.carregar(sessao.camada().BancoDados, instrucaoPorCodigo(sessao, precos, qualCodigo, fornecedor), hoje);
    const LegendasPreco legendas = LegendasPreco::ler(sessao.camada(), precos, false);
    lista.definirColunas(colunasPorCodigo(legendas, qualCodigo, opcoesColunas(sessao), larguraGrade));
    // Column 0 is marked for kCodigoProduto and column 1 for any other code; linhaPorCodigo
    // searches that same column.
    lista.marcarColuna(qualCodigo == kCodigoProduto ? 0 : 1);
    return legendas;
}

LegendasPreco carregarPorDescricao(Sessao &sessao, ListaProdutos &lista, const FiltrosDescricao &filtros,
                                   int larguraGrade, const QDate &hoje)
{
    const Precos precos = Precos::daConfiguracao(sessao.configuracao());
    lista.carregar(sessao.camada().BancoDados, instrucaoPorDescricao(sessao, precos, filtros, hoje), hoje);
    const LegendasPreco legendas = LegendasPreco::ler(sessao.camada(), precos, true);
    lista.definirColunas(colunasPorDescricao(legendas, opcoesColunas(sessao), larguraGrade));
    lista.marcarColuna(1);
    return legendas;
}

long linhaPorCodigo(const ListaProdutos &lista, int qualCodigo, const QString &texto)
{
    const int coluna = qualCodigo == kCodigoProduto ? 0 : 1;
    const long linha = posicionarPorCodigo(lista.linhas(), [&](long i) { return lista.texto(i, coluna); }, texto);
    // When nothing matches and the list has rows, row 0 is returned; an empty list keeps the
    // negative result.
    return linha < 0 && lista.linhas() > 0 ? 0 : linha;
}

long linhaPorDescricao(const ListaProdutos &lista, const QString &texto)
{
    // Unlike the search by code, this applies no fallback to row 0.
    return pPosicionarPorTexto(lista.linhas(), [&](long i) { return lista.texto(i, 1); }, texto);
}

std::optional<QString> codigoDasBarras(Sessao &sessao, const QString &barras)
{
    // The barcode is embedded in the SQL literal after passing through util::dobrarAspas.
    auto rs = sessao.camada().ler(QStringLiteral("SELECT CODIGO FROM TABELA_CODIGO WHERE BARRAS = '")
                                      + util::dobrarAspas(barras) + QLatin1Char('\''),
                                  {});
    // A null result set or no rows gives nullopt; otherwise the first column of the first row is
    // returned, even if several rows match.
    if (!rs || rs->EOF_())
        return std::nullopt;
    return rs->Fields(0).toString();
}

}  // namespace pickers
