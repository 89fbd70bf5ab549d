#pragma once
// Onde ficam os dados de uma loja no servidor PostgreSQL: máquina, porta,
// base e usuário. A senha nunca está aqui: o libpq a lê do arquivo de senhas
// (.pgpass) ou do arquivo de serviços, ou o servidor confia na máquina.
#include <QString>
#include <optional>

namespace jet {

struct EnderecoServidor {
    QString host;  // nome, endereço ou pasta do socket Unix
    int porta = 5432;
    QString base;
    QString usuario;  // vazio: o usuário do sistema, como no libpq

    // postgresql://HOST[:PORTA]/BASE; nullopt quando o texto não tem essa forma.
    static std::optional<EnderecoServidor> deUrl(const QString &url, const QString &usuario = {});
    QString url() const;
    // Texto de conexão do libpq, com cada valor entre aspas.
    QString conninfo() const;
};

}  // namespace jet
