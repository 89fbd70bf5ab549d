#include "CelulasAbertas.h"

#include "util/DataJet.h"
#include "util/Formatos.h"

#include <cmath>

namespace query {

CelulasAbertas::CelulasAbertas(const std::vector<TipoColunaAbertos> &tipos) : tipos_(tipos)
{
    for (TipoColunaAbertos t : tipos_)
        posicao_.push_back(t == TipoColunaAbertos::Texto ? porLinhaTextos_++ : porLinhaNumeros_++);
}

void CelulasAbertas::acrescentar(std::span<QString> textos, std::span<const double> numeros)
{
    Q_ASSERT(textos.size() == porLinhaTextos_ && numeros.size() == porLinhaNumeros_);
    for (QString &t : textos)
        textos_.push_back(std::move(t));
    numeros_.insert(numeros_.end(), numeros.begin(), numeros.end());
    ++linhas_;
}

QString CelulasAbertas::texto(size_t linha, int coluna) const
{
    const size_t c = static_cast<size_t>(coluna);
    switch (tipos_[c]) {
    case TipoColunaAbertos::Texto: return textos_[linha * porLinhaTextos_ + posicao_[c]];
    case TipoColunaAbertos::Data: {
        const double dia = numeros_[linha * porLinhaNumeros_ + posicao_[c]];
        return std::isnan(dia) ? QString() : util::deNumeroJet(dia).toString(QStringLiteral("dd/MM/yyyy"));
    }
    case TipoColunaAbertos::Contagem:
    case TipoColunaAbertos::Quantidade: break;
    }
    return util::fFormatarQuantidade(numeros_[linha * porLinhaNumeros_ + posicao_[c]]);
}

QStringList CelulasAbertas::operator[](size_t linha) const
{
    QStringList l;
    l.reserve(static_cast<qsizetype>(tipos_.size()));
    for (size_t c = 0; c < tipos_.size(); ++c)
        l << texto(linha, static_cast<int>(c));
    return l;
}

}  // namespace query
