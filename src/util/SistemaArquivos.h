#pragma once
// Em que sistema de arquivos um caminho está: um arquivo SQLite numa pasta de
// rede (NFS, SMB/CIFS, sshfs e outros FUSE, 9p...) não tem travas confiáveis
// nem a memória compartilhada do diário, e várias estações o corromperiam.
#include <QString>

namespace util {

// Nome do sistema de rede para o tipo que o statfs informa; vazio se é local.
QString sistemaDeRede(quint64 tipoStatfs);
// O mesmo para o sistema onde está o caminho (vazio também quando não se sabe).
QString sistemaDeRedeDoCaminho(const QString &caminho);

}  // namespace util
