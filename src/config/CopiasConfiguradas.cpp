#include "CopiasConfiguradas.h"

#include "ConfiguracoesPrograma.h"

namespace config {

CopiasConfiguradas copiasConfiguradas(const QString &caminhoSistema)
{
    const QSettings c = configuracoesPrograma();
    CopiasConfiguradas r;
    r.pasta = c.value(QStringLiteral("Copias/Pasta")).toString();
    if (r.pasta.isEmpty())
        r.pasta = caminhoSistema + QStringLiteral("Backup/");
    // Um número que não se lê (ou menor que 1) fica no padrão: nunca apagar todas.
    bool ok = false;
    const int manter = c.value(QStringLiteral("Copias/Manter")).toInt(&ok);
    if (ok && manter >= 1)
        r.manter = manter;
    return r;
}

}  // namespace config
