/*
 * Works out where component files live. pastasDoSistema derives the folders once from the work
 * folder. caminhoAbsoluto and arquivoNoDisco turn a configured path into the file actually on
 * disk. arquivoDoComponente picks between the work-folder copy and the one shipped with the
 * program.
 */
#include "Pastas.h"

#include "InformacoesVersao.h"
#include "Versoes.h"
#include "util/Ambiente.h"
#include "util/PastasDoPrograma.h"

#include <QDir>
#include <QFileInfo>

namespace updates {

PastasComponentes pastasDoSistema(const QString &caminhoSistema)
{
    const QString sistema = util::pastaComSeparador(caminhoSistema);
    return {sistema, sistema + QStringLiteral("Dlls/"), util::pastaTemporariaUsuario(),
            util::pastaComponentesDoPrograma()};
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
    // When the exact name is missing, the first entry that matches ignoring letter case is used,
    // hidden and system files included.
    for (const QString &nome : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (nome.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return pasta.filePath(nome);
    }
    return caminho;
}

QString arquivoDoComponente(const PastasComponentes &pastas, const QString &caminho)
{
    const QString daLoja = arquivoNoDisco(caminhoAbsoluto(pastas, caminho));
    if (pastas.pastaDoPrograma.isEmpty())
        return daLoja;
    const QString doPrograma = arquivoNoDisco(pastas.pastaDoPrograma + QFileInfo(caminho).fileName());
    if (!QFileInfo::exists(doPrograma))
        return daLoja;
    // The shipped copy wins when the work-folder copy is missing or versaoAbaixo puts it below the
    // shipped version.
    if (!QFileInfo::exists(daLoja) || versaoAbaixo(fVersaoProduto(daLoja), fVersaoProduto(doPrograma)))
        return doPrograma;
    return daLoja;
}

}  // namespace updates
