#pragma once
// A sessão do programa: o ambiente do processo, o arquivo do banco, a camada
// de dados, o acesso direto (BancoLocal), a configuração geral e o operador.
// Um valor criado pelo programa e passado a quem precisa, nunca global.
#include "data/Camada_BaseDados.h"
#include "data/TratamentoErro.h"
#include "data/motor/dao/Motor.h"
#include "util/Ambiente.h"

#include <QString>
#include <memory>

class configBASE;
class configINI;

struct Operador {
    int Codigo = 0;  // 0 = ninguém entrou ainda
    QString Nome;
    int Tema = 0;
};

class Sessao {
public:
    explicit Sessao(util::Ambiente doProcesso = {});
    ~Sessao();
    Sessao(const Sessao &) = delete;
    Sessao &operator=(const Sessao &) = delete;

    util::Ambiente ambiente;
    // O arquivo do banco: "Zelta.mdb" na pasta de trabalho (o zelta-cli aceita outro).
    QString arquivoBanco = QStringLiteral("Zelta.mdb");
    // O acesso direto do programa ao arquivo, ao lado da camada de dados.
    jet::Database bancoLocal;
    Operador operador;

    // A camada de dados, criada no primeiro uso e desfeita ao fechar os bancos.
    Camada_BaseDados &camada();
    // A configuração geral, carregada no primeiro uso sobre a camada e o BancoLocal.
    configBASE &configuracao();
    // As configurações da suíte por estação (zelta.ini), lidas no primeiro uso.
    configINI &configuracaoIni();

    // Abre o BancoLocal e define a camada de dados como na partida.
    void abrirBancos();
    void fecharBancos();
    void reabrirBancos();

    // O log de erros desta sessão: a pasta de trabalho e a conexão a esconder.
    mod_TratamentoErro::DestinoLog destinoLog() const;

private:
    std::unique_ptr<Camada_BaseDados> camada_;
    std::unique_ptr<configBASE> configuracao_;
    std::unique_ptr<configINI> configuracaoIni_;
};
