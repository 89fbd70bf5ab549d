/*
 * Lets the report read the query grid. The columns come from the constructor or from
 * kColunasConsulta, and each cell goes through the model, which loads further rows from the
 * forward-only source on demand.
 */
#include "GradeConsulta.h"

#include "util/DataJet.h"

namespace query {

GradeConsulta::GradeConsulta(ConsultaOperacoes &consulta, QString legenda, QString legendaJanela,
                             std::vector<reports::ColunaRelatorio> colunas)
    : consulta_(consulta), legenda_(std::move(legenda)), legendaJanela_(std::move(legendaJanela)),
      colunas_(std::move(colunas))
{
}

std::vector<reports::ColunaRelatorio> GradeConsulta::colunasPadrao()
{
    std::vector<reports::ColunaRelatorio> colunas;
    for (int i = 0; i < kColunas; ++i) {
        const ColunaConsulta &c = kColunasConsulta[i];
        // Every column is visible, right alignment is kept as a flag, and the column's own index
        // is the field it reads.
        colunas.push_back({QString::fromUtf8(c.legenda), true, static_cast<double>(c.largura),
                           (c.alinhamento & Qt::AlignRight) != 0, QString::fromUtf8(c.formato), i});
    }
    return colunas;
}

Valor GradeConsulta::celula(long linha, int coluna)
{
    ModeloConsulta &modelo = consulta_.modelo();
    // The report can ask for rows past those already loaded, since its row count comes from
    // totalLinhas; fetching stops when the source runs out.
    while (linha >= modelo.rowCount() && modelo.canFetchMore({}))
        modelo.fetchMore({});
    return modelo.valor(linha, coluna);
}

jet::formato::Valor GradeConsulta::valor(long linha, int coluna)
{
    const Valor v = celula(linha, coluna);
    jet::formato::Valor r;
    switch (v.tipo) {
    case Valor::Nulo:
        r.nulo = true;
        break;
    case Valor::Texto:
        r.texto = v.texto;
        break;
    case Valor::Numero:
        // Dia e Data Baixa guardam datas: o valor é a data, não um número.
        if (coluna == kColunaDia || coluna == kColunaDataBaixa) {
            r.data = v.numero;
            r.texto = util::textoDataBrasileira(v.numero);
        } else {
            r.numero = v.numero;
            r.texto = util::textoNumeroBrasileiro(v.numero);
        }
        break;
    }
    return r;
}

QString GradeConsulta::texto(long linha, int coluna)
{
    // Gives the same text as the grid, quotes included.
    return textoCelula(coluna, celula(linha, coluna));
}

}  // namespace query
