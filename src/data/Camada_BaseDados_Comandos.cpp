/*
 * Runs reads and commands in both dialects. With Access, or when comoAccess is set, the SQL goes
 * straight to the engine. With SQL Server, editable reads open a dynaset on the linked tables.
 * Read-only reads and commands are wrapped by CONSULTA_TextoPassagem or COMANDO_TextoPassagem and
 * placed in a named pass-through query, which CONSULTA_CriarConsultaPassagem creates or relinks
 * before each use. Engine errors are rethrown when the caller handles them; otherwise they are
 * reported and the read yields an empty optional.
 */
#include "Camada_BaseDados.h"

#include "CamadaInterno.h"

using camada_interno::kQuebra;
using jet::ErroJet;

// ====================================================================== leitura e comandos

std::optional<jet::Recordset> Camada_BaseDados::ler(QString vSQL, const OpcoesLeitura &opcoes)
{
    // With no open database, nothing runs and the previous error state is left untouched.
    if (!BancoDados.aberto())
        return std::nullopt;
    Erro_Limpar();
    try {
        // Editable Access reads open the default recordset type (0); read-only ones open a
        // snapshot.
        if (TipoBancoDados == TipoBanco::Access)
            return BancoDados.OpenRecordset(vSQL, opcoes.editavel ? 0 : jet::dbOpenSnapshot);
        // A bare table name such as "tabela_mov" becomes "SELECT * FROM tabela_mov". The prefix is
        // compared case-insensitively.
        if (vSQL.left(7).toUpper() == QLatin1String("TABELA_"))
            vSQL = QStringLiteral("SELECT * FROM ") + vSQL;
        if (opcoes.editavel)
            return BancoDados.OpenRecordset(vSQL, jet::dbOpenDynaset, jet::dbSeeChanges);
        CONSULTA_CriarConsultaPassagem(false);
        const QString texto = CONSULTA_TextoPassagem(vSQL);
        auto q = BancoDados.queryDef(cConsultaPadrao);
        // A pass-through query that still does not exist after creation is reported as
        // ItemNaoEncontrado.
        if (!q)
            throw ErroJet(jet::erro::ItemNaoEncontrado, jet::descricaoPadrao(jet::erro::ItemNaoEncontrado));
        q->setODBCTimeout(opcoes.tempoLimite);
        q->setSQL(texto);
        return BancoDados.OpenRecordset(cConsultaPadrao, jet::dbOpenSnapshot);
    } catch (const ErroJet &e) {
        if (opcoes.chamadorTrataErro)
            throw;
        relatar(e, QStringLiteral("Camada_BaseDados.CONSULTA_Carregar"));
        return std::nullopt;
    }
}

void Camada_BaseDados::executar(QString &vSQL, const OpcoesComando &opcoes)
{
    if (!BancoDados.aberto())
        return;
    Erro_Limpar();
    // Reset first, so a failed command leaves 0.
    RegistrosAfetados = 0;
    try {
        if (TipoBancoDados == TipoBanco::Access || opcoes.comoAccess) {
            BancoDados.Execute(vSQL, jet::dbFailOnError);
            // An INSERT that touched no rows becomes a duplicate-key error and drops the pending
            // editor fields. Inserts into an external Access file (text containing "MS
            // ACCESS;DATABASE") are exempt.
            if (vSQL.left(6).toUpper() == QLatin1String("INSERT") && BancoDados.RecordsAffected() == 0
                && !vSQL.toUpper().contains(QLatin1String("MS ACCESS;DATABASE"))) {
                EDITAR_Limpar();
                throw ErroJet(jet::erro::ChaveDuplicada,
                              jet::descricaoPadrao(jet::erro::ChaveDuplicada) + kQuebra + kQuebra
                                  + QStringLiteral("RecordsAffected = 0") + kQuebra + QStringLiteral("Comando: ") + vSQL);
            }
            RegistrosAfetados = static_cast<qint32>(BancoDados.RecordsAffected());
            return;
        }
        CONSULTA_CriarConsultaPassagem(true);
        const QString texto = COMANDO_TextoPassagem(vSQL, opcoes.definirIdioma);
        auto q = BancoDados.queryDef(cConsultaExecutar);
        if (!q)
            throw ErroJet(jet::erro::ItemNaoEncontrado, jet::descricaoPadrao(jet::erro::ItemNaoEncontrado));
        q->setSQL(texto);
        q->setODBCTimeout(opcoes.tempoLimite);
        // The caller's sql is overwritten with the wrapped text before running, so it shows what
        // was sent even if the run fails.
        vSQL = texto;
        jet::Recordset rs = BancoDados.OpenRecordset(cConsultaExecutar, jet::dbOpenSnapshot);
        // The count comes from the trailing "SELECT @@RowCount" that COMANDO_TextoPassagem
        // appends. SET NOCOUNT ON keeps that the only result set.
        if (!rs.EOF_())
            RegistrosAfetados = rs.Fields(QStringLiteral("RegistroAfetados")).toInt();
    } catch (const ErroJet &e) {
        if (opcoes.chamadorTrataErro)
            throw;
        Erro_Carregar(e);
        if (TipoBancoDados == TipoBanco::SqlServer) {
            const auto erros = jet::Workspace::padrao().Errors();
            // Only the first three engine errors are checked. Either code replaces the description
            // with the database size-limit message.
            for (size_t i = 0; i < erros.size() && i < 3; ++i)
                if (erros[i].Number == jet::erro::ContextoBancoMudou || erros[i].Number == jet::erro::IdiomaMudou)
                    ErroDescricao = QStringLiteral("(Tamanho do banco de dados atingiu o limite de dados)");
        }
        // Reported with the "movement not done" message unless the caller asked to handle errors
        // itself.
        tratarErro(QStringLiteral("Camada_BaseDados.COMANDO_Executar"), QString(), {.msgMovimentacao = true});
    }
}

void Camada_BaseDados::CONSULTA_CriarConsultaPassagem(bool vExecutar)
{
    // Query names default to the executable name plus a suffix and are kept in the public fields
    // once set.
    if (cConsultaExecutar.trimmed().isEmpty())
        cConsultaExecutar = ambiente_.nomeExecutavel + QStringLiteral("ConsultaExecutar");
    if (cConsultaPadrao.trimmed().isEmpty())
        cConsultaPadrao = ambiente_.nomeExecutavel + QStringLiteral("ConsultaPadrao");
    const QString nome = vExecutar ? cConsultaExecutar : cConsultaPadrao;
    try {
        const auto config = BancoDados.tableDef(QStringLiteral("TABELA_CONFIG"));
        const QString conexao = config ? config->Connect : QString();
        auto q = BancoDados.queryDef(nome);
        if (!q) {
            // A new query gets a placeholder SELECT and the connection string of TABELA_CONFIG's
            // link; ler and executar replace the SQL before each use.
            jet::QueryDef nova = BancoDados.CreateQueryDef(nome, QStringLiteral("SELECT VERSAO FROM TABELA_CONFIG"));
            nova.setConnect(conexao);
            nova.setReturnsRecords(true);
            return;
        }
        // Já existe (o ObjetoExiste do Jet): renova e confere o vínculo.
        BancoDados.RefreshQueryDefs();
        // The link is rewritten only when it differs. A missing TABELA_CONFIG compares against an
        // empty connection string.
        if (q->Connect() != conexao) {
            q->setConnect(conexao);
            q->setReturnsRecords(true);
        }
    } catch (const ErroJet &e) {
        Erro_Carregar(e);
        tratarErro(QStringLiteral("Camada_BaseDados.CONSULTA_CriarConsultaPassagem"), QString(),
                   {.msgMovimentacao = true});
    }
}

QString Camada_BaseDados::CONSULTA_TextoPassagem(const QString &vSQL) const
{
    // Reads run uncommitted, after the language setting, which is empty outside SQL Server.
    return Con_Idioma() + kQuebra + QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED") + kQuebra + vSQL;
}

QString Camada_BaseDados::COMANDO_TextoPassagem(const QString &vSQL, bool vDefinirIdioma) const
{
    QString texto = QStringLiteral(" SET NOCOUNT ON ") + kQuebra + vSQL;
    if (vDefinirIdioma)
        texto = Con_Idioma() + kQuebra + texto;
    return texto + kQuebra + QStringLiteral(" SELECT @@RowCount AS RegistroAfetados ");
}

bool Camada_BaseDados::Existe_Consulta(const QString &vNome) const
{
    try {
        return BancoDados.aberto() && BancoDados.queryDef(vNome).has_value();
    } catch (const ErroJet &e) {
        // Access failures propagate; any other engine error counts as "no such query".
        if (jet::erro::ehFalhaDeAcesso(e.Number()))
            throw;
        return false;
    }
}

