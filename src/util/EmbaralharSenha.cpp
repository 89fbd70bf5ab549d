#include "EmbaralharSenha.h"

#include "Cp1252.h"

namespace util {

std::optional<QString> fEmbaralharSenha(const QString &texto, bool embaralhar)
{
    const QString origem = embaralhar ? texto.toUpper() : texto;
    QString saida;
    saida.reserve(origem.size());
    for (int i = 0; i < origem.size(); ++i) {
        const auto codigo = util::paraCp1252(origem[i]);
        if (!codigo)
            return std::nullopt;
        const int deslocamento = (i + 1) % 2 == 1 ? kDeslocamentoImpar : kDeslocamentoPar;
        const int novo = *codigo + (embaralhar ? deslocamento : -deslocamento);
        if (novo < 0 || novo > 255)
            return std::nullopt;
        const auto c = util::deCp1252(static_cast<unsigned char>(novo));
        if (!c)
            return std::nullopt;
        saida += *c;
    }
    return saida;
}

}  // namespace util
