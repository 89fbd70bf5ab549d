/*
 * Decides whether a file is in use by identifying it by device and inode, then scanning every
 * process under /proc. For each process it checks the memory maps and the open descriptors. If
 * none match, it tries opening the file for writing and counts ETXTBSY or EBUSY as in use.
 * Unreadable /proc entries are simply skipped.
 */
#include "ArquivoEmUso.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace util {

namespace {

// Device plus inode identify the file regardless of the path used, so any other name for the same
// file also matches.
bool mesmoArquivo(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Uma linha de /proc/PID/maps: "início-fim perm deslocamento maior:menor inode caminho".
bool mapeado(const QString &maps, const struct stat &alvo)
{
    QFile arquivo(maps);
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    const QByteArray texto = arquivo.readAll();
    for (const QByteArray &linha : texto.split('\n')) {
        // simplified collapses runs of spaces so the fields split cleanly; mappings without a path
        // have fewer than six fields and are skipped.
        const QList<QByteArray> campos = linha.simplified().split(' ');
        if (campos.size() < 6)
            continue;
        const QList<QByteArray> dispositivo = campos[3].split(':');
        if (dispositivo.size() != 2)
            continue;
        bool okInode = false, okMaior = false, okMenor = false;
        const qulonglong inode = campos[4].toULongLong(&okInode);
        // The maps file writes the device in hex, as in "08:01", meaning major 8 and minor 1,
        // compared against major() and minor() of st_dev.
        const unsigned maior = dispositivo[0].toUInt(&okMaior, 16);
        const unsigned menor = dispositivo[1].toUInt(&okMenor, 16);
        if (okInode && okMaior && okMenor && inode == alvo.st_ino && maior == major(alvo.st_dev)
            && menor == minor(alvo.st_dev))
            return true;
    }
    return false;
}

bool abertoPorAlgumProcesso(const struct stat &alvo)
{
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Only numeric entries are processes; names such as self or sys are skipped.
        if (!pid.front().isDigit())
            continue;
        const QString base = QStringLiteral("/proc/") + pid;
        if (mapeado(base + QStringLiteral("/maps"), alvo))
            return true;
        const QDir fds(base + QStringLiteral("/fd"));
        for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
            struct stat aberto {};
            // stat follows the descriptor link to the real file; a failure, such as a process that
            // already exited, just moves on.
            if (::stat(QFile::encodeName(fds.filePath(fd)).constData(), &aberto) == 0 && mesmoArquivo(aberto, alvo))
                return true;
        }
    }
    return false;
}

}  // namespace

bool Func_Arq_Em_Uso(const QString &arquivo)
{
    const QByteArray nome = QFile::encodeName(arquivo);
    struct stat alvo {};
    // A file that does not exist, or cannot be stat'ed, counts as not in use.
    if (::stat(nome.constData(), &alvo) != 0)
        return false;
    if (abertoPorAlgumProcesso(alvo))
        return true;
    // Without O_CREAT the open never creates the file. Only ETXTBSY and EBUSY mean in use; other
    // failures, such as permission denied, return false.
    const int fd = ::open(nome.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ETXTBSY || errno == EBUSY;
    ::close(fd);
    return false;
}

}  // namespace util
