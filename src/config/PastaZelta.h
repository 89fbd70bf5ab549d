#pragma once
// A pasta Zelta das configurações do usuário ($XDG_CONFIG_HOME/Zelta/, sem a
// variável ~/.config/Zelta/): zelta.conf (deste programa) e zelta.ini (da suíte).
#include <QString>

namespace config {
// Com o separador no fim.
QString pastaZelta();
}
