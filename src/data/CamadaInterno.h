#pragma once
// Peças internas da camada de dados, usadas por mais de um dos seus arquivos.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace camada_interno {

inline const QString kQuebra = QStringLiteral("\r\n");

// Texto de um valor como o VB o converte no Windows brasileiro.
QString textoVB(const QVariant &v);
std::optional<QDateTime> comoData(const QVariant &v);

}  // namespace camada_interno
