/*
 * Checks detached Ed25519 signatures with OpenSSL. lerChave loads a public key from a PEM file and
 * returns an empty handle on any failure or a non-Ed25519 key. conferirChavePublica turns that
 * outcome into a message for the operator. assinaturaValida requires a signature of exactly 64
 * bytes and verifies it over the whole file in a single call.
 */
#include "Assinatura.h"

#include <QFile>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace updates {

namespace {

using Chave = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

Chave lerChave(const QString &arquivoPem)
{
    Chave chave(nullptr, EVP_PKEY_free);
    QFile arquivo(arquivoPem);
    if (arquivoPem.isEmpty() || !arquivo.open(QIODevice::ReadOnly))
        return chave;
    // At most 64 KiB of the PEM is read.
    const QByteArray pem = arquivo.read(64 * 1024);
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())),
                                                   BIO_free);
    if (bio)
        chave.reset(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    // Keys of any other type are dropped, so verification only ever runs with Ed25519.
    if (chave && EVP_PKEY_get_base_id(chave.get()) != EVP_PKEY_ED25519)
        chave.reset();
    return chave;
}

}  // namespace

QString conferirChavePublica(const QString &arquivoPem)
{
    // A path of only whitespace counts as missing.
    if (arquivoPem.trimmed().isEmpty())
        return QStringLiteral("Falta a chave pública das atualizações nas configurações do programa (zelta.conf, "
                              "[Atualizacoes] ChavePublica): nada foi instalado.");
    if (!lerChave(arquivoPem))
        return QStringLiteral("A chave pública das atualizações (%1) não é uma chave Ed25519 legível: nada foi "
                              "instalado.")
            .arg(arquivoPem);
    return {};
}

bool assinaturaValida(const QString &arquivo, const QString &arquivoAssinatura, const QString &arquivoPem)
{
    const Chave chave = lerChave(arquivoPem);
    QFile dados(arquivo);
    QFile assinatura(arquivoAssinatura);
    if (!chave || !dados.open(QIODevice::ReadOnly) || !assinatura.open(QIODevice::ReadOnly))
        return false;
    // Reading up to 65 bytes lets an oversized signature file show up as a wrong size. Exactly 64
    // bytes are required.
    const QByteArray sig = assinatura.read(65);
    if (sig.size() != 64)
        return false;
    // Ed25519 assina a mensagem inteira de uma vez (sem resumo separado).
    const QByteArray bytes = dados.readAll();
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Ed25519 takes no digest, so the digest type is null. The one-shot EVP_DigestVerify below is
    // used instead of update calls.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, chave.get()) != 1)
        return false;
    // OpenSSL returns 1 only for a valid signature. Zero and negative error codes both become
    // false.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(sig.constData()), 64,
                            reinterpret_cast<const unsigned char *>(bytes.constData()),
                            static_cast<size_t>(bytes.size()))
           == 1;
}

}  // namespace updates
