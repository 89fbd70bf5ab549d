#pragma once
// Busca posicionada numa lista já ordenada pelo banco: a primeira linha cujo
// texto dobrado começa com o texto digitado, por busca binária (nunca
// varrendo a lista).
#include <QString>
#include <functional>

namespace pickers {

// O texto de uma linha, já preparado como a chave (ver abaixo).
using TextoDaLinha = std::function<QString(long linha)>;

// A primeira linha (0 a n - 1) cujo texto é igual à chave; -1 quando não há.
// Os textos devem estar em ordem crescente (a do banco: sem acentos e sem
// diferença de maiúsculas), comparados caractere por caractere.
long primeiraIgual(long n, const TextoDaLinha &texto, const QString &chave);

// pPosicionarPorTexto (lista por descrição): chave e textos aparados, sem
// "-", com "´" como branco, sem acentos, em maiúsculas, os textos cortados
// no tamanho da chave. -1: nenhuma começa com o texto. Texto vazio: a primeira.
long pPosicionarPorTexto(long n, const std::function<QString(long)> &coluna, const QString &texto);

// A busca do seletor por código: só os brancos do fim saem, o "-" sai e o
// "´" vira branco, antes da dobra. -1: nenhum código começa com o texto.
long posicionarPorCodigo(long n, const std::function<QString(long)> &coluna, const QString &texto);

}  // namespace pickers
