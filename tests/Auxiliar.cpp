#include "Auxiliar.h"

jet::Database ComPasta::novoBanco(const QString &nome, const QString &senha)
{
    return jet::Workspace::padrao().CreateDatabase(caminho(nome), senha, 1000);
}
