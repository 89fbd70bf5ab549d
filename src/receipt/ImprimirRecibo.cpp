#include "ImprimirRecibo.h"

#include "app/Globais.h"

#include <QSettings>

namespace receipt {

QString impressoraConfigurada()
{
    QSettings s(app::nomeExecutavel(), app::nomeExecutavel());
    return s.value(QStringLiteral("Vasilhames/Impressora"), kNenhumaImpressora).toString();
}

void ImprimirRecibo(qint32 numeroRecibo, bool devolucao)
{
    (void)numeroRecibo;
    (void)devolucao;
    if (impressoraConfigurada() == kNenhumaImpressora)
        return;
}

}  // namespace receipt
