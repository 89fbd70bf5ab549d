/*
 * Describes the nine grid columns, whose order matches the field order of the query's SELECT, and
 * turns a stored value into the cell text, adding single quotes for the marked columns.
 */
#include "ColunasConsulta.h"

#include "util/DataJet.h"

#include <cmath>

namespace query {

const ColunaConsulta kColunasConsulta[kColunas] = {
    {"Recibo", "CODIGO", 1200, Qt::AlignCenter, "", false},
    {"Dia", "DIA", 1800, Qt::AlignCenter, "", true},
    {"Funcionário", "NOME", 2000, Qt::AlignLeft, "", false},
    {"Vasilhame", "CODIGO_VASILHAME", 2000, Qt::AlignLeft, "", true},
    {"Descrição", "DESCRICAO", 3000, Qt::AlignLeft, "", false},
    {"Qtd Recebida", "QUANTIDADE", 1200, Qt::AlignRight, "", false},
    {"Qtd Baixada", "QUANTIDADEBAIXADA", 1200, Qt::AlignRight, "", false},
    {"Data Baixa", "DATABAIXA", 1200, Qt::AlignCenter, "dd/mm/yyyy", true},
    {"Número NF", "NUM_NF", 1200, Qt::AlignCenter, "", false},
};

QString textoGuardado(int coluna, const Valor &valor)
{
    QString texto;
    switch (valor.tipo) {
    case Valor::Nulo:
        break;
    case Valor::Texto:
        texto = valor.texto;
        break;
    case Valor::Numero:
        // Dia is formatted from the whole Jet number, while Data Baixa first drops the fraction
        // (the time of day), so 45000.75 is formatted as 45000; every other number uses the
        // Brazilian number text.
        if (coluna == kColunaDia)
            texto = util::textoDataBrasileira(valor.numero);
        else if (coluna == kColunaDataBaixa)
            texto = util::textoDataBrasileira(std::floor(valor.numero));
        else
            texto = util::textoNumeroBrasileiro(valor.numero);
        break;
    }
    return texto;
}

bool colunaDeNumero(int coluna)
{
    return coluna == kColunaDia || coluna == kColunaRecebida || coluna == kColunaBaixada || coluna == kColunaDataBaixa;
}

QString textoCelula(int coluna, const Valor &valor)
{
    const QString texto = textoGuardado(coluna, valor);
    // Whitespace-only text stays unquoted; a Vasilhame stored as 12 is shown as '12'.
    if (kColunasConsulta[coluna].aspas && !texto.trimmed().isEmpty())
        return QStringLiteral("'") + texto + QStringLiteral("'");
    return texto;
}

}  // namespace query
