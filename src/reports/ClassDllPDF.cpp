/*
 * Drives the PDF component through the Tessela host. The constructor finds the Tessela plugin
 * through the update registry and asks its factory for a host. The host then loads a per-user copy
 * of the component and receives the database settings. After that, each drawing call or property
 * access is one text command sent through Executar, which returns the reply or throws
 * ErroImpressao. When loading fails, hospedeiro_ stays empty, so Inicializado() is false and every
 * later command throws.
 */
#include "ClassDllPDF.h"

#include "ErroImpressao.h"
#include "ComandosPdf.h"
#include "pdf/InterfacesComponentes.h"
#include "updates/ClassAtualizacoes.h"
#include "updates/InformacoesVersao.h"
#include "updates/Pastas.h"
#include "updates/Tessela.h"
#include "util/Arquivos.h"
#include "util/Formatos.h"
#include "util/Mensagem.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTime>

namespace reports {

namespace {

// Split at the comma in iniciar: the first part is the file looked up under Dlls/, the second is
// the class name given to LoadControl; both are trimmed.
constexpr char kComponente[] = "ZeltaPDF.so, PdfPrinter";

QString logico(bool v)
{
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

}  // namespace

ClassDllPDF::ClassDllPDF(ContextoPdf contexto) : contexto_(std::move(contexto))
{
    iniciar();
}

ClassDllPDF::~ClassDllPDF()
{
    // The component is unloaded through the host before the host object itself is destroyed.
    if (hospedeiro_)
        hospedeiro_->UnloadControl();
    hospedeiro_.reset();  // o hospedeiro é código da Tessela: sai antes dela
}

void ClassDllPDF::iniciar()
{
    updates::ClassAtualizacoes *registro = contexto_.registro;
    // Without a registry nothing loads: hospedeiro_ stays null and ErroDll stays true.
    if (!registro)
        return;
    // The Tessela is tested only when the registry has not marked it as tested; TesselaDisponivel
    // then decides whether loading is attempted.
    if (!registro->TesselaTestada)
        updates::fTestarTessela(*registro, false);
    if (!registro->TesselaDisponivel)
        return;
    const QStringList partes = QString::fromLatin1(kComponente).split(QLatin1Char(','));
    const QString arquivo = partes.value(0).trimmed();
    const QString classe = partes.value(1).trimmed();
    try {
        // With no registry entry for the Tessela file, the loader gets an empty name, instance()
        // yields null and the missing-component message below is shown.
        const std::optional<updates::Componente> linha = registro->Informacoes(0, QLatin1String(updates::kArquivoTessela));
        tessela_.setFileName(linha ? registro->arquivoLocal(*linha) : QString());
        auto *fabrica = qobject_cast<componentes::FabricaHospedeiros *>(tessela_.instance());
        // The host name is centiseconds since midnight plus a suffix: at 10:00:00.125, 36000125 /
        // 10 = 3600012, giving "3600012exContainer".
        const QString nome = QString::number(QTime::currentTime().msecsSinceStartOfDay() / 10) + QStringLiteral("exContainer");
        if (fabrica)
            hospedeiro_.reset(fabrica->criarHospedeiro(nome));
        if (!hospedeiro_) {
            fMensagem(QStringLiteral("O Componente Tessela, necessário a operação não foi encontrado na pasta DLLs."));
            ErroTessela = true;
            return;
        }
        // carregarComponente may drop the host again, hence the check; on success the line width 1
        // goes out as 1 × 0.12 points.
        carregarComponente(arquivo, classe);
        if (hospedeiro_)
            setDrawWidth(1);
    } catch (const ErroImpressao &e) {
        erro_ = true;
        if (registro->TesselaTestada)
            fMensagem(QStringLiteral("É necessário atualizar o componente Tessela."), msg::vbInformation);
        else
            fMensagem(QStringLiteral("Erro: ") + e.descricao);
    }
}

void ClassDllPDF::carregarComponente(const QString &arquivo, const QString &classe)
{
    const QString noPrograma =
        updates::arquivoDoComponente(contexto_.registro->pastas(), QStringLiteral("Dlls/") + arquivo);
    // A component missing from the program's folders drops the host, leaving the object
    // uninitialised.
    if (!QFileInfo::exists(noPrograma)) {
        hospedeiro_.reset();
        return;
    }
    // O programa carrega a cópia do usuário: a da pasta do programa pode ser
    // trocada pelas atualizações enquanto ele roda.
    const QString copia = util::fPastaDllsTemp() + arquivo;
    // The user copy is refreshed when missing or when the program's file reports a higher product
    // version; an equal or lower one keeps the copy.
    if (!QFileInfo::exists(copia)
        || util::fVersaoComparavel(updates::fVersaoProduto(noPrograma))
               > util::fVersaoComparavel(updates::fVersaoProduto(copia)))
        util::pCopiarArquivo(noPrograma, copia, false);
    // The host is told the program-folder path, while the component itself loads from the user
    // copy.
    hospedeiro_->definirDlls(noPrograma);
    if (!hospedeiro_->LoadControl(copia, classe)) {
        hospedeiro_.reset();
        return;
    }
    // ErroDll is cleared only here, after LoadControl succeeded.
    ErroDll = false;
    // Database settings become component properties before Inicializar runs.
    for (auto i = contexto_.banco.cbegin(); i != contexto_.banco.cend(); ++i)
        hospedeiro_->definirPropriedade(i.key(), i.value());
    hospedeiro_->Inicializar();
}

QString ClassDllPDF::Executar(const QString &comando)
{
    if (!hospedeiro_)
        throw ErroImpressao{kErroObjetoAusente, QStringLiteral("O componente Zelta PDF não está carregado")};
    QString resposta;
    // A refused command carries the component's own reply as the error description.
    if (!hospedeiro_->Executar(comando, resposta))
        throw ErroImpressao{kErroAutomacao, resposta};
    return resposta;
}

double ClassDllPDF::lerTwips(const char *propriedade)
{
    // Replies are in points; dividing by 0.05 gives twips, so "595,3" becomes 11906.
    return lerNumeroResposta(Executar(comando::ler(QLatin1String(propriedade)))) / kPontosPorTwip;
}

void ClassDllPDF::DrawLine(double x1, double y1, double x2, double y2)
{
    Executar(comando::DrawLine(x1, y1, x2, y2));
}

void ClassDllPDF::FillRectangle(double x, double y, double largura, double altura, int cor)
{
    // A colour of -1 means the current fill colour, read with one extra command.
    if (cor == -1)
        cor = FillColor();
    Executar(comando::FillRectangle(x, y, largura, altura, cor));
}

void ClassDllPDF::DrawText(const QString &texto, bool novaLinha)
{
    Executar(comando::DrawText(texto, novaLinha));
}

void ClassDllPDF::NewPage()
{
    Executar(QStringLiteral("NewPage:"));
}

double ClassDllPDF::TextWidth(const QString &texto)
{
    return lerNumeroResposta(Executar(comando::TextWidth(texto))) / kPontosPorTwip;
}

double ClassDllPDF::TextHeight(const QString &texto)
{
    return lerNumeroResposta(Executar(comando::TextHeight(texto))) / kPontosPorTwip;
}

QString ClassDllPDF::FontName()
{
    return Executar(comando::ler(QStringLiteral("FontName")));
}

void ClassDllPDF::setFontName(const QString &nome)
{
    Executar(comando::escrever(QStringLiteral("FontName"), nome));
}

double ClassDllPDF::FontSize()
{
    return lerNumeroResposta(Executar(comando::ler(QStringLiteral("FontSize"))));
}

void ClassDllPDF::setFontSize(double tamanho)
{
    Executar(comando::escrever(QStringLiteral("FontSize"), numeroRegional(tamanho)));
}

bool ClassDllPDF::FontBold()
{
    // Any reply other than "True", ignoring case and surrounding spaces, reads as not bold.
    return Executar(comando::ler(QStringLiteral("FontBold"))).trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive)
           == 0;
}

void ClassDllPDF::setFontBold(bool negrito)
{
    Executar(comando::escrever(QStringLiteral("FontBold"), logico(negrito)));
}

double ClassDllPDF::CurrentX()
{
    return lerTwips("CurrentX");
}

void ClassDllPDF::setCurrentX(double x)
{
    // Twips become points before the write: 1440 twips goes out as 72.
    Executar(comando::escrever(QStringLiteral("CurrentX"), numeroRegional(x * kPontosPorTwip)));
}

double ClassDllPDF::CurrentY()
{
    return lerTwips("CurrentY");
}

void ClassDllPDF::setCurrentY(double y)
{
    Executar(comando::escrever(QStringLiteral("CurrentY"), numeroRegional(y * kPontosPorTwip)));
}

double ClassDllPDF::ScaleWidth()
{
    return lerTwips("ScaleWidth");
}

double ClassDllPDF::ScaleHeight()
{
    return lerTwips("ScaleHeight");
}

double ClassDllPDF::DrawWidth()
{
    // Width is stored scaled by 0.12, so a reply of 0,12 reads back as 1.
    return lerNumeroResposta(Executar(comando::ler(QStringLiteral("DrawWidth")))) / kPontosPorLarguraLinha;
}

void ClassDllPDF::setDrawWidth(double largura)
{
    Executar(comando::escrever(QStringLiteral("DrawWidth"), numeroRegional(largura * kPontosPorLarguraLinha)));
}

int ClassDllPDF::FillColor()
{
    return Executar(comando::ler(QStringLiteral("FillColor"))).trimmed().toInt();
}

void ClassDllPDF::setFillColor(int cor)
{
    Executar(comando::escrever(QStringLiteral("FillColor"), QString::number(cor)));
}

int ClassDllPDF::Orientation()
{
    return Executar(comando::ler(QStringLiteral("Orientation"))).trimmed().toInt();
}

void ClassDllPDF::setOrientation(int orientacao)
{
    Executar(comando::escrever(QStringLiteral("Orientation"), QString::number(orientacao)));
}

void ClassDllPDF::Salvar(const QString &arquivo)
{
    Executar(QStringLiteral("Salvar:") + arquivo);
}

}  // namespace reports
