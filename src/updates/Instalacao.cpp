/*
 * Installs components from the update server. Func_Atualizar_Modulos checks the settings, the
 * connection and the public key, then downloads into a hidden temporary name next to the target
 * through baixarAssinado, which rejects error pages and anything the signed manifest does not
 * describe. It then renames the current file to its _BKP name, puts the download in place, and
 * lets Func_Verifica_Versoes_e_Atualiza decide by version which file stays and what goes to
 * Backup/. fAtualizarInstalador takes the same download path into the temp folder and then runs
 * the installer. Every outcome is reported to the caller through the situacao text.
 */
#include "Instalacao.h"

#include "util/ArquivoEmUso.h"
#include "Assinatura.h"
#include "Download.h"
#include "InformacoesVersao.h"
#include "Manifesto.h"
#include "Versoes.h"
#include "config/ConfiguracoesPrograma.h"
#include "util/Encerramento.h"
#include "util/Mensagem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace updates {

namespace {

// Line break used inside the multi-line status and question texts.
const QString kQuebra = QStringLiteral("\r\n");

QString naoFoiPossivelAtualizar(const QString &titulo)
{
    return QStringLiteral("Não foi possível atualizar a(o) ") + titulo + QLatin1Char('.');
}

// Sem servidor nas configurações não há para onde conectar: dizer onde ele se
// configura, em vez de uma conexão sem endereço.
QString faltaServidor(const ConfiguracaoAtualizacoes &configuracao)
{
    if (!configuracao.servidor.trimmed().isEmpty())
        return {};
    return QStringLiteral(
        "Nenhum servidor de atualizações está configurado (zelta.conf, [Atualizacoes] Servidor): nada "
        "foi baixado.");
}

// Outcome of baixarAssinado; situacaoDoDownload turns each failure into a status text.
enum class Baixado { Ok, Falhou, PaginaDeErro, AssinaturaInvalida };

// Baixa o endereço para o destino e confere o manifesto assinado ao lado
// (endereço + ".manifesto" e ".manifesto.sig", ver Manifesto.h): só fica no
// destino um arquivo que a chave disse ser aquele nome, com aqueles bytes. A
// página de erro do servidor é reconhecida antes, para dizer ao operador o
// que o servidor respondeu.
Baixado baixarAssinado(const ContextoAtualizacao &ctx, const QString &endereco, const QString &destino,
                       const QString &nome)
{
    if (!baixarArquivo(endereco, destino, ctx.download()))
        return Baixado::Falhou;
    // Only a file without version metadata is scanned for the server's not-found text, so a real
    // component never counts as an error page; a file with no metadata and without that text still
    // goes on to the manifest check.
    if (!lerInformacoesVersao(destino) && !FUNC_MSG_Erro_Download(destino).isEmpty()) {
        QFile::remove(destino);
        return Baixado::PaginaDeErro;
    }
    const QString sufixo = QLatin1String(kSufixoManifesto);
    const QString sig = QStringLiteral(".sig");
    const QString manifesto = destino + sufixo;
    // The && chain stops at the first failure: the signature is checked before the manifest's
    // contents are trusted, and only then is the manifest matched against the downloaded bytes and
    // the expected name.
    const bool valido = baixarArquivo(endereco + sufixo, manifesto, ctx.download())
                        && baixarArquivo(endereco + sufixo + sig, manifesto + sig, ctx.download())
                        && assinaturaValida(manifesto, manifesto + sig, ctx.configuracao.chavePublica)
                        && manifestoDescreve(manifesto, destino, nome);
    // Both manifest files are deleted whatever the outcome, so only the checked download can
    // remain.
    QFile::remove(manifesto);
    QFile::remove(manifesto + sig);
    if (!valido) {
        QFile::remove(destino);
        return Baixado::AssinaturaInvalida;
    }
    return Baixado::Ok;
}

// O texto de situação de um download que não deu certo; vazio quando deu.
QString situacaoDoDownload(Baixado resultado, const QString &falhou, const QString &paginaDeErro)
{
    switch (resultado) {
    case Baixado::Falhou: return falhou;
    case Baixado::PaginaDeErro: return paginaDeErro;
    case Baixado::AssinaturaInvalida: return QStringLiteral("Assinatura inválida");
    case Baixado::Ok: break;
    }
    return {};
}

// Nome provisório, escondido, na mesma pasta do destino: a troca é um rename.
QString provisorio(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    // For /w/Dlls/comp.so this gives /w/Dlls/.comp.so.baixando; staying in the same folder keeps
    // the final swap a rename.
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".baixando");
}

// A versão do arquivo, só quando a empresa das informações de versão é aceita.
QString versaoAceita(const QString &arquivo)
{
    const std::optional<InformacoesVersao> info = lerInformacoesVersao(arquivo);
    return info && empresaAceita(info->CompanyName) ? versaoCurta(info->ProductVersion) : QString();
}

// QFile::rename does not overwrite an existing file, so the destination is removed first.
bool substituir(const QString &origem, const QString &destino)
{
    QFile::remove(destino);
    return QFile::rename(origem, destino);
}

void copiarPara(const QString &origem, const QString &destino)
{
    // QFile::copy does not overwrite either, so the folder is created and the old copy removed
    // before copying.
    QDir().mkpath(QFileInfo(destino).absolutePath());
    QFile::remove(destino);
    QFile::copy(origem, destino);
}

// O arquivo anterior volta ao lugar, quando foi guardado.
void devolverGuardado(const QString &arquivo, const QString &guardado)
{
    if (QFileInfo::exists(guardado))
        substituir(guardado, arquivo);
}

}  // namespace

ConfiguracaoAtualizacoes lerConfiguracaoAtualizacoes()
{
    // A missing Servidor gives an empty server, which faltaServidor reports before any connection;
    // TempoSemProgresso defaults to 30 seconds.
    const QSettings c = config::configuracoesPrograma();
    return {c.value(QStringLiteral("Atualizacoes/Servidor")).toString(),
            c.value(QStringLiteral("Atualizacoes/ChavePublica")).toString(),
            c.value(QStringLiteral("Atualizacoes/TempoSemProgresso"), 30).toInt()};
}

QString nomeGuardado(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    const QString nome = info.fileName();
    // The last dot splits name and suffix: a.tar.gz becomes a.tar_BKP.gz, while a name with no
    // dot, or with only a leading one such as .conf, gets _BKP at the end.
    const int ponto = nome.lastIndexOf(QLatin1Char('.'));
    const QString novo = ponto > 0 ? nome.left(ponto) + QStringLiteral("_BKP") + nome.mid(ponto) : nome + QStringLiteral("_BKP");
    return info.path() + QLatin1Char('/') + novo;
}

QString copiaBackup(const PastasComponentes &pastas, const QString &arquivo)
{
    const QString dlls = pastas.caminhoSistema + QStringLiteral("Dlls/");
    const QString absoluto = QFileInfo(arquivo).absoluteFilePath();
    // A file under Dlls/ keeps its subpath below Backup/ in the work folder: with caminhoSistema
    // /w/, /w/Dlls/x/a.so goes to /w/Backup/x/a.so; any other file goes to a Backup/ folder beside
    // it.
    if (absoluto.startsWith(dlls))
        return pastas.caminhoSistema + QStringLiteral("Backup/") + absoluto.mid(dlls.size());
    return QFileInfo(arquivo).absolutePath() + QStringLiteral("/Backup/") + QFileInfo(arquivo).fileName();
}

QString FUNC_MSG_Erro_Download(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    while (!arquivo.atEnd()) {
        // Each line is upper-cased before the search, so the phrase matches in any letter case; an
        // unreadable file gives an empty result, which callers take as not an error page.
        if (QString::fromUtf8(arquivo.readLine()).toUpper().contains(QStringLiteral("PÁGINA NÃO ENCONTRADA")))
            return QStringLiteral("Página não encontrada");
    }
    return {};
}

bool Func_Verifica_Versoes_e_Atualiza(const ContextoAtualizacao &ctx, const QString &novo, const QString &anterior,
                                      QString &mensagem)
{
    // Backup/ in the work folder is created up front; copiarPara also creates any deeper folder
    // that copiaBackup names.
    QDir().mkpath(ctx.pastas.caminhoSistema + QStringLiteral("Backup/"));
    const QString backup = copiaBackup(ctx.pastas, novo);
    const QString versaoNova = versaoAceita(novo);
    const QString versaoAnterior = versaoAceita(anterior);
    // Each version is empty unless the file has metadata from an accepted company, and the
    // comparisons below use the fVersaoComparavel forms.
    const QString versaoBackup = versaoAceita(backup);
    const QString nova = fVersaoComparavel(versaoNova);
    const QString velha = fVersaoComparavel(versaoAnterior);
    // Same version: the new file stays and the saved previous one is discarded.
    if (nova == velha) {
        QFile::remove(anterior);
        mensagem = QStringLiteral("já atualizado (versão ") + versaoNova + QStringLiteral(").");
        return true;
    }
    // Server older than the machine: the download goes to Backup/ only if it is newer than the
    // copy there, then the saved file is renamed back over it; that rename consumes the _BKP file,
    // so the caller's devolverGuardado finds nothing left to restore.
    if (nova < velha) {
        if (versaoAbaixo(versaoBackup, versaoNova))
            copiarPara(novo, backup);
        QFile::remove(novo);
        QFile::rename(anterior, novo);
        mensagem = QStringLiteral("já estava atualizado versão (") + versaoAnterior + QStringLiteral(").") + kQuebra
                   + QStringLiteral("Versão do servidor (") + versaoNova
                   + QStringLiteral(") é menor do que a versão da máquina (") + versaoAnterior + QStringLiteral(").");
        return false;
    }
    // Server newer: the replaced file is kept in Backup/ only when the Backup/ copy is older than
    // it, and the _BKP file is then deleted.
    if (versaoAbaixo(versaoBackup, versaoAnterior))
        copiarPara(anterior, backup);
    QFile::remove(anterior);
    mensagem = QStringLiteral("foi atualizado para versão (") + versaoNova + QStringLiteral(").");
    return true;
}

bool Func_Atualizar_Modulos(const ContextoAtualizacao &ctx, const QString &titulo, const QString &local,
                            const QString &endereco, QString &situacao, const QString &dependencias)
{
    // arquivoNoDisco makes the update replace an existing file under its on-disk spelling, for
    // example comp.so answering for Comp.so.
    const QString arquivo = arquivoNoDisco(caminhoAbsoluto(ctx.pastas, local));
    const QString guardado = nomeGuardado(arquivo);
    if (const QString falta = faltaServidor(ctx.configuracao); !falta.isEmpty()) {
        situacao = falta;
        return false;
    }
    // These checks all run before anything on disk is touched: a configured server, a headers-only
    // request, then the public key.
    if (!testarConexao(endereco, ctx.download())) {
        situacao = QStringLiteral("Não foi possível conectar-se: ") + ctx.configuracao.servidor;
        return false;
    }
    if (const QString motivo = conferirChavePublica(ctx.configuracao.chavePublica); !motivo.isEmpty()) {
        situacao = motivo;
        return false;
    }
    if (QFileInfo::exists(arquivo)) {
        // Owner read and write bits are added to the existing file before it is tested and
        // replaced.
        QFile::setPermissions(arquivo, QFile::permissions(arquivo) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
        if (util::Func_Arq_Em_Uso(arquivo)) {
            situacao = QStringLiteral("A(O) ") + titulo + QStringLiteral(" está em uso e por isto não vai pode ser atualizado.");
            return false;
        }
    }
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    const QString baixando = provisorio(arquivo);
    // The manifest must name the on-disk file name, compared without letter case.
    situacao = situacaoDoDownload(baixarAssinado(ctx, endereco, baixando, QFileInfo(arquivo).fileName()),
                                  naoFoiPossivelAtualizar(titulo),
                                  titulo + QLatin1Char(' ') + QStringLiteral("Página não encontrada"));
    if (!situacao.isEmpty())
        return false;
    // A leftover _BKP file is removed first, since rename cannot overwrite it.
    QFile::remove(guardado);
    // The current file moves to its _BKP name and the download takes its place; if the first
    // rename fails the second is skipped, and on either failure the download is deleted and the
    // saved file, if any, goes back.
    if ((QFileInfo::exists(arquivo) && !QFile::rename(arquivo, guardado)) || !QFile::rename(baixando, arquivo)) {
        QFile::remove(baixando);
        devolverGuardado(arquivo, guardado);
        situacao = naoFoiPossivelAtualizar(titulo);
        return false;
    }
    QString mensagem;
    const bool aceito = Func_Verifica_Versoes_e_Atualiza(ctx, arquivo, guardado, mensagem);
    situacao = mensagem.isEmpty() ? naoFoiPossivelAtualizar(titulo) : titulo + QLatin1Char(' ') + mensagem;
    // When the version is rejected, devolverGuardado acts only if a _BKP file is still there.
    if (!aceito)
        devolverGuardado(arquivo, guardado);
    // Dependencies are fetched next to the component file whatever the version outcome.
    if (!dependencias.trimmed().isEmpty())
        pDownloadDependencias(ctx, arquivo, endereco, dependencias);
    return aceito;
}

void pDownloadDependencias(const ContextoAtualizacao &ctx, const QString &local, const QString &endereco,
                           const QString &lista)
{
    const QString pastaSite = endereco.left(endereco.lastIndexOf(QLatin1Char('/')) + 1);
    const QString pastaLocal = QFileInfo(local).absolutePath() + QLatin1Char('/');
    for (const QString &item : lista.split(QLatin1Char(','))) {
        const QString nome = item.trimmed();
        // Só um nome de arquivo: a lista não escolhe pastas fora da do componente.
        if (nome.isEmpty() || nome.contains(QLatin1Char('/')) || nome == QLatin1String("..")
            || nome == QLatin1String("."))
            continue;
        const QString destino = pastaLocal + nome;
        // Each dependency is checked against its own signed manifest; one that fails is skipped
        // and the rest still run, with no status reported.
        if (baixarAssinado(ctx, pastaSite + nome, provisorio(destino), nome) == Baixado::Ok)
            substituir(provisorio(destino), destino);
    }
}

bool fAtualizarInstalador(const ContextoAtualizacao &ctx, const QString &titulo, const QString &endereco,
                          QString &situacao, const QString &versaoMinima)
{
    QDir().mkpath(ctx.pastas.pastaTemp);
    // The local copy takes the last path segment of the address; any earlier copy is removed
    // first, so after a failed download no old installer remains there.
    const QString copia = ctx.pastas.pastaTemp + endereco.mid(endereco.lastIndexOf(QLatin1Char('/')) + 1);
    QFile::remove(copia);
    // There is no headers-only connection test here; a server that does not answer shows up as a
    // download failure.
    if (const QString falta = faltaServidor(ctx.configuracao); !falta.isEmpty()) {
        situacao = falta;
        return false;
    }
    if (const QString motivo = conferirChavePublica(ctx.configuracao.chavePublica); !motivo.isEmpty()) {
        situacao = motivo;
        return false;
    }
    const QString naoBaixou = QStringLiteral("Não foi possível fazer o download do arquivo!");
    situacao = situacaoDoDownload(baixarAssinado(ctx, endereco, copia, QFileInfo(copia).fileName()), naoBaixou,
                                  naoBaixou);
    if (!situacao.isEmpty())
        return false;
    const QString versao = fVersaoProduto(copia);
    // versaoAbaixo decides whether the signed installer's version is under the required minimum;
    // such an installer stays in the temp folder and is not run.
    if (versaoAbaixo(versao, versaoMinima)) {
        situacao = QStringLiteral("A versão do servidor (") + versao
                   + QStringLiteral(") é anterior a versão mínima do requerida pelo Zelta (") + versaoMinima
                   + QStringLiteral("), entre em contador com o suporte.");
        return false;
    }
    const QString pergunta = QStringLiteral("A atualização do componente [") + titulo
                             + QStringLiteral("] necessita que o Zelta seja fechado.") + kQuebra
                             + QStringLiteral("Deseja encerrar o Zelta e fazer a instalação agora?");
    // Any answer other than Yes cancels.
    if (fMensagem(pergunta, msg::vbYesNo + msg::vbQuestion + msg::vbDefaultButton2) != msg::vbYes) {
        // Nada foi instalado: o componente continua na lista das atualizações.
        situacao = QStringLiteral("Instalação cancelada.");
        return false;
    }
    // The permissions become owner read, write and execute only, replacing the previous ones, so
    // the downloaded installer can be started.
    QFile::setPermissions(copia, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The installer runs detached with --silent from the work folder, and the program then ends
    // with code 0.
    if (!QProcess::startDetached(copia, {QStringLiteral("--silent")}, ctx.pastas.caminhoSistema)) {
        situacao = QStringLiteral("Não foi possível executar o instalador.");
        return false;
    }
    util::encerrarPrograma(0);
}

}  // namespace updates
