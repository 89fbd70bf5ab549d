#include "BancoEmConstrucao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace cli {

BancoEmConstrucao::BancoEmConstrucao(const QString &arquivoFinal) : final_(arquivoFinal)
{
    const QFileInfo info(arquivoFinal);
    const QString base = info.dir().filePath(info.completeBaseName() + QStringLiteral("-criando"));
    temporario_ = base + QStringLiteral(".mdb");
    // A mesma trava .ldb que o motor mantém enquanto o banco está aberto.
    trava_ = base + QStringLiteral(".ldb");
}

BancoEmConstrucao::~BancoEmConstrucao()
{
    if (fd_ >= 0 && !concluido_)
        apagarTemporario();
    liberar();
}

bool BancoEmConstrucao::reservar()
{
    fd_ = ::open(QFile::encodeName(trava_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        return false;
    }
    // Ninguém o tem aberto: o que houver é resto de uma execução morta.
    apagarTemporario();
    // Compartilhada, para o motor abrir o banco com a trava dele.
    ::flock(fd_, LOCK_SH);
    return true;
}

bool BancoEmConstrucao::concluir()
{
    // O motor, ao fechar, leva o diário para o arquivo; sobrando diário, o
    // arquivo sozinho não é o banco inteiro.
    if (QFileInfo::exists(temporario_ + QStringLiteral("-wal")) || !QFile::rename(temporario_, final_))
        return false;
    concluido_ = true;
    return true;
}

void BancoEmConstrucao::apagarTemporario() const
{
    for (const char *sufixo : {"", "-wal", "-shm", "-journal"})
        QFile::remove(temporario_ + QLatin1String(sufixo));
}

void BancoEmConstrucao::liberar()
{
    if (fd_ < 0)
        return;
    QFile::remove(trava_);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace cli
