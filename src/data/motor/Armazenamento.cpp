#include "Armazenamento.h"

namespace jet {

std::shared_ptr<const MetadadosRs> Armazenamento::metadados(const QString &sqlNativo, int colunasAtuais,
                                                            const std::function<MetadadosRs()> &calcular)
{
    auto it = metadados_.constFind(sqlNativo);
    if (it != metadados_.cend() && static_cast<int>((*it)->colunas.size()) == colunasAtuais)
        return *it;
    auto m = std::make_shared<const MetadadosRs>(calcular());
    if (metadados_.size() >= 256)
        metadados_.clear();
    metadados_.insert(sqlNativo, m);
    return m;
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
