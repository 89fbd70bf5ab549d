/*
 * Stores rows from a FonteLinhas column by column. The constructor decides from the DAO field type
 * whether each column keeps text or numbers. ler appends up to a batch of rows and converts each
 * raw value to its column's kind, and valor rebuilds a Valor from a stored row. Texts are
 * interned, so a repeated string costs one 32-bit index. valorDaFonte applies the same conversions
 * to the source's current row without storing it.
 */
#include "LinhasCompactas.h"

#include "util/DataJet.h"

namespace query {

LinhasCompactas::LinhasCompactas(const FonteLinhas &fonte) : colunas_(fonte.FieldCount())
{
    // Only dbText and dbMemo are text; every other type, dates included, is stored as a double.
    for (int i = 0; i < fonte.FieldCount(); ++i)
        colunas_[i].texto = fonte.FieldType(i) == jet::dbText || fonte.FieldType(i) == jet::dbMemo;
}

quint32 LinhasCompactas::guardarTexto(std::string_view texto)
{
    // Returns the index of a text already stored. Otherwise the text is appended to the deque, and
    // the map key is a view into that element, which stays valid because emplace_back on a deque
    // never moves existing elements. Example: "A", "B", "A" give 0, 1, 0.
    if (const auto it = indice_.find(texto); it != indice_.end())
        return it->second;
    const auto n = static_cast<quint32>(textos_.size());
    indice_.emplace(textos_.emplace_back(texto), n);
    return n;
}

long LinhasCompactas::ler(FonteLinhas &fonte, long maximo)
{
    long lidas = 0;
    // Stops at maximo or at EOF, moving the source on after each row; maximo 0 reads nothing.
    for (; lidas < maximo && !fonte.EOF_(); ++lidas, fonte.MoveNext()) {
        for (size_t i = 0; i < colunas_.size(); ++i) {
            Coluna &c = colunas_[i];
            const jet::ValorBruto b = fonte.bruto(static_cast<int>(i));
            const bool nulo = b.tipo == jet::ValorBruto::Nulo;
            // Every column pushes one null flag per row, so nulos stays aligned with the row
            // index. A null text pushes index 0 only as a placeholder, since valor checks the flag
            // first.
            c.nulos.push_back(nulo);
            if (c.texto) {
                // A numeric value in a text column is stored as text: integers via to_string and
                // reals in Brazilian format.
                const std::string numero = b.tipo == jet::ValorBruto::Texto ? std::string()
                                           : b.tipo == jet::ValorBruto::Inteiro ? std::to_string(b.i)
                                                                                : util::textoNumeroBrasileiro(b.d).toStdString();
                c.textos.push_back(nulo ? 0 : guardarTexto(b.tipo == jet::ValorBruto::Texto ? std::string_view(b.p, b.n) : numero));
            } else {
                // Text in a number column is parsed in Brazilian format, and unparseable text
                // becomes 0. A null becomes 0 too, but its flag is set.
                double d = 0;
                if (b.tipo == jet::ValorBruto::Inteiro)
                    d = static_cast<double>(b.i);
                else if (b.tipo == jet::ValorBruto::Real)
                    d = b.d;
                else if (b.tipo == jet::ValorBruto::Texto)
                    d = util::lerNumeroBrasileiro(QString::fromUtf8(b.p, b.n)).value_or(0);
                c.numeros.push_back(d);
            }
        }
        // linhas_ counts every row stored over all calls, not just this batch.
        ++linhas_;
    }
    return lidas;
}

Valor LinhasCompactas::valorDaFonte(const FonteLinhas &fonte, int coluna) const
{
    // As mesmas conversões de ler(), sem guardar.
    const jet::ValorBruto b = fonte.bruto(coluna);
    Valor v;
    if (b.tipo == jet::ValorBruto::Nulo)
        return v;
    if (colunas_[static_cast<size_t>(coluna)].texto) {
        v.tipo = Valor::Texto;
        v.texto = b.tipo == jet::ValorBruto::Texto     ? QString::fromUtf8(b.p, b.n)
                  : b.tipo == jet::ValorBruto::Inteiro ? QString::number(b.i)
                                                       : util::textoNumeroBrasileiro(b.d);
        return v;
    }
    v.tipo = Valor::Numero;
    if (b.tipo == jet::ValorBruto::Inteiro)
        v.numero = static_cast<double>(b.i);
    else if (b.tipo == jet::ValorBruto::Real)
        v.numero = b.d;
    else if (b.tipo == jet::ValorBruto::Texto)
        v.numero = util::lerNumeroBrasileiro(QString::fromUtf8(b.p, b.n)).value_or(0);
    return v;
}

// No bounds check: linha must be below linhas() and coluna below the source's field count. A null
// cell returns a default Valor.
Valor LinhasCompactas::valor(long linha, int coluna) const
{
    const Coluna &c = colunas_[coluna];
    Valor v;
    if (c.nulos[linha])
        return v;
    if (c.texto) {
        v.tipo = Valor::Texto;
        v.texto = QString::fromStdString(textos_[c.textos[linha]]);
    } else {
        v.tipo = Valor::Numero;
        v.numero = c.numeros[linha];
    }
    return v;
}

}  // namespace query
