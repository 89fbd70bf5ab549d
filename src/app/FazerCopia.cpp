/*
 * Reads the configured copies for caminhoSistema, builds one dados::PedidoCopia from them and the
 * arguments, and returns what dados::fazerCopia yields.
 */
#include "FazerCopia.h"

#include "config/CopiasConfiguradas.h"
#include "config/SenhaBanco.h"
#include "data/motor/dao/Motor.h"

namespace app {

dados::CopiaFeita fazerCopiaDeSeguranca(const QString &banco, const QString &caminhoSistema, const QString &pasta,
                                        int manter, const jet::AvancoCopia &avanco)
{
    const config::CopiasConfiguradas configuradas = config::copiasConfiguradas(caminhoSistema);
    // Only a manter above zero is taken, so a negative value also falls back to the configured
    // count; the busy timeout comes from the default workspace.
    const dados::PedidoCopia pedido{banco, config::conexaoBanco(), pasta.isEmpty() ? configuradas.pasta : pasta,
                                    manter > 0 ? manter : configuradas.manter,
                                    jet::Workspace::padrao().tempoOcupadoMs()};
    return dados::fazerCopia(pedido, avanco);
}

}  // namespace app
