#include "SistemaArquivos.h"

#include <QFile>
#include <sys/vfs.h>

namespace util {

namespace {

struct SistemaRede {
    quint64 tipo;  // f_type do statfs (linux/magic.h)
    const char *nome;
};

constexpr SistemaRede kSistemasDeRede[] = {
    {0x6969, "NFS"},
    {0xFF534D42, "CIFS"},
    {0xFE534D42, "SMB2"},
    {0x517B, "SMB"},
    {0x65735546, "FUSE (sshfs ou outro)"},
    {0x01021997, "9p"},
    {0x564C, "NCP"},
    {0x5346414F, "AFS"},
    {0x6B414653, "AFS"},
    {0x73757245, "Coda"},
    {0x00C36400, "Ceph"},
    {0x19830326, "FhGFS"},
    {0x0BD00BD0, "Lustre"},
    {0x47504653, "GPFS"},
};

}  // namespace

QString sistemaDeRede(quint64 tipoStatfs)
{
    for (const SistemaRede &s : kSistemasDeRede)
        if (s.tipo == tipoStatfs)
            return QString::fromLatin1(s.nome);
    return {};
}

QString sistemaDeRedeDoCaminho(const QString &caminho)
{
    struct statfs info {};
    if (::statfs(QFile::encodeName(caminho).constData(), &info) != 0)
        return {};
    // f_type é com sinal em algumas arquiteturas: os números vão a 32 bits.
    return sistemaDeRede(static_cast<quint64>(static_cast<quint32>(info.f_type)));
}

}  // namespace util
