/*
 * Gathers from the session what printing needs beyond the grid: the database settings for the PDF
 * writer, and the header, log and progress for reports.
 */
#include "ContextoImpressao.h"

#include "config/configBASE.h"
#include "receipt/DadosEmpresa.h"
#include "sessao/Sessao.h"

namespace query {

reports::ContextoPdf contextoPdf(Sessao &sessao, updates::ClassAtualizacoes *registro)
{
    Camada_BaseDados &camada = sessao.camada();
    // The password passed on depends on the database type: the Access database password for
    // Access, otherwise the SQL server password. DbTipo is passed as the enum's integer value.
    const bool access = camada.TipoBancoDados == TipoBanco::Access;
    return {registro,
            sessao.ambiente.caminhoSistema,
            {{QStringLiteral("DbTipo"), QString::number(static_cast<qint32>(camada.TipoBancoDados))},
             {QStringLiteral("DbArquivo"), sessao.ambiente.caminhoSistema + QStringLiteral("Zelta.mdb")},
             {QStringLiteral("DbServidor"), camada.SQL_Servidor},
             {QStringLiteral("DbUsuario"), camada.SQL_User},
             {QStringLiteral("DbDatabase"), camada.SQL_Base},
             {QStringLiteral("DbSenha"), access ? camada.BancoDados_Senha : camada.SQL_Password}}};
}

reports::ContextoRelatorio contextoRelatorio(Sessao &sessao, reports::Progresso &progresso)
{
    reports::ContextoRelatorio c;
    c.nomeEmpresa = receipt::DadosEmpresa::carregar(sessao.bancoLocal).Nome;
    c.versaoSistema = sessao.ambiente.versaoSistema;
    c.mascaraPreco = sessao.configuracao().Mascara_Preco();
    c.ambiente.log = sessao.destinoLog();
    // Only the address is kept, so progresso must outlive any use of the returned context.
    c.progresso = &progresso;
    return c;
}

}  // namespace query
