#pragma once
// Assinatura destacada de um arquivo (nos downloads, a do manifesto, ver
// Manifesto.h): Ed25519 sobre os bytes do arquivo, os 64 bytes crus da
// assinatura num arquivo ao lado (o mesmo nome + ".sig"), conferida contra a
// chave pública das configurações, um PEM com a chave pública Ed25519
// (SubjectPublicKeyInfo), como o
//     openssl pkey -in privada.pem -pubout
// escreve. Assinar: openssl pkeyutl -sign -inkey privada.pem -rawin -in ARQ -out ARQ.sig
#include <QString>

namespace updates {

// Vazio quando a chave serve; senão o motivo, para o operador.
QString conferirChavePublica(const QString &arquivoPem);

// Verdadeiro só quando a assinatura é da chave e dos bytes exatos do arquivo.
bool assinaturaValida(const QString &arquivo, const QString &arquivoAssinatura, const QString &arquivoPem);

}  // namespace updates
