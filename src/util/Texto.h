#pragma once
// Pequenas trocas de texto usadas em vários lugares.
#include <QString>
#include <initializer_list>
#include <utility>

namespace util {

// Aspas simples dobradas: o texto pode ficar entre aspas num SQL.
QString dobrarAspas(const QString &texto);

// Maiúsculas e, caractere por caractere, as trocas da tabela (o tamanho não muda).
using Troca = std::pair<const char16_t *, QChar>;
QString maiusculasComTrocas(const QString &texto, std::initializer_list<Troca> trocas);

}  // namespace util
