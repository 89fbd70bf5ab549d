/*
 * Builds a session's export context from the system path, a header with the store name read from
 * the local database, the system version and the window caption, plus the default Calc profile.
 */
#include "ContextoSessao.h"

#include "Planilha.h"
#include "receipt/DadosEmpresa.h"
#include "sessao/Sessao.h"

namespace exportacao {

ContextoExportacao contextoExportacao(Sessao &sessao, const QString &legendaJanela)
{
    return {sessao.ambiente.caminhoSistema,
            {receipt::DadosEmpresa::carregar(sessao.bancoLocal).Nome, sessao.ambiente.versaoSistema, legendaJanela, {}},
            perfilCalcPadrao()};
}

}  // namespace exportacao
