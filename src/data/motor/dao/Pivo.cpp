/*
 * Runs a crosstab translation against the current data: the pivot-values query is read with the
 * statement's parameters, and each value it returns becomes one output column. Each column comes
 * from the column template with the value substituted as a SQLite literal and is named after the
 * same value. The assembled list replaces the columns marker in the final SQL, and the pivot part
 * is cleared, so the returned translation runs like an ordinary select.
 */
#include "data/motor/dao/Pivo.h"

#include "data/motor/sql/Armazenamento.h"
#include "data/motor/comum/NumeroExato.h"
#include "data/motor/sql/TradutorInterno.h"
#include "util/DataJet.h"

namespace jet {

namespace {

// Literal do SQLite para um valor lido do próprio banco.
QString literal(const ValorBruto &v)
{
    // Integers, reals printed with 17 significant digits so the double round-trips, and exact
    // values go in unquoted; only text leaves the switch to be quoted below.
    switch (v.tipo) {
    case ValorBruto::Nulo: return QStringLiteral("NULL");
    case ValorBruto::Inteiro: return QString::number(v.i);
    case ValorBruto::Real: return QString::number(v.d, 'g', 17);
    case ValorBruto::Exato: return QString::fromUtf8(v.p, v.n);
    case ValorBruto::Texto: break;
    }
    QString texto = QString::fromUtf8(v.p, v.n);
    // Doubled single quotes keep the text one literal: d'água becomes 'd''água'.
    texto.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + texto + QLatin1Char('\'');
}

// O cabeçalho da coluna é o valor como texto; o Nulo é "<>", como no Access.
QString cabecalho(const ValorBruto &v, int tipoPivo)
{
    // A currency or decimal pivot formats even a text value as a number, so its header follows the
    // Brazilian number format.
    const bool exato = tipoPivo == dbCurrency || tipoPivo == dbDecimal;
    switch (v.tipo) {
    case ValorBruto::Nulo: return QStringLiteral("<>");
    case ValorBruto::Texto:
        if (!exato)
            return QString::fromUtf8(v.p, v.n);
        break;
    case ValorBruto::Inteiro:
    case ValorBruto::Real:
    case ValorBruto::Exato: break;
    }
    const double d = v.tipo == ValorBruto::Inteiro ? static_cast<double>(v.i)
                     : v.tipo == ValorBruto::Real ? v.d
                                                   : NumeroExato::deTexto(v.p, v.n).value_or(NumeroExato{}).real();
    // A date pivot keeps its date as a number and formats it as a Brazilian date; every other type
    // gets the Brazilian number format.
    return tipoPivo == dbDate ? util::textoDataBrasileira(d) : util::textoNumeroBrasileiro(d);
}

}  // namespace

Traducao expandirPivo(Armazenamento &con, const Traducao &t, const QVariantList &valores)
{
    Traducao r = t;
    QStringList colunas;
    // One output column per row of the values query, in the order the rows arrive.
    const auto leitura = con.ler(t.pivo.valores, celulas(valores));
    while (leitura->proxima()) {
        const ValorBruto v = leitura->valor(0);
        QString coluna = t.pivo.coluna;
        // Every occurrence of the value marker in the template becomes this row's literal.
        coluna.replace(QLatin1String(Pivo::kValor), literal(v));
        ColunaRs c;
        c.nome = cabecalho(v, t.pivo.tipoPivo);
        c.tipo = t.pivo.tipoDao;
        colunas << coluna + QLatin1String(" AS ") + tradutor::aspasDuplas(c.nome);
        r.colunas.push_back(c);
    }
    // The marker is matched together with its leading comma, so with no pivot values both vanish
    // and the select keeps only its fixed columns.
    const QString marca = QLatin1String(", ") + QLatin1String(Pivo::kColunas);
    r.sql.replace(marca, colunas.isEmpty() ? QString() : QLatin1String(", ") + colunas.join(QLatin1String(", ")));
    // The cleared pivot part marks this translation as already expanded.
    r.pivo = {};
    return r;
}

}  // namespace jet
