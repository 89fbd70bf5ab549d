/*
 * Manages the backup folder on POSIX. Each object holds an exclusive flock on a hidden lock file
 * for its whole lifetime. Copies in progress are written as hidden '.name.parcial' files; finished
 * copies get names with date, time and an order number, plus a sha256sum-format .sha256 file
 * beside them. Callers use it in order: construct (lock and clean partials), get the target from
 * nomeNovo and parcial, call concluir after the copy is verified, then manterSo. conferirResumo
 * reads back the hash file that concluir writes.
 */
#include "PastaDeCopias.h"

#include "data/motor/comum/ErroJet.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <tuple>
#include <unistd.h>

namespace dados {

namespace {

const QString kExtensaoResumo = QStringLiteral(".sha256");

QByteArray sha256DoArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f))
        throw jet::ErroJet(jet::erro::ErroDiscoRede, QStringLiteral("Não foi possível ler '%1'.").arg(arquivo));
    // addData reads the whole file through the device, and the digest is returned as lowercase
    // hex.
    return h.result().toHex();
}

// Grava e força ao disco: a cópia que conta não pode ficar só no cache.
void gravarNoDisco(const QString &arquivo, const QByteArray &conteudo)
{
    QFile f(arquivo);
    // flush pushes Qt's buffer and fsync pushes the OS cache to disk. A short write or failed sync
    // raises ErroDiscoRede.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size() || !f.flush()
        || ::fsync(f.handle()) != 0)
        throw jet::ErroJet(jet::erro::ErroDiscoRede, QStringLiteral("Não foi possível gravar '%1'.").arg(arquivo));
}

void sincronizar(const QString &caminho)
{
    // fsync through a read-only descriptor serves both the data file and, after the renames, the
    // folder itself, making the new directory entries durable. A failure to open or sync is
    // ignored.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

PastaDeCopias::PastaDeCopias(const QString &pasta, const QString &prefixo)
    : pasta_(QDir(pasta).absolutePath() + QLatin1Char('/')), prefixo_(prefixo)
{
    if (!QDir().mkpath(pasta_))
        throw jet::ErroJet(jet::erro::CaminhoNaoEncontrado,
                           QStringLiteral("Não foi possível criar a pasta das cópias '%1'.").arg(pasta_));
    // O_CLOEXEC keeps child processes such as pg_dump from inheriting the descriptor, and with it
    // the flock.
    trava_ = ::open(QFile::encodeName(pasta_ + QStringLiteral(".zelta-copia.trava")).constData(),
                    O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (trava_ < 0)
        throw jet::ErroJet(jet::erro::PermissaoNegada,
                           QStringLiteral("Não foi possível gravar na pasta das cópias '%1'.").arg(pasta_));
    // LOCK_NB makes a busy folder fail at once instead of waiting.
    if (::flock(trava_, LOCK_EX | LOCK_NB) != 0) {
        ::close(trava_);
        throw jet::ErroJet(jet::erro::ArquivoEmUso,
                           QStringLiteral("Outra cópia de segurança está sendo feita na pasta '%1'.").arg(pasta_));
    }
    // Reservada a pasta, um parcial que ficou é de uma cópia que não terminou.
    for (const QString &nome : QDir(pasta_).entryList(
             {QLatin1Char('.') + prefixo_ + QStringLiteral("-copia-*.parcial*")}, QDir::Files | QDir::Hidden))
        QFile::remove(pasta_ + nome);
}

// Closing the descriptor releases the flock.
PastaDeCopias::~PastaDeCopias()
{
    ::close(trava_);
}

QString PastaDeCopias::nomeNovo(const QString &extensao) const
{
    // For example, existing copies from the same second without a suffix (order 1) and with '-2'
    // give ordem 2, so the new name ends '-3'. With no copy in that second, ordem stays 0 and no
    // suffix is added.
    const QString quando = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    // Outra do mesmo segundo: o número seguinte ao maior (a rotação pode ter apagado as de número menor).
    int ordem = 0;
    for (const CopiaNaPasta &c : copiasNaPasta())
        if (c.quando == quando)
            ordem = std::max(ordem, c.ordem);
    return prefixo_ + QStringLiteral("-copia-") + quando
           + (ordem > 0 ? QLatin1Char('-') + QString::number(ordem + 1) : QString()) + QLatin1Char('.') + extensao;
}

QString PastaDeCopias::parcial(const QString &nome) const
{
    // The leading dot hides the file and keeps it out of the rotation's pattern. The constructor's
    // '*.parcial*' cleanup also matches the '.sha256.parcial' hash partial.
    return pasta_ + QLatin1Char('.') + nome + QStringLiteral(".parcial");
}

void PastaDeCopias::concluir(const QString &nome)
{
    const QString dados = parcial(nome), final = pasta_ + nome;
    sincronizar(dados);
    // O resumo primeiro: a cópia que aparece com o nome final já tem o seu.
    const QString resumo = parcial(nome + kExtensaoResumo);
    // One line, '<hex>  <name>\n', the format sha256sum writes and conferirResumo reads.
    gravarNoDisco(resumo, sha256DoArquivo(dados) + "  " + QFile::encodeName(nome) + '\n');
    // The hash file is renamed first. If either rename fails, the final .sha256 is removed so no
    // hash is left without its copy.
    if (!QFile::rename(resumo, final + kExtensaoResumo) || !QFile::rename(dados, final)) {
        QFile::remove(final + kExtensaoResumo);
        throw jet::ErroJet(jet::erro::ErroDiscoRede,
                           QStringLiteral("Não foi possível dar o nome '%1' à cópia.").arg(final));
    }
    sincronizar(pasta_);
}

std::vector<PastaDeCopias::CopiaNaPasta> PastaDeCopias::copiasNaPasta() const
{
    // Matches only names this class produces, each with an optional -N. A name without -N counts
    // as order 1, so sorting by the text timestamp and then by order lists the oldest first.
    static const QRegularExpression forma(QStringLiteral(R"(^-copia-(\d{4}-\d\d-\d\d-\d{6})(?:-(\d+))?\.(mdb|dump)$)"));
    std::vector<CopiaNaPasta> achadas;
    for (const QString &nome : QDir(pasta_).entryList({prefixo_ + QStringLiteral("-copia-*")}, QDir::Files)) {
        const auto m = forma.match(nome.mid(prefixo_.size()));
        if (m.hasMatch())
            achadas.push_back({nome, m.captured(1), m.captured(2).isEmpty() ? 1 : m.captured(2).toInt()});
    }
    std::sort(achadas.begin(), achadas.end(), [](const CopiaNaPasta &a, const CopiaNaPasta &b) {
        return std::tie(a.quando, a.ordem) < std::tie(b.quando, b.ordem);
    });
    return achadas;
}

QStringList PastaDeCopias::copias() const
{
    QStringList nomes;
    for (const CopiaNaPasta &c : copiasNaPasta())
        nomes << c.nome;
    return nomes;
}

QStringList PastaDeCopias::manterSo(int manter)
{
    QStringList apagadas = copias();
    // For example, 32 copies with manter 30 deletes the first two. The max with 0 keeps the length
    // from going negative when manter exceeds the count, and manter 0 deletes every copy.
    apagadas = apagadas.mid(0, std::max<qsizetype>(0, apagadas.size() - manter));
    for (const QString &nome : std::as_const(apagadas)) {
        QFile::remove(pasta_ + nome);
        QFile::remove(pasta_ + nome + kExtensaoResumo);
    }
    return apagadas;
}

Resumo conferirResumo(const QString &copia)
{
    QFile f(copia + kExtensaoResumo);
    if (!f.open(QIODevice::ReadOnly))
        return Resumo::Ausente;
    // Only the first space-separated field of the first line (at most 256 bytes) is taken,
    // lowercased to match toHex. Failing to open the hash file counts as Ausente.
    const QByteArray esperado = f.readLine(256).split(' ').value(0).trimmed().toLower();
    return esperado == sha256DoArquivo(copia) ? Resumo::Confere : Resumo::NaoConfere;
}

}  // namespace dados
