/*
 * Parses a small key=value manifest and checks it against a downloaded file. lerManifesto accepts
 * only files of at most 4096 bytes that use exactly the known keys, and resumoSha256 hashes the
 * file. manifestoDescreve requires the name, the hex digest and, when present, the raw product
 * version to match.
 */
#include "Manifesto.h"

#include "InformacoesVersao.h"

#include <QCryptographicHash>
#include <QFile>
#include <optional>

namespace updates {

namespace {

// Um manifesto tem três linhas curtas; mais que isso não é manifesto.
constexpr qint64 kTamanhoMaximo = 4096;

struct Manifesto {
    QString arquivo;
    QString sha256;
    std::optional<QString> versao;
};

std::optional<Manifesto> lerManifesto(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Reading one byte past the limit tells an oversized file apart from one of exactly 4096
    // bytes.
    const QByteArray bytes = f.read(kTamanhoMaximo + 1);
    if (bytes.size() > kTamanhoMaximo)
        return std::nullopt;
    std::optional<QString> arquivo, sha256, versao;
    for (QString linha : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        linha = linha.trimmed();
        if (linha.isEmpty())
            continue;
        // indexOf gives -1 for a line without '=', which the check below rejects before mid is
        // used.
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        const QString chave = linha.left(igual).trimmed();
        std::optional<QString> *campo = chave == QLatin1String("arquivo") ? &arquivo
                                        : chave == QLatin1String("sha256") ? &sha256
                                        : chave == QLatin1String("versao") ? &versao
                                                                            : nullptr;
        // Linha sem "=", chave repetida ou desconhecida: o manifesto não diz uma coisa só.
        if (igual < 0 || !campo || campo->has_value())
            return std::nullopt;
        *campo = linha.mid(igual + 1).trimmed();
    }
    // arquivo and sha256 are required; versao may be absent.
    if (!arquivo || !sha256)
        return std::nullopt;
    return Manifesto{.arquivo = *arquivo, .sha256 = *sha256, .versao = versao};
}

QString resumoSha256(const QString &caminho)
{
    QFile f(caminho);
    QCryptographicHash resumo(QCryptographicHash::Sha256);
    // An unreadable file yields an empty digest, which manifestoDescreve treats as a mismatch.
    if (!f.open(QIODevice::ReadOnly) || !resumo.addData(&f))
        return {};
    return QString::fromLatin1(resumo.result().toHex());
}

}  // namespace

bool manifestoDescreve(const QString &manifesto, const QString &arquivo, const QString &nome)
{
    const std::optional<Manifesto> m = lerManifesto(manifesto);
    if (!m || nome.isEmpty() || m->arquivo.compare(nome, Qt::CaseInsensitive) != 0)
        return false;
    const QString resumo = resumoSha256(arquivo);
    if (resumo.isEmpty() || m->sha256.compare(resumo, Qt::CaseInsensitive) != 0)
        return false;
    return !m->versao || *m->versao == fVersaoProduto(arquivo, true);
}

}  // namespace updates
