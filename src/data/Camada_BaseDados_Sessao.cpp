/*
 * Opens the layer's database and records where it came from. BASE_Definir closes any open base,
 * opens the file with Jet, reads the Connect string of TABELA_CONFIG to choose Access or SQL
 * Server, and pulls the server, user, base and password out of it. For SQL Server with copying
 * enabled, it works on a copy in a per-executable temp folder and reopens itself on that copy. The
 * vBancoOriginal_* fields keep the original path and connection across that recursion. The
 * remaining helpers check tables, fields and files and read MINHA_UN and VERSAO.
 */
#include "Camada_BaseDados.h"

#include "CamadaInterno.h"
#include "util/Encerramento.h"
#include "util/Mensagem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using camada_interno::kQuebra;
using jet::ErroJet;

namespace {
// Lists the folder's files, hidden ones included, and compares names case-insensitively. This lets
// the upper-cased lock name built in BASE_Definir match whatever case the real file has.
bool existeSemCaixa(const QString &pasta, const QString &nome)
{
    const QDir d(pasta);
    for (const QString &f : d.entryList(QDir::Files | QDir::Hidden))
        if (f.compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

// ====================================================================== sessão

QString Camada_BaseDados::pastaCopiaLocal() const
{
    // Copies live in a subfolder of the user temp folder named after the executable.
    return util::pastaTemporariaUsuario() + ambiente_.nomeExecutavel + QLatin1Char('/');
}

// Packs the loose flags into OpcoesBase and discards vTrocarSenha.
void Camada_BaseDados::BASE_Definir(QString &vLocal, QString &vSenha, bool vRotinaQueChamaTemTratamentoErro,
                                    bool vCopiarSQLParaTemp, bool vTenhoDadosBancoOriginal, bool vTrocarSenha,
                                    bool vSQLServerNaoExcluirTemporario, bool vForcarUtilizacaoSQLServerLocal)
{
    (void)vTrocarSenha;  // sempre falso: o sistema não troca a senha
    BASE_Definir(vLocal, vSenha,
                 {vRotinaQueChamaTemTratamentoErro, vCopiarSQLParaTemp, vTenhoDadosBancoOriginal,
                  vSQLServerNaoExcluirTemporario, vForcarUtilizacaoSQLServerLocal});
}

void Camada_BaseDados::BASE_Definir(QString &vLocal, QString &vSenha, const OpcoesBase &opcoes)
{
    bool vCopiarSQLParaTemp = opcoes.copiarSQLParaTemp;
    bool vTenhoDadosBancoOriginal = opcoes.tenhoDadosBancoOriginal;
    Erro_Limpar();
    // Each step stores a marker in linha, and the marker reached is appended to the failure
    // message. For example, a failure in OpenDatabase reports "Erro na linha: 310".
    int linha = 0;
    try {
        linha = 70;
        fecharBanco();
        // Forcing local SQL Server rewrites the path to the copy folder with the same file name,
        // so "X:/dados/base.mdb" becomes pastaCopiaLocal() + "base.mdb". Copying is switched off
        // and the stored original data is kept.
        if (opcoes.forcarSQLServerLocal) {
            linha = 140;
            vCopiarSQLParaTemp = false;
            vTenhoDadosBancoOriginal = true;
            linha = 270;
            vLocal = pastaCopiaLocal() + Outros_Arquivos_RetornaBanco(vLocal);
        }
        linha = 290;
        BancoDados_Local = vLocal;
        linha = 300;
        BancoDados_Senha = vSenha;
        linha = 310;
        BancoDados = jet::Workspace::padrao().OpenDatabase(vLocal, false, false, BancoDados_Senha);
        linha = 320;
        const auto config = BancoDados.tableDef(QStringLiteral("TABELA_CONFIG"));
        // Cleared on every open, so an Access base or a missing TABELA_CONFIG leaves them empty
        // instead of holding the previous base's values.
        SQL_Servidor.clear();
        SQL_User.clear();
        SQL_Base.clear();
        SQL_Password.clear();
        if (config) {
            linha = 330;
            // An empty Connect means a local Access table, and any non-empty Connect is treated as
            // SQL Server.
            TipoBancoDados = config->Connect.trimmed().isEmpty() ? TipoBanco::Access : TipoBanco::SqlServer;
            // When the method reopens itself on the copy, tenhoDadosBancoOriginal is true, which
            // keeps the original path and connection saved by the first call.
            if (!vTenhoDadosBancoOriginal) {
                linha = 350;
                vBancoOriginal_Local = vLocal;
                linha = 360;
                vBancoOriginal_Conexao = config->Connect;
            }
            if (TipoBancoDados == TipoBanco::SqlServer) {
                linha = 390;
                // Parsed from vBancoOriginal_Conexao, not from the copy's own link, so a reopened
                // copy still reports the original's server settings.
                SQL_Servidor = Outros_ValorParametroConexao(vBancoOriginal_Conexao, QStringLiteral("SERVER="));
                linha = 400;
                SQL_User = Outros_ValorParametroConexao(vBancoOriginal_Conexao, QStringLiteral("UID="));
                linha = 410;
                SQL_Base = Outros_ValorParametroConexao(vBancoOriginal_Conexao, QStringLiteral("DATABASE="));
                linha = 420;
                SQL_Password = Outros_ValorParametroConexao(vBancoOriginal_Conexao, QStringLiteral("PWD="));
            }
        } else {
            linha = 450;
            TipoBancoDados = TipoBanco::Access;
        }
        linha = 470;
        if (TipoBancoDados == TipoBanco::SqlServer && vCopiarSQLParaTemp) {
            linha = 480;
            // A case-insensitive substring test: a path under the user temp folder is taken to be
            // the copy already.
            if (vLocal.toUpper().contains(util::pastaTemporariaUsuario().toUpper())) {
                // O arquivo aberto já é a cópia: refaz só se os vínculos mudaram.
                linha = 780;
                // The copy is refreshed only when it is not the original file and its current link
                // string differs from the one the copy was made from. In that case it is copied
                // over again and reopened.
                if (vLocal.toUpper() != vBancoOriginal_Local.toUpper() && config->Connect != vConexaoDaCopia) {
                    linha = 790;
                    fecharBanco();
                    linha = 800;
                    jet::copiarBanco(vBancoOriginal_Local, vLocal);
                    linha = 820;
                    BASE_Definir(vLocal, vSenha,
                                 {.rotinaTrataErro = opcoes.rotinaTrataErro, .tenhoDadosBancoOriginal = true});
                }
            } else {
                linha = 490;
                // Remembers which connection the copy was made from, for the comparison in the
                // copy branch above.
                vConexaoDaCopia = vBancoOriginal_Conexao;
                linha = 500;
                QDir().mkpath(util::pastaTemporariaUsuario());
                linha = 590;
                const QString pasta = pastaCopiaLocal();
                linha = 610;
                QDir().mkpath(pasta);
                linha = 620;
                vBancoOriginal_Local = vLocal;
                linha = 630;
                vBancoOriginal_Conexao = config->Connect;
                linha = 640;
                fecharBanco();
                linha = 660;
                const QString arquivo = Outros_Arquivos_RetornaBanco(vLocal);
                linha = 661;
                // The lock name is the upper-cased file name with .MDB swapped for .LDB, so
                // "base.mdb" becomes "BASE.LDB". While that file exists in the copy folder, the
                // copy is neither deleted nor copied again.
                const QString trava = arquivo.toUpper().replace(QLatin1String(".MDB"), QLatin1String(".LDB"));
                const QString copia = pasta + arquivo;
                linha = 680;
                if (QFileInfo::exists(copia)) {
                    linha = 700;
                    // An existing copy is deleted so that it can be refreshed, unless the caller
                    // asked to keep it or the lock file is present.
                    if (!opcoes.sqlServerNaoExcluirTemporario && !existeSemCaixa(pasta, trava)) {
                        linha = 701;
                        pExcluirArquivoLocal(copia);
                    }
                }
                linha = 730;
                // A copy that is still present is reused as it is. A fresh copy is made only when
                // no copy exists and no lock file exists.
                if (!QFileInfo::exists(copia)) {
                    linha = 739;
                    if (!existeSemCaixa(pasta, trava)) {
                        linha = 740;
                        jet::copiarBanco(vLocal, copia);
                    }
                }
                linha = 760;
                vLocal = copia;
                // Reopens on the copy. The path now lies under the temp folder, so the inner call
                // takes the copy branch above. The return leaves the config and machine reads to
                // that inner call.
                BASE_Definir(vLocal, vSenha,
                             {.rotinaTrataErro = opcoes.rotinaTrataErro, .tenhoDadosBancoOriginal = true});
                return;
            }
        }
        linha = 860;
        // These run only after the final open, so they read from whichever file ended up open.
        Outros_Buscar_Dados_CFG();
        linha = 870;
        MinhaMaquina = Outros_BuscarNumeroMaquinas();
    } catch (const ErroJet &e) {
        // A caller that handles errors gets the exception back unchanged. The error fields still
        // hold what Erro_Limpar left at the start.
        if (opcoes.rotinaTrataErro)
            throw;
        Erro_Carregar(e);
        QString texto;
        switch (ErroNumero) {
        case jet::erro::BancoCorrompido:
        case jet::erro::FormatoNaoReconhecido:
            texto = QStringLiteral("A Base de dados precisa ser reparada.");
            break;
        case jet::erro::ArquivoNaoEncontrado:
            texto = QStringLiteral("O programa não encontrou a base de dados. Para instalá-la use o CD original do Zelta.");
            break;
        case jet::erro::ErroDiscoRede:
            texto = QStringLiteral("Ocorreu um erro no acesso a base de dados. Reinicialize o seu computador para "
                                   "solucionar este problema.");
            break;
        case jet::erro::SenhaInvalida:
            texto = QStringLiteral("A base de dados do Zelta não se encontra na versão 9!");
            break;
        default:
            texto = QStringLiteral("Ocorreu o erro %1. Entre em contato com seu fornecedor, informe o número do erro "
                                   "para solucionar este problema.")
                        .arg(ErroNumero);
        }
        texto += QStringLiteral(" Erro na linha: %1").arg(linha);
        // An invalid password is shown directly, without the base path. Every other error goes
        // through tratarErro with the path as detail. Both routes then end the program.
        if (ErroNumero == jet::erro::SenhaInvalida) {
            fMensagem(texto, msg::vbCritical);
        } else {
            texto += kQuebra + QStringLiteral("(Base de dados = ") + vLocal + QLatin1Char(')');
            tratarErro(QStringLiteral("Camada_BaseDados.BASE_Definir"), texto, {});
        }
        util::encerrarPrograma(1);
    }
}

bool Camada_BaseDados::Existe_Tabela(const QString &vTabela) const
{
    try {
        // Returns false when no base is open or the table is absent. Busy or unreadable failures
        // are rethrown rather than reported as missing.
        return BancoDados.aberto() && BancoDados.tableDef(vTabela).has_value();
    } catch (const ErroJet &e) {
        // Ocupado ou ilegível não é "não existe".
        if (jet::erro::ehFalhaDeAcesso(e.Number()))
            throw;
        return false;
    }
}

bool Camada_BaseDados::Existe_Campo(const QString &vTabela, const QString &vCampo) const
{
    try {
        if (!BancoDados.aberto())
            return false;
        const auto t = BancoDados.tableDef(vTabela);
        if (!t)
            return false;
        // Field names are matched case-insensitively. A non-access error while reading falls
        // through to false.
        for (const jet::Campo &c : t->Fields)
            if (c.Name.compare(vCampo, Qt::CaseInsensitive) == 0)
                return true;
    } catch (const ErroJet &e) {
        if (jet::erro::ehFalhaDeAcesso(e.Number()))
            throw;
    }
    return false;
}

bool Camada_BaseDados::Outros_Arquivos_ExisteDiretorio(const QString &vDiretorio)
{
    return QFileInfo(vDiretorio).isDir();
}

bool Camada_BaseDados::Outros_Arquivos_ExisteArquivo(const QString &vPath)
{
    // Pumps pending events before checking, but only when an application object exists.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    QFile f(vPath);
    // True only for a regular file that can also be opened for reading, so an unreadable file
    // counts as absent.
    return QFileInfo(vPath).isFile() && f.open(QIODevice::ReadOnly);
}

QString Camada_BaseDados::Outros_Arquivos_RetornaBanco(const QString &vLocalBanco)
{
    // Takes the last separator of either kind. For example, "C:\dados/base.mdb" gives "base.mdb",
    // and a string with no separator is returned unchanged.
    const int i = std::max(vLocalBanco.lastIndexOf(QLatin1Char('/')), vLocalBanco.lastIndexOf(QLatin1Char('\\')));
    return i < 0 ? vLocalBanco : vLocalBanco.mid(i + 1);
}

void Camada_BaseDados::pExcluirArquivoLocal(const QString &vArquivo)
{
    QFile::remove(vArquivo);
}

void Camada_BaseDados::Outros_Buscar_Dados_CFG()
{
    // The defaults, unit 1 and empty version, stay in place when either column is missing or the
    // table has no rows.
    MinhaUN = 1;
    VersaoBase.clear();
    if (!Existe_Campo(QStringLiteral("TABELA_CONFIG"), QStringLiteral("MINHA_UN"))
        || !Existe_Campo(QStringLiteral("TABELA_CONFIG"), QStringLiteral("VERSAO")))
        return;
    auto rs = ler(QStringLiteral("TABELA_CONFIG"), {.chamadorTrataErro = true, .tempoLimite = 10});
    if (!rs || rs->EOF_())
        return;
    const QVariant un = rs->Fields(QStringLiteral("MINHA_UN"));
    MinhaUN = un.isNull() ? 1 : un.toInt();
    const QVariant versao = rs->Fields(QStringLiteral("Versao"));
    // Keeps at most two characters and drops a trailing dot: "9.5" gives "9." and then "9", while
    // "10.2" gives "10".
    VersaoBase = versao.isNull() ? QString() : versao.toString().left(2);
    if (VersaoBase.endsWith(QLatin1Char('.')))
        VersaoBase = VersaoBase.left(1);
}

QString Camada_BaseDados::Outros_ValorParametroConexao(const QString &vConexao, const QString &vChave) const
{
    // Takes the first case-sensitive match and the text up to the next ';'. For example, key
    // "UID=" in "ODBC;SERVER=s;UID=u;PWD=p" gives "u". A missing key gives an empty string.
    const int i = vConexao.indexOf(vChave);
    if (i < 0)
        return {};
    QString resto = vConexao.mid(i);
    const int fim = resto.indexOf(QLatin1Char(';'));
    if (fim >= 0)
        resto = resto.left(fim);
    return resto.mid(vChave.size());
}

