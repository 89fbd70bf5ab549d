#pragma once
// O arquivo de configurações do próprio programa (e do zelta-cli):
// ~/.config/Zelta/zelta.conf. O INI da suíte (zelta.ini) é outro arquivo.
#include <QSettings>

namespace config {

QSettings configuracoesPrograma();

}  // namespace config
