#pragma once
// Manifesto de um arquivo publicado: a assinatura de um arquivo sozinho só
// prova que a chave assinou aqueles bytes, não qual componente eles são (um
// instalador assinado servido com o nome do Zelta PDF passaria). O que se
// assina é o manifesto, que diz o nome, o resumo e a versão do arquivo.
//
// NOME.manifesto, ao lado de NOME no servidor: texto UTF-8, uma "chave=valor"
// por linha, sem chaves repetidas nem desconhecidas:
//
//     arquivo=ZeltaPDF.so
//     sha256=<os 64 dígitos hexadecimais do SHA-256 dos bytes de NOME>
//     versao=10.1.3.0
//
// versao é opcional; quando vem, é o ProductVersion dos metadados do arquivo,
// como está gravado. A assinatura Ed25519 do manifesto fica em
// NOME.manifesto.sig (ver Assinatura.h).
#include <QString>

namespace updates {

inline constexpr char kSufixoManifesto[] = ".manifesto";

// Verdadeiro só quando o manifesto descreve o arquivo baixado com o nome
// esperado (sem maiúsculas/minúsculas, como os nomes dos componentes
// comparam). Não confere a assinatura do manifesto.
bool manifestoDescreve(const QString &manifesto, const QString &arquivo, const QString &nome);

}  // namespace updates
