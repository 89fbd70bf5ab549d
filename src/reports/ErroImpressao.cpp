/*
 * Formats a printing error as "texto! (executable:routine)" and writes it to the error log under
 * the "Err" tag.
 */
#include "ErroImpressao.h"

#include "data/TratamentoErro.h"

namespace reports {

void gravarErro(const mod_TratamentoErro::DestinoLog &log, const QString &texto, const QString &rotina)
{
    mod_TratamentoErro::sub_Grava_Log(log, QStringLiteral("Err"),
                                      texto + QStringLiteral("! (") + log.ambiente.nomeExecutavel + QLatin1Char(':')
                                          + rotina + QLatin1Char(')'),
                                      true, true);
}

}  // namespace reports
