/*
 * Turns a failed QFile into the system's file error number by checking, in order: a write or
 * resource error on the device (61), a missing parent folder (76), no write access (70), and
 * otherwise 75.
 */
#include "FalhaExportacao.h"

#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace exportacao {

FalhaExportacao falhaDoArquivo(const QFileDevice &arquivo)
{
    const QString nome = arquivo.fileName();
    if (arquivo.error() == QFileDevice::WriteError || arquivo.error() == QFileDevice::ResourceError)
        return {61, QStringLiteral("Disco cheio: ") + nome};
    const QFileInfo info(nome);
    if (!QFileInfo(info.absolutePath()).isDir())
        return {76, QStringLiteral("Caminho não encontrado: ") + nome};
    // Arquivo (ou pasta, para um arquivo novo) sem escrita.
    const QString alvo = info.exists() ? info.absoluteFilePath() : info.absolutePath();
    // For a file that does not exist yet, the folder where it would be created is checked for
    // write access instead.
    if (::access(QFile::encodeName(alvo).constData(), W_OK) != 0)
        return {70, QStringLiteral("Permissão negada: ") + nome};
    return {75, QStringLiteral("Erro de acesso ao caminho/arquivo: ") + nome};
}

}  // namespace exportacao
