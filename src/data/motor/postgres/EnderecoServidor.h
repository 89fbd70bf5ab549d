#pragma once
// Onde ficam os dados de uma loja no servidor PostgreSQL: máquina, porta,
// base e usuário. A senha nunca está aqui: o libpq a lê do arquivo de senhas
// (.pgpass) ou do arquivo de serviços, ou o servidor confia na máquina.
#include <QString>
#include <optional>

namespace jet {

struct EnderecoServidor {
    QString host;  // nome, endereço ou pasta do socket Unix; vazio: o padrão do libpq
    int porta = 5432;  // 0: o padrão do libpq (ou o do serviço)
    QString base;      // vazio: o padrão do libpq (o nome do usuário)
    QString usuario;  // vazio: o usuário do sistema, como no libpq
    QString opcoes = {};  // outras palavras do libpq (service, sslmode...), "chave='valor'" separadas por espaço

    // O que o libpq aceita: URI (postgresql://...) ou "chave=valor ...",
    // inclusive service=NOME; usuario, quando dado, vale sobre o do texto.
    // nullopt quando o libpq não o lê, a porta é inválida ou traz senha (a
    // senha fica no ~/.pgpass, nunca no vínculo).
    static std::optional<EnderecoServidor> deUrl(const QString &url, const QString &usuario = {});
    // O texto traz uma senha (password=...)?
    static bool trazSenha(const QString &texto);
    QString url() const;
    // Texto de conexão do libpq, com cada valor entre aspas.
    QString conninfo() const;
};

}  // namespace jet
