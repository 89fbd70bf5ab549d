#include "Pastas.h"

#include "util/Ambiente.h"

#include <QDir>
#include <QFileInfo>

namespace updates {

PastasComponentes pastasDoSistema(const QString &caminhoSistema)
{
    const QString sistema = util::pastaComSeparador(caminhoSistema);
    return {sistema, sistema + QStringLiteral("Dlls/"), util::pastaTemporariaUsuario()};
}

QString caminhoAbsoluto(const PastasComponentes &pastas, const QString &caminho)
{
    return QDir::isAbsolutePath(caminho) ? caminho : pastas.caminhoSistema + caminho;
}

QString arquivoNoDisco(const QString &caminho)
{
    const QFileInfo info(caminho);
    if (info.exists())
        return caminho;
    const QDir pasta = info.absoluteDir();
    for (const QString &nome : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (nome.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return pasta.filePath(nome);
    }
    return caminho;
}

}  // namespace updates
