/*
 * Sets up report output for the command line, where nothing may ask the user anything. A
 * RelatorioCli is built first: the constructor runs the component registry's Registrar, names the
 * print job and builds a report context that does not interact. Then exactly one of paraPdf or
 * paraFila picks the destination and moves it into estado.ImpressoraRelatorio. After the report
 * has run, concluir turns the outcome into the exit code. exportarArquivo does the same for grid
 * exports, and each failure path writes its message through falha.
 */
#include "Saidas.h"

#include "Comum.h"
#include "export/Exportar.h"
#include "query/ContextoImpressao.h"
#include "reports/DestinoPapel.h"
#include "reports/DestinoPdf.h"
#include "updates/VerificarComponentePDF.h"
#include "util/Ambiente.h"

#include <QDir>
#include <QFileInfo>
#include <cups/cups.h>

namespace cli {

namespace {

// cupsGetNamedDest returns an allocated destination or null, so a non-null result is freed with
// cupsFreeDests (count 1) before its presence is reported.
bool filaExiste(const QString &fila)
{
    cups_dest_t *destino = cupsGetNamedDest(CUPS_HTTP_DEFAULT, fila.toUtf8().constData(), nullptr);
    if (destino)
        cupsFreeDests(1, destino);
    return destino != nullptr;
}

QString executavel()
{
    // The path joins the running binary's folder with the executable name from util::Ambiente, and
    // is handed to the component registry.
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + util::Ambiente().nomeExecutavel;
}

}  // namespace

RelatorioCli::RelatorioCli(Sessao &sessao, const QString &titulo)
    : sessao_(sessao),
      registro_(updates::pastasDoSistema(QDir::currentPath()), updates::lerConfiguracaoAtualizacoes(), executavel())
{
    // Registrar runs before the PDF status is checked in paraPdf, which reads registro_.
    registro_.Registrar();
    estado.ImpressoraRelatorio.Nome = titulo;
    // contexto is assigned in the body and not in the initializer list because progresso_ is
    // declared after contexto, so it only exists once the body runs.
    contexto = query::contextoRelatorio(sessao, progresso_);
    // Cleared so the report never stops to ask a question.
    contexto.interagir = false;
}

int RelatorioCli::paraPdf(const QString &arquivo)
{
    // Um script não responde perguntas: o que falta e como instalar, e código 1.
    const updates::SituacaoComponentePDF situacao = updates::situacaoComponentePDF(registro_);
    // An unusable component ends with its explanatory text and code 1. A usable one that still
    // carries text only prints it to stderr and goes on.
    if (!situacao.utilizavel)
        return falha(situacao.texto);
    if (!situacao.texto.isEmpty())
        std::fprintf(stderr, "%s\n", situacao.texto.toUtf8().constData());
    auto pdf = std::make_unique<reports::DestinoPdf>(query::contextoPdf(sessao_, &registro_));
    if (!pdf->pdf().Inicializado())
        return falha(QStringLiteral("O componente Zelta PDF não pôde ser carregado."));
    // Ownership of the PDF destination moves into the report printer, so pdf is not used after
    // this.
    estado.ImpressoraRelatorio.Inicializar(std::move(pdf));
    const QFileInfo destino(arquivo);
    // The target is split into an absolute folder and a file name, so a relative path like
    // out/r.pdf is resolved against the current directory.
    contexto.pastaPdf = destino.absolutePath();
    contexto.nomePdf = destino.fileName();
    return 0;
}

int RelatorioCli::paraFila(const QString &fila)
{
    // The queue is checked before any state changes, so an unknown queue leaves estado untouched.
    if (!filaExiste(fila))
        return falha(QStringLiteral("A impressora %1 não foi encontrada.").arg(fila));
    estado.impressoraAtual = fila;
    estado.ImpressoraRelatorio.Inicializar(
        std::make_unique<reports::DestinoPapel>(fila, 0, estado.ImpressoraRelatorio.Nome));
    return 0;
}

int RelatorioCli::concluir(bool entregue)
{
    if (entregue)
        return 0;
    // erroEndDoc, when set, is appended to the generic message to say why the document did not
    // finish.
    return falha(estado.ImpressoraRelatorio.erroEndDoc.isEmpty()
                     ? QStringLiteral("O relatório não foi impresso.")
                     : QStringLiteral("O relatório não foi impresso: ") + estado.ImpressoraRelatorio.erroEndDoc);
}

int exportarArquivo(const QString &tipo, const QString &arquivo, exportacao::GradeExportada &grade,
                    QStringList &LinhasTotais, const exportacao::ContextoExportacao &contexto)
{
    // exportarPara reports success as an empty string. Any other text is the error shown with code
    // 1.
    const QString erro = exportacao::exportarPara(tipo, arquivo, grade, LinhasTotais, contexto);
    if (!erro.isEmpty())
        return falha(erro);
    escrever(QStringLiteral("Arquivo de exportação gerado com sucesso.\r\n") + arquivo);
    return 0;
}

}  // namespace cli
