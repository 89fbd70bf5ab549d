/*
 * Adapts a TabelaAbertos to the report grid that both printers use. GradeAbertos keeps only a
 * reference to the table, so the table must outlive the grid. Every cell is read straight from the
 * table's rows. When the caller passes no columns, their widths come from the lengths of the
 * texts. imprimirAbertos hands the grid and the table's totals lines to the shared grid printer.
 */
#include "ImpressaoAbertos.h"

#include "util/DataJet.h"

#include <algorithm>

namespace query {

namespace {
// Width per letter, in twips. Example: a column titled "Quantidade" (10 letters) whose longest
// cell has 6 letters gets (10 + 1) * 120 = 1320.
constexpr double kTwipsPorLetra = 120;  // Times New Roman de 10 pontos, com folga
// Os números e as datas saem inteiros; a legenda longa e a descrição longa
// é que se cortam, para caber numa folha deitada.
constexpr qsizetype kLetrasLegenda = 10, kLetrasTexto = 25;
}  // namespace

GradeAbertos::GradeAbertos(const TabelaAbertos &tabela, QString legenda, std::vector<reports::ColunaRelatorio> colunas)
    : tabela_(tabela), legenda_(std::move(legenda)),
      colunas_(colunas.empty() ? colunasAbertos(tabela) : std::move(colunas))
{
}

std::vector<reports::ColunaRelatorio> GradeAbertos::colunasAbertos(const TabelaAbertos &tabela)
{
    std::vector<reports::ColunaRelatorio> colunas;
    for (int c = 0; c < tabela.legendas.size(); ++c) {
        // The legend counts for at most 10 letters and each cell for at most 25, so a 40-letter
        // description widens its column as if it had 25. The + 1 below adds one letter of margin.
        qsizetype letras = std::min(tabela.legendas[c].size(), kLetrasLegenda);
        for (size_t l = 0; l < tabela.linhas.size(); ++l)
            letras = std::max(letras, std::min(tabela.linhas.texto(l, c).size(), kLetrasTexto));
        const TipoColunaAbertos tipo = tabela.tipos[static_cast<size_t>(c)];
        // The fourth field is set only for Contagem and Quantidade columns, and the last field
        // keeps the table column index c.
        colunas.push_back({tabela.legendas[c], true, static_cast<double>(letras + 1) * kTwipsPorLetra,
                           tipo == TipoColunaAbertos::Contagem || tipo == TipoColunaAbertos::Quantidade, QString(), c});
    }
    return colunas;
}

jet::formato::Valor GradeAbertos::valor(long linha, int coluna)
{
    jet::formato::Valor v;
    v.texto = texto(linha, coluna);
    // An empty cell counts as null. Only Quantidade columns get a number, read in Brazilian
    // format, and text that fails to parse leaves numero unset.
    v.nulo = v.texto.isEmpty();
    if (tabela_.tipos[static_cast<size_t>(coluna)] == TipoColunaAbertos::Quantidade)
        if (const auto numero = util::lerNumeroBrasileiro(v.texto))
            v.numero = *numero;
    return v;
}

QString GradeAbertos::texto(long linha, int coluna)
{
    return tabela_.linhas.texto(static_cast<size_t>(linha), coluna);
}

reports::ResultadoRelatorio imprimirAbertos(reports::EstadoImpressao &estado, GradeAbertos &grade,
                                            const TabelaAbertos &tabela, const reports::ContextoRelatorio &contexto)
{
    // The printer gets a local copy, so tabela.totais stays as it was whatever the printer does
    // with the list.
    QStringList LinhasTotais = tabela.totais;
    return reports::ImprimirGrade(estado, grade, LinhasTotais, contexto);
}

}  // namespace query
