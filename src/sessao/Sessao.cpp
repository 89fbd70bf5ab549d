/*
 * Builds the data layer and the general configuration lazily on first use, and removes both
 * together when the databases close. Opening sets BancoLocal from the default workspace, then
 * points the data layer at the same file and connection. The configuration is built over the
 * layer, so it must be reset before the layer is.
 */
#include "Sessao.h"

#include "config/SenhaBanco.h"
#include "config/configBASE.h"
#include "config/configINI.h"
#include "data/motor/sql/Armazenamento.h"

Sessao::Sessao(util::Ambiente doProcesso) : ambiente(std::move(doProcesso)) {}

Sessao::~Sessao() = default;

Camada_BaseDados &Sessao::camada()
{
    if (!camada_)
        camada_ = std::make_unique<Camada_BaseDados>(ambiente);
    return *camada_;
}

configBASE &Sessao::configuracao()
{
    if (!configuracao_)
        configuracao_ = std::make_unique<configBASE>(camada(), bancoLocal, ambiente.versaoSistema);
    return *configuracao_;
}

configINI &Sessao::configuracaoIni()
{
    if (!configuracaoIni_)
        configuracaoIni_ = std::make_unique<configINI>();
    return *configuracaoIni_;
}

void Sessao::abrirBancos()
{
    bancoLocal = jet::Workspace::padrao().OpenDatabase(arquivoBanco, false, false, config::conexaoBanco());
    // A warning from opening is only logged, and the session goes on with the database it opened.
    if (const QString aviso = bancoLocal.conexao()->avisoDaAbertura(); !aviso.isEmpty())
        mod_TratamentoErro::sub_Grava_Log(destinoLog(), QStringLiteral("Err"), aviso, true, true);
    QString local = arquivoBanco, conexao = config::conexaoBanco();
    camada().BASE_Definir(local, conexao, {.copiarSQLParaTemp = true});
}

void Sessao::fecharBancos()
{
    // A configuração lê pela camada: as duas se vão juntas.
    configuracao_.reset();
    camada_.reset();
    bancoLocal.Close();
    bancoLocal = jet::Database();
}

void Sessao::reabrirBancos()
{
    // A full close comes first, so the layer and the configuration are rebuilt lazily on their
    // next use.
    fecharBancos();
    abrirBancos();
}

mod_TratamentoErro::DestinoLog Sessao::destinoLog() const
{
    return {ambiente, config::conexaoBanco()};
}
