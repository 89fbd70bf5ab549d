#pragma once
// O texto SQL de uma consulta gravada do Access, remontado das linhas de
// MSysQueries: seleção, união e referência cruzada. As de ação e as de
// passagem ficam de fora, com o motivo.
#include "OrigemAccess.h"

#include <QString>
#include <optional>

namespace importacao {

// nullopt quando a consulta não é de um tipo remontado; motivo diz qual.
std::optional<QString> montarConsulta(const ConsultaAccess &consulta, QString &motivo);

}  // namespace importacao
