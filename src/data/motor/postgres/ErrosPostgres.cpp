// As condições do PostgreSQL com os números do Jet: as decisões do programa
// (repetir, avisar, encerrar) comparam os mesmos números nos dois armazenamentos.
#include "data/motor/postgres/ConexaoPostgres.h"

#include <libpq-fe.h>

namespace jet {

namespace {

struct Condicao {
    const char *sqlstate;  // completo, ou a classe de dois caracteres
    int numero;
};

// Da mais específica para a classe inteira.
constexpr Condicao kCondicoes[] = {
    {"55P03", erro::Bloqueado},             // lock_timeout: linha travada por outra estação
    {"40P01", erro::Bloqueado},             // impasse: o servidor desfez esta transação
    {"40001", erro::GravacaoSimultanea},    // falha de serialização
    {"57014", erro::Bloqueado},             // statement_timeout
    {"23505", erro::ChaveDuplicada},
    {"23502", erro::CampoNulo},
    {"22001", erro::CampoPequeno},          // texto maior que a coluna
    {"22003", erro::EstouroCampoNumerico},
    {"22012", erro::DivisaoPorZero},
    {"42P01", erro::TabelaNaoEncontrada},
    {"42P07", erro::TabelaExiste},
    {"42701", erro::CampoExiste},
    {"42703", erro::ParametrosInsuficientes},
    {"42883", erro::FuncaoIndefinida},
    {"42501", erro::SomenteLeitura},
    {"25006", erro::SomenteLeitura},
    {"28P01", erro::ConexaoOdbc},           // senha do servidor recusada
    {"28000", erro::ConexaoOdbc},
    {"3D000", erro::ConexaoOdbc},           // base inexistente
    {"53", erro::ErroDiscoRede},            // recursos do servidor
    {"58", erro::ErroDiscoRede},
    {"08", erro::ConexaoOdbc},              // conexão perdida
    {"57", erro::ConexaoOdbc},              // servidor sendo desligado
    {"23", erro::ValidacaoRegistro},
    {"22", erro::TipoIncompativel},
};

}  // namespace

ErroJet erroDoServidor(const QByteArray &sqlstate, const QString &mensagem, Verbo verbo)
{
    // As funções do schema jet erram com o número do Jet na mensagem.
    if (sqlstate == "ZJ000")
        return ErroJet(mensagem.toInt(), descricaoPadrao(mensagem.toInt()));
    int numero = 0;
    for (const Condicao &c : kCondicoes) {
        if (sqlstate.startsWith(c.sqlstate)) {
            numero = c.numero;
            break;
        }
    }
    if (numero == erro::Bloqueado && ehEstrutura(verbo))
        numero = erro::BloqueadoTabela;
    // Campo obrigatório novo numa tabela com linhas: o arquivo o recusa como instrução.
    if (numero == erro::CampoNulo && verbo == Verbo::AlterTable)
        numero = erro::SintaxeCreate;
    if (numero == 0)
        numero = verbo == Verbo::Insert ? erro::SintaxeInsert
                 : verbo == Verbo::Update ? erro::SintaxeUpdate
                                          : erro::FalhaOdbc;
    ErroJet e(numero, numero == erro::FalhaOdbc || numero == erro::ConexaoOdbc ? mensagem : descricaoPadrao(numero));
    // A mensagem do servidor vem primeiro na coleção, como a do ODBC.
    e.entradas.push_back({numero, mensagem});
    return e;
}

namespace {

ErroJet falhaDeConexao(const EnderecoServidor &endereco, const QString &motivo)
{
    ErroJet e(erro::ConexaoOdbc, descricaoPadrao(erro::ConexaoOdbc, endereco.host) + QLatin1Char(' ') + motivo);
    e.entradas.push_back({erro::ConexaoOdbc, motivo});
    return e;
}

QString ondeEsta(const EnderecoServidor &e)
{
    return e.host.startsWith(QLatin1Char('/')) ? QStringLiteral("no socket %1 (porta %2)").arg(e.host).arg(e.porta)
                                               : QStringLiteral("em %1:%2").arg(e.host).arg(e.porta);
}

}  // namespace

// O texto do libpq é inglês e não diz o que fazer: a causa é achada
// perguntando ao servidor (ping, e a base de manutenção com o mesmo usuário).
ErroJet erroAoConectar(const EnderecoServidor &endereco, pg_conn *falhou)
{
    switch (PQping(endereco.conninfo().toUtf8().constData())) {
    case PQPING_NO_RESPONSE:
        return falhaDeConexao(endereco, QStringLiteral("Nenhum servidor PostgreSQL responde %1: ele está desligado, a porta "
                                                       "está fechada ou o endereço está errado. Verifique o servidor e "
                                                       "o endereço no vínculo (zelta-cli servidor estado).")
                                            .arg(ondeEsta(endereco)));
    case PQPING_REJECT:
        return falhaDeConexao(endereco, QStringLiteral("O servidor %1 está iniciando ou sendo desligado e recusa conexões; "
                                                       "tente de novo em instantes.")
                                            .arg(ondeEsta(endereco)));
    case PQPING_NO_ATTEMPT:
        return falhaDeConexao(endereco, QStringLiteral("O endereço do servidor no vínculo não é válido."));
    default:
        break;
    }
    const QString usuario = endereco.usuario.isEmpty() ? QStringLiteral("do sistema") : endereco.usuario;
    if (falhou && PQconnectionNeedsPassword(falhou))
        return falhaDeConexao(endereco, QStringLiteral("O servidor pede a senha do usuário %1 e ela não está no arquivo de "
                                                       "senhas do libpq (~/.pgpass, modo 600).")
                                            .arg(usuario));
    EnderecoServidor manutencao = endereco;
    manutencao.base = QStringLiteral("postgres");
    PGconn *outra = PQconnectdb(manutencao.conninfo().toUtf8().constData());
    const bool entraNaManutencao = PQstatus(outra) == CONNECTION_OK;
    PQfinish(outra);
    if (entraNaManutencao)
        return falhaDeConexao(endereco, QStringLiteral("A base %1 não existe no servidor, ou o usuário %2 não pode se "
                                                       "conectar a ela. Confira o nome da base no vínculo.")
                                            .arg(endereco.base, usuario));
    if (falhou && PQconnectionUsedPassword(falhou))
        return falhaDeConexao(endereco, QStringLiteral("O servidor recusou o usuário %1 com a senha do ~/.pgpass: o usuário "
                                                       "não existe ou a senha está errada.")
                                            .arg(usuario));
    return falhaDeConexao(endereco, QStringLiteral("O servidor recusou a conexão do usuário %1 à base %2; confira as "
                                                   "permissões (pg_hba.conf) e o usuário.")
                                        .arg(usuario, endereco.base));
}

ErroJet conexaoPerdida(const EnderecoServidor &endereco)
{
    return falhaDeConexao(endereco, QStringLiteral("A conexão com o servidor %1 caiu (reiniciado ou desligado); o que não "
                                                   "foi confirmado foi desfeito.")
                                        .arg(ondeEsta(endereco)));
}

}  // namespace jet
