/*
 * Turns a quick choice into start-date text in dd/MM/yyyy form, and an empty string for Fundo.
 */
#include "DataRapida.h"

namespace ui {

QString resultadoDataRapida(EscolhaData escolha, const QDate &hoje)
{
    switch (escolha) {
    case EscolhaData::Hoje:
        return hoje.toString(QStringLiteral("dd/MM/yyyy"));
    case EscolhaData::Ultimos30Dias:
        return hoje.addDays(-29).toString(QStringLiteral("dd/MM/yyyy"));
    case EscolhaData::Fundo:
        break;
    }
    return {};
}

}  // namespace ui
