// zelta-cli impressao: as configurações do recibo desta estação, por script.
#include "Comum.h"

#include "receipt/ConfiguracaoRecibo.h"
#include "util/Ambiente.h"

namespace cli {

int comandoImpressao(QStringList args)
{
    const QString programa = util::Ambiente().nomeExecutavel;
    receipt::ConfiguracaoRecibo c = receipt::ConfiguracaoRecibo::carregar(programa);
    if (args.isEmpty()) {
        for (const receipt::ChaveRecibo &k : receipt::chavesRecibo())
            escrever(QLatin1String(k.chave) + QLatin1Char('=') + c.valor(QLatin1String(k.chave)));
        return 0;
    }
    for (const QString &arg : args) {
        const int igual = arg.indexOf(QLatin1Char('='));
        QString erro;
        if (igual <= 0 || !c.definir(arg.left(igual), arg.mid(igual + 1), erro))
            return falha(erro.isEmpty() ? QStringLiteral("Use CHAVE=VALOR: %1").arg(arg) : erro);
    }
    // Tudo conferido antes: nada é gravado pela metade.
    c.gravar(programa);
    return 0;
}

}  // namespace cli
