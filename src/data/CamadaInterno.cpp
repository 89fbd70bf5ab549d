/*
 * Converts variants to the text and dates the data layer builds SQL from: Brazilian number format,
 * Portuguese words for booleans and day-first dates.
 */
#include "CamadaInterno.h"

#include "util/DataJet.h"

namespace camada_interno {

QString textoVB(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double: return util::textoNumeroBrasileiro(v.toDouble());
    case QMetaType::Float: return util::textoNumeroBrasileiro(v.toFloat(), 7);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        // A datetime at exactly midnight shows only its date. One on 30/12/1899 at any other time
        // shows only its time, so 14:05 on that day gives "14:05:00".
        if (d.time() == QTime(0, 0))
            return d.toString(QStringLiteral("dd/MM/yyyy"));
        if (d.date() == QDate(1899, 12, 30))
            return d.toString(QStringLiteral("HH:mm:ss"));
        return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    default:
        return v.toString();
    }
}

std::optional<QDateTime> comoData(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    // Any other type is parsed from its text as a Brazilian date.
    return util::lerDataBrasileira(v.toString());
}

}  // namespace camada_interno
