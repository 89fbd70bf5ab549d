/*
 * File helpers that never report errors. Deletion retries for up to kEsperaMaxima seconds while
 * pumping events. Copy and rename clear the destination first through that deletion. The temporary
 * folders are created on demand under the user's cache folder.
 */
#include "Arquivos.h"

#include "Ambiente.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>
#include <QCursor>
#include <QUrl>

namespace util {

namespace {
constexpr double kEsperaMaxima = 5.0;

bool existe(const QString &caminho)
{
    return QFileInfo::exists(caminho);
}
}  // namespace

bool fExisteDiretorio(const QString &caminho)
{
    return QFileInfo(caminho).isDir();
}

void pCriarDiretorio(const QString &caminho)
{
    if (!fExisteDiretorio(caminho))
        QDir().mkdir(caminho);
}

void pExcluirArquivo(const QString &caminho, bool esperarAntes)
{
    QElapsedTimer relogio;
    relogio.start();
    while (esperarAntes && existe(caminho) && relogio.elapsed() < kEsperaMaxima * 1000)
        pAguardar(0.05);
    // The timer restarts so the delete attempts get their own 5 s, which makes up to 10 s in total
    // with esperarAntes.
    relogio.restart();
    while (existe(caminho) && relogio.elapsed() < kEsperaMaxima * 1000) {
        // Owner write permission is granted before each attempt, and the removal is retried every
        // 50 ms until it succeeds or time runs out.
        pLimparAtributos(caminho);
        if (QFile::remove(caminho))
            break;
        pAguardar(0.05);
    }
}

void pCopiarArquivo(const QString &origem, const QString &destino, bool apagarOrigem)
{
    if (!QFileInfo(origem).isFile())
        return;
    // QFile::copy does not overwrite an existing file, so the destination is deleted first; if
    // that deletion times out, the copy silently fails. Renaming relies on the same step.
    pExcluirArquivo(destino, false);
    QFile::copy(origem, destino);
    if (apagarOrigem)
        pExcluirArquivo(origem, false);
}

void pRenomearArquivo(const QString &antigo, const QString &novo)
{
    if (!QFileInfo(antigo).isFile())
        return;
    pExcluirArquivo(novo, false);
    QFile::rename(antigo, novo);
}

void pLimparAtributos(const QString &caminho)
{
    QFile::setPermissions(caminho, QFile::permissions(caminho) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

QString comExtensao(const QString &arquivo, const QString &extensao)
{
    const QString sufixo = QLatin1Char('.') + extensao;
    if (arquivo.isEmpty() || arquivo.endsWith(sufixo, Qt::CaseInsensitive))
        return arquivo;
    return arquivo + sufixo;
}

int fAbrirArquivo(const QString &arquivo)
{
    if (!existe(arquivo))
        return 2;
    // The override cursor needs a GUI application, so it is skipped under a plain
    // QCoreApplication, as in console mode.
    const bool comPonteiro = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    if (comPonteiro)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const bool aberto = QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(arquivo).absoluteFilePath()));
    if (comPonteiro)
        QGuiApplication::restoreOverrideCursor();
    return aberto ? 33 : 31;
}

QString fPastaTemp()
{
    const QString pasta = pastaTemporariaUsuario();
    QDir().mkpath(pasta);
    return pasta;
}

QString fPastaDllsTemp()
{
    QString pasta = fPastaTemp();
    // The levels are created one at a time, because pCriarDiretorio makes only one: first
    // cache/Zelta/, then cache/Zelta/Dlls/.
    for (const char *nivel : {"Zelta/", "Dlls/"}) {
        pasta += QLatin1String(nivel);
        pCriarDiretorio(pasta);
    }
    return pasta;
}

void pAguardar(double segundos)
{
    QElapsedTimer relogio;
    relogio.start();
    // Each round processes events for up to 10 ms, when an application exists, and then sleeps 10
    // ms, so the wait can overshoot by about one round.
    while (relogio.elapsed() < static_cast<qint64>(segundos * 1000)) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
}

}  // namespace util
