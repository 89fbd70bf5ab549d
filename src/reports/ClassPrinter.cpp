/*
 * Gives callers one drawing surface over whichever Destino Inicializar installed, forwarding each
 * call unchanged. Without a target, a lazily built paper destination with no queue answers the
 * calls, so measuring works before a target is chosen. EndDoc finishes the document: paper goes
 * through the destination's own EndDoc, and PDF through salvarPdf, which names and saves the file,
 * possibly asking the operator. Any ErroImpressao raised while finishing is caught, stored in
 * erroEndDoc and logged with the step reached.
 */
#include "ClassPrinter.h"

#include "DestinoPapel.h"
#include "DestinoPdf.h"
#include "ErroImpressao.h"
#include "util/ArquivoEmUso.h"
#include "util/Ambiente.h"
#include "util/Arquivos.h"
#include "util/Mensagem.h"

#include <QDir>
#include <QFileInfo>

namespace reports {

namespace {
// A fonte com que a impressora do sistema começa um documento.
const QString kFontePadrao = QStringLiteral("Times New Roman");
constexpr double kTamanhoPadrao = 10;
}  // namespace

ClassPrinter::ClassPrinter() = default;
ClassPrinter::~ClassPrinter() = default;

void ClassPrinter::Inicializar(std::unique_ptr<Destino> alvo)
{
    alvo_ = std::move(alvo);
    // Only an initialised component gets the default font; otherwise these writes would throw from
    // Executar.
    if (alvo_ && alvo_->ehPdf()) {
        auto &pdf = static_cast<DestinoPdf &>(*alvo_).pdf();
        if (pdf.Inicializado()) {
            pdf.setFontName(kFontePadrao);
            pdf.setFontSize(kTamanhoPadrao);
        }
    }
}

Destino &ClassPrinter::medidor()
{
    if (alvo_)
        return *alvo_;
    // Built once and kept, with empty queue name, default tray and empty title; used only while
    // alvo_ is empty.
    if (!medidor_)
        medidor_ = std::make_unique<DestinoPapel>(QString(), kBandejaPadrao, QString());
    return *medidor_;
}

void ClassPrinter::Linha(double x1, double y1, double x2, double y2, int)
{
    medidor().Linha(x1, y1, x2, y2);
}

void ClassPrinter::Fundo(double x1, double y1, double x2, double y2, int cor)
{
    medidor().Fundo(x1, y1, x2, y2, cor);
}

void ClassPrinter::Imprimir(const QString &texto, bool NovaLinha)
{
    medidor().Imprimir(texto, NovaLinha);
}

void ClassPrinter::NewPage()
{
    medidor().NewPage();
}

double ClassPrinter::TextWidth(const QString &texto)
{
    return medidor().TextWidth(texto);
}

double ClassPrinter::TextHeight(const QString &texto)
{
    return medidor().TextHeight(texto);
}

double ClassPrinter::ScaleWidth()
{
    return medidor().ScaleWidth();
}

double ClassPrinter::ScaleHeight()
{
    return medidor().ScaleHeight();
}

double ClassPrinter::CurrentX()
{
    return medidor().CurrentX();
}

void ClassPrinter::setCurrentX(double x)
{
    medidor().setCurrentX(x);
}

double ClassPrinter::CurrentY()
{
    return medidor().CurrentY();
}

void ClassPrinter::setCurrentY(double y)
{
    medidor().setCurrentY(y);
}

double ClassPrinter::FontSize()
{
    return medidor().FontSize();
}

void ClassPrinter::setFontSize(double tamanho)
{
    medidor().setFontSize(tamanho);
}

bool ClassPrinter::FontBold()
{
    return medidor().FontBold();
}

void ClassPrinter::setFontBold(bool negrito)
{
    medidor().setFontBold(negrito);
}

QString ClassPrinter::FontName()
{
    return medidor().FontName();
}

void ClassPrinter::setFontName(const QString &nome)
{
    medidor().setFontName(nome);
}

int ClassPrinter::Orientation()
{
    return medidor().Orientation();
}

void ClassPrinter::setOrientation(int orientacao)
{
    // Zero or negative orientations become 1, so 0 → 1.
    if (orientacao <= 0)
        orientacao = 1;
    // A impressora só troca quando muda; o PDF recebe sempre.
    if (!IsPdfPrinter() && medidor().Orientation() == orientacao)
        return;
    medidor().setOrientation(orientacao);
}

void ClassPrinter::KillDoc()
{
    if (alvo_)
        alvo_->KillDoc();
}

bool ClassPrinter::EndDoc(const QString &sCaminho_Arquivo_PDF, const QString &sNomePDF, bool bIntegarir_Usuario,
                          const AmbienteImpressao &ambiente)
{
    // passo records how far salvarPdf got and is logged as "Linha: n"; it stays 0 on the paper
    // path.
    int passo = 0;
    erroEndDoc.clear();
    try {
        if (!IsPdfPrinter()) {
            QString motivo;
            // No target gives false with an empty erroEndDoc, an accepting target gives true, and
            // a refusal is thrown so it is logged like other errors.
            if (!alvo_ || alvo_->EndDoc(motivo))
                return alvo_ != nullptr;
            throw ErroImpressao{kErroImpressora, motivo};
        }
        return salvarPdf(sCaminho_Arquivo_PDF, sNomePDF, bIntegarir_Usuario, ambiente, passo);
    } catch (const ErroImpressao &e) {
        erroEndDoc = e.descricao;
        gravarErro(ambiente.log, textoErro(e.numero, e.descricao) + QStringLiteral(" - Linha: ") + QString::number(passo),
                   QStringLiteral("ClassPrinter.EndDoc"));
        return false;
    }
}

bool ClassPrinter::salvarPdf(QString pasta, QString nome, bool interagir, const AmbienteImpressao &ambiente, int &passo)
{
    auto &pdf = static_cast<DestinoPdf &>(*alvo_).pdf();
    const QString caminhoSistema = ambiente.log.ambiente.caminhoSistema;
    passo = 1;
    util::pCriarDiretorio(caminhoSistema + QStringLiteral("PDF/"));
    passo = 2;
    // Empty arguments fall back to CaminhoSistema + "PDF/", created just above, and to Nome.
    if (pasta.isEmpty())
        pasta = caminhoSistema + QStringLiteral("PDF/");
    if (nome.isEmpty())
        nome = Nome;
    pasta = util::pastaComSeparador(pasta);
    if (!interagir) {
        passo = 4;
        // Silent mode overwrites: any old file is removed before Salvar.
        util::pExcluirArquivo(pasta + nome, false);
        pdf.Salvar(pasta + nome);
        return true;
    }
    passo = 3;
    // A missing dialog callback behaves as a cancel, returning false with no error text.
    const std::optional<QString> escolhido = ambiente.dialogoSalvar ? ambiente.dialogoSalvar(pasta, nome) : std::nullopt;
    if (!escolhido || escolhido->isEmpty())
        return false;  // cancelado: sem palavra
    const QString arquivo = util::comExtensao(*escolhido, QStringLiteral("pdf"));
    if (QFileInfo::exists(arquivo)
        && fMensagem(arquivo + QStringLiteral(" já existe.\nDeseja substituí-lo?"), msg::vbYesNo + msg::vbQuestion)
               != msg::vbYes)
        return false;
    // Retry loops until the file is free; Cancel discards the document and reports failure.
    while (util::Func_Arq_Em_Uso(arquivo)) {
        if (fMensagem(QStringLiteral("Erro ao copiar o documento para o arquivo de destino.\r\n\r\nPor favor, feche o arquivo '")
                          + arquivo + QStringLiteral("' se estiver aberto e tente novamente."),
                      msg::vbRetryCancel + msg::vbExclamation)
            != msg::vbRetry) {
            KillDoc();
            return false;
        }
    }
    pdf.Salvar(arquivo);
    // The working directory returns to the system folder after saving.
    QDir::setCurrent(caminhoSistema);
    if (fMensagem(QStringLiteral("O arquivo PDF foi gerado com sucesso.\r\n") + arquivo
                      + QStringLiteral("\r\n\r\nVocê deseja abri-lo?"),
                  msg::vbYesNo + msg::vbQuestion + msg::vbDefaultButton2)
        == msg::vbYes)
        util::fAbrirArquivo(arquivo);
    return true;
}

}  // namespace reports
