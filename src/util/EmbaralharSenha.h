#pragma once
// Senhas do TABELA_FUN: guardadas embaralhadas, nunca desembaralhadas aqui.
#include <QString>
#include <optional>

namespace util {

// Deslocamentos das posições ímpares e pares: os mesmos em toda a suíte.
constexpr int kDeslocamentoImpar = 5;
constexpr int kDeslocamentoPar = 3;

// Embaralhar põe em maiúsculas antes. Vazio quando algum caractere não tem
// código de um byte ou sairia da faixa de um byte: essa senha não existe.
std::optional<QString> fEmbaralharSenha(const QString &texto, bool embaralhar);

}  // namespace util
