#pragma once
// O Zelta.mdb de uma estação em modo servidor: um arquivo pequeno, com a
// mesma senha de entrada, que só diz onde os dados estão (máquina, porta,
// base e usuário; a senha do servidor fica no .pgpass). Cada estação tem a
// sua cópia.
#include "data/motor/postgres/EnderecoServidor.h"

#include <QString>
#include <optional>

namespace jet {

class Conexao;

// true quando o arquivo é um vínculo (sem conferir a senha: só a estrutura).
bool ehArquivoDeVinculo(const QString &caminho);
std::optional<EnderecoServidor> servidorDoVinculo(Conexao &con);

// Troca o arquivo de dados por um vínculo para o servidor, com a mesma
// senha, e guarda o arquivo antigo ao lado; devolve o caminho da cópia.
// Ninguém mais pode ter o arquivo aberto (3045); este processo pode.
QString trocarPorVinculo(const QString &arquivo, const EnderecoServidor &endereco);

}  // namespace jet
