#pragma once
// A cópia de segurança como a janela (F1 > "Cópia de Segurança") e o
// zelta-cli a fazem: a pasta e quantas guardar vêm do pedido ou, sem eles,
// das configurações.
#include "data/copia/CopiaDeSeguranca.h"

namespace app {

// pasta vazia e manter 0: os configurados.
dados::CopiaFeita fazerCopiaDeSeguranca(const QString &banco, const QString &caminhoSistema, const QString &pasta,
                                        int manter, const jet::AvancoCopia &avanco);

}  // namespace app
