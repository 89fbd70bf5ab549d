/*
 * Caches what repeated statements cost to work out. traduzir turns Access SQL into a form with its
 * literals pulled out, reuses a translation per form, and keeps a second lookup by raw text for
 * statements without literals. metadados caches column metadata per native statement. Each cache
 * empties completely once it reaches 256 entries.
 */
#include "data/motor/sql/Armazenamento.h"

#include "data/motor/comum/ErroJet.h"

namespace jet {

std::shared_ptr<const MetadadosRs> Armazenamento::metadados(const QString &sqlNativo, int colunasAtuais,
                                                            const std::function<MetadadosRs()> &calcular)
{
    auto it = metadados_.constFind(sqlNativo);
    // A cached entry is reused only while its column count still matches; otherwise it is computed
    // again and replaces the old one.
    if (it != metadados_.cend() && static_cast<int>((*it)->colunas.size()) == colunasAtuais)
        return *it;
    auto m = std::make_shared<const MetadadosRs>(calcular());
    if (metadados_.size() >= 256)
        metadados_.clear();
    metadados_.insert(sqlNativo, m);
    return m;
}

QString Armazenamento::colunaDeConsulta(const char *campo)
{
    const QString c = QLatin1String(campo);
    // Only these four names pass; any other throws ArgumentoInvalido with its standard
    // description.
    if (c != QLatin1String("SQL") && c != QLatin1String("Conexao") && c != QLatin1String("TempoLimite")
        && c != QLatin1String("RetornaRegistros"))
        throw ErroJet(erro::ArgumentoInvalido, descricaoPadrao(erro::ArgumentoInvalido));
    return c;
}

Traducao Armazenamento::traduzir(const QString &sqlAccess, QVariantList &valores)
{
    // Instrução sem literais que volta igual (o Seek, a tabela do contador):
    // nem precisa ser lida de novo para achar a forma.
    if (auto igual = semLiterais_.constFind(sqlAccess); igual != semLiterais_.cend()) {
        valores.clear();
        return *igual;
    }
    Forma forma = parametrizar(sqlAccess);
    valores = std::move(forma.valores);
    // Only a statement with no literals can be found again by its raw text, because its values
    // list is always empty.
    const bool guardarIgual = valores.isEmpty();
    if (semLiterais_.size() >= 256)
        semLiterais_.clear();
    auto it = traducoes_.constFind(forma.texto);
    if (it != traducoes_.cend()) {
        if (guardarIgual)
            semLiterais_.insert(sqlAccess, *it);
        return *it;
    }
    Traducao t;
    try {
        t = traduzirForma(forma.texto, *this, dialeto());
    } catch (const ErroJet &) {
        // A mensagem cita a instrução como foi escrita, com os seus literais.
        jet::traduzir(sqlAccess, *this, dialeto());
        // If translating the written text does not throw, the original error goes on.
        throw;
    }
    if (traducoes_.size() >= 256)
        traducoes_.clear();
    traducoes_.insert(forma.texto, t);
    if (guardarIgual)
        semLiterais_.insert(sqlAccess, t);
    return t;
}

std::vector<Celula> celulas(const QVariantList &valores)
{
    std::vector<Celula> r;
    r.reserve(static_cast<size_t>(valores.size()));
    for (const QVariant &v : valores)
        r.push_back(paraCelula(v, 0));
    return r;
}

}  // namespace jet
