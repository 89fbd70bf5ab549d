// As condições do PostgreSQL com os números do Jet: as decisões do programa
// (repetir, avisar, encerrar) comparam os mesmos números nos dois armazenamentos.
#include "ConexaoPostgres.h"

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

}  // namespace jet
