#pragma once
// Onde as cópias de segurança vão e quantas ficam: seção [Copias] do
// zelta.conf, chaves Pasta (padrão: Backup/ na pasta de trabalho) e Manter
// (padrão: 30).
#include <QString>

namespace config {

struct CopiasConfiguradas {
    QString pasta;
    int manter = 30;
};

CopiasConfiguradas copiasConfiguradas(const QString &caminhoSistema);

}  // namespace config
