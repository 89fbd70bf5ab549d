#include "FalhaExportacao.h"

#include <QFile>
#include <QFileInfo>

namespace exportacao {

FalhaExportacao falhaDoArquivo(const QFileDevice &arquivo)
{
    const QString nome = arquivo.fileName();
    switch (arquivo.error()) {
    case QFileDevice::PermissionsError: return {70, QStringLiteral("Permissão negada: ") + nome};
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError: return {61, QStringLiteral("Disco cheio: ") + nome};
    default:
        if (!QFileInfo(QFileInfo(nome).absolutePath()).isDir())
            return {76, QStringLiteral("Caminho não encontrado: ") + nome};
        return {75, QStringLiteral("Erro de acesso ao caminho/arquivo: ") + nome};
    }
}

}  // namespace exportacao
