/*
 * Turns a Jet error into the layer's shared ErroNumero and ErroDescricao fields, then builds a
 * user message from those fields and decides what the caller gets back. Erro_Carregar fills the
 * fields, and relatar runs Erro_Carregar followed by tratarErro. tratarErro overwrites
 * ErroDescricao with the full message text. It returns 4 in the retry cases it recognises, 0 for
 * base types other than Access and SQL Server, and 2 otherwise, so Erro_Carregar must run before
 * it.
 */
#include "Camada_BaseDados.h"

#include "CamadaInterno.h"
#include "util/Encerramento.h"
#include "util/Mensagem.h"

using camada_interno::kQuebra;
using jet::ErroJet;

// ====================================================================== erros

void Camada_BaseDados::Erro_Limpar()
{
    ErroNumero = 0;
    ErroDescricao.clear();
}

void Camada_BaseDados::Erro_Carregar(const ErroJet &erro)
{
    ErroNumero = erro.Number();
    ErroDescricao = erro.Description();
    // For ODBC failures on a non-Access base, the generic Jet number and text are replaced by the
    // first entry of the workspace error list. If that list is empty, the Jet values are kept.
    if (erro.Number() == jet::erro::FalhaOdbc && TipoBancoDados != TipoBanco::Access) {
        const auto erros = jet::Workspace::padrao().Errors();
        if (!erros.empty()) {
            ErroNumero = erros.front().Number;
            ErroDescricao = erros.front().Description;
        }
    }
    EDITAR_Limpar();
}

void Camada_BaseDados::relatar(const ErroJet &e, const QString &rotina)
{
    Erro_Carregar(e);
    tratarErro(rotina, QString(), {.msgMovimentacao = true});
}

qint16 Camada_BaseDados::tratarErro(const QString &vRotinaErro, const QString &vDetalhe, const OpcoesErro &opcoes)
{
    const bool sqlServer = TipoBancoDados == TipoBanco::SqlServer;
    // A connection error changes the end of the message and, on SQL Server only, leads to the
    // program being ended further down.
    const bool conexao = ErroNumero == jet::erro::ConexaoOdbc || ErroNumero == jet::erro::ConexaoReiniciada;
    QString m = QStringLiteral("Ocorreu o erro %1").arg(ErroNumero)
                + (opcoes.atualizacao ? QStringLiteral(" na ATUALIZAÇÃO da") : QStringLiteral(" na"))
                + QStringLiteral(" base de dados ")
                + (sqlServer ? QStringLiteral("(SQL Server).") : QStringLiteral("(Access)."));
    m += QLatin1Char(' ') + ErroDescricao;
    if (!vDetalhe.trimmed().isEmpty())
        m += kQuebra + kQuebra + vDetalhe;
    // With msgMovimentacao set and a non-connection error, a blank line and the "redo the
    // operation" sentence are added. Otherwise a single break is added, followed by the
    // can't-connect sentence only for SQL Server connection errors.
    if (!conexao && opcoes.msgMovimentacao)
        m += kQuebra + kQuebra + QStringLiteral("A movimentação não foi efetuada. Você deve refazer a operação.");
    else
        m += kQuebra + (sqlServer && conexao ? QStringLiteral("Não foi possível se conectar ao SQL Server.") : QString());
    if (!vRotinaErro.trimmed().isEmpty())
        m += kQuebra + QLatin1Char('(') + vRotinaErro + QLatin1Char(')');
    // From here on, callers reading ErroDescricao see the whole composed message rather than the
    // raw description.
    ErroDescricao = m;

    // Other base types get the message built into ErroDescricao, but nothing is shown and the
    // method returns 0.
    if (TipoBancoDados != TipoBanco::Access && TipoBancoDados != TipoBanco::SqlServer)
        return 0;
    // For a busy base the user chooses Retry or Cancel. Retry maps to 4 and any other answer maps
    // to 2.
    if (jet::erro::ehOcupado(ErroNumero)) {
        const int r = fMensagem(QStringLiteral("A movimentação não pode ser efetuada pois a base de dados está ocupada!")
                                    + kQuebra + kQuebra + m,
                                msg::vbRetryCancel + msg::vbExclamation);
        return r == msg::vbRetry ? 4 : 2;
    }
    // A duplicate key returns 4 silently only when the caller sets linkDuplicado. The server-side
    // duplicate code counts only on SQL Server.
    if (opcoes.linkDuplicado
        && (ErroNumero == jet::erro::ChaveDuplicada || (sqlServer && ErroNumero == jet::erro::ChaveDuplicadaServidor)))
        return 4;
    if (sqlServer && ErroNumero == jet::erro::ImpasseServidor)
        return 4;
    // A lost SQL Server connection shows a critical box that announces the shutdown, then calls
    // encerrarPrograma(1).
    if (sqlServer && conexao) {
        ErroDescricao = m + kQuebra + kQuebra + QStringLiteral("O programa será encerrado!");
        fMensagem(ErroDescricao, msg::vbCritical, QStringLiteral("A T E N Ç Ã O"));
        util::encerrarPrograma(1);
    }
    if (opcoes.mostrar)
        fMensagem(m, msg::vbCritical);
    return 2;
}
