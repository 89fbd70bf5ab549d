/*
 * A PDF writer driven by text commands. Executar reads "Name.Get", sets "Name:=value" and runs
 * "Name:arguments", drawing with a QPainter on a QPdfWriter that writes into an in-memory buffer.
 * Coordinates arrive in points and are scaled by 20 for the 1440-dpi device. The painter is begun
 * lazily on the first drawing, and the font and its metrics are cached until a font property
 * changes. Salvar copies the buffer to a file and starts a fresh document, keeping the
 * orientation.
 */
#include "PdfPrinter.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <stdexcept>

namespace zeltapdf {

namespace {

// O documento é escrito a 1440 pontos por polegada: 20 unidades por ponto.
constexpr int kResolucao = 1440;
// 1440 / 72 = 20, so 10 points become 200 device units.
constexpr double kPorPonto = kResolucao / 72.0;
// A área de impressão deixa um quarto de polegada em cada borda, como uma impressora a laser.
constexpr double kMargemPontos = 18;

// Only Executar catches this error type; it turns the error into false with the message in the
// reply.
struct ErroComando : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Números chegam com ponto ("12.5") ou com a vírgula do Brasil ("12,5").
double numero(const QString &texto)
{
    QString t = texto.trimmed();
    // "12,5" becomes "12.5", but "1.234,5" becomes "1.234.5" and throws.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        throw ErroComando("Número inválido: " + texto.toStdString());
    return v;
}

bool logico(const QString &texto)
{
    const QString t = texto.trimmed();
    // "True" and "False" are matched in any case, along with -1 and 0; anything else throws,
    // including "1".
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == QLatin1String("-1"))
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0"))
        return false;
    throw ErroComando("Valor lógico inválido: " + texto.toStdString());
}

QString texto(double v)
{
    // Gives up to 10 significant digits, so 1/3 is written as "0.3333333333".
    return QString::number(v, 'g', 10);
}

QString texto(bool v)
{
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

// Cor no formato do Windows (&H00BBGGRR&).
QColor cor(int valor)
{
    // The red byte is the lowest, so 255 gives pure red and 0xFF0000 gives pure blue; bits above
    // 24 are ignored.
    return QColor(valor & 0xFF, (valor >> 8) & 0xFF, (valor >> 16) & 0xFF);
}

QList<double> numeros(const QString &argumentos, int quantos)
{
    // Arguments are split on every comma, so decimals here must use a point: "1,5,2,3" gives four
    // numbers, not two.
    const QStringList partes = argumentos.split(QLatin1Char(','));
    if (partes.size() != quantos)
        throw ErroComando("Esperados " + std::to_string(quantos) + " números: " + argumentos.toStdString());
    QList<double> v;
    for (const QString &p : partes)
        v << numero(p);
    return v;
}

}  // namespace

PdfPrinter::PdfPrinter()
{
    // A document exists from construction, so properties and measurements work before anything is
    // drawn.
    novoDocumento();
}

PdfPrinter::~PdfPrinter()
{
    // Ending an active painter here finishes any page still being drawn.
    if (pintor_.isActive())
        pintor_.end();
}

void PdfPrinter::novoDocumento()
{
    // The order matters: the painter ends before its device goes, the writer goes before its
    // buffer is cleared, and the old metrics, bound to the old writer, are dropped.
    if (pintor_.isActive())
        pintor_.end();
    pdf_.reset();
    buffer_.close();
    buffer_.setData(QByteArray());
    buffer_.open(QIODevice::WriteOnly);
    pdf_ = std::make_unique<QPdfWriter>(&buffer_);
    medidas_.reset();
    pdf_->setResolution(kResolucao);
    pdf_->setCreator(QStringLiteral("Zelta PDF"));
    // orientation_ survives from the previous document, so a new document keeps the last
    // orientation.
    pdf_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                    orientation_ == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                                    QMarginsF(kMargemPontos, kMargemPontos, kMargemPontos, kMargemPontos),
                                    QPageLayout::Point));
    currentX_ = currentY_ = 0;
}

void PdfPrinter::comecar()
{
    if (pintor_.isActive())
        return;
    // A second call does nothing while the painter is active.
    if (!pintor_.begin(pdf_.get()))
        throw ErroComando("Não foi possível começar o documento PDF");
}

const QFont &PdfPrinter::fonte()
{
    // The font is rebuilt only after escrever clears it, and rebuilding it drops the metrics that
    // were measured with the old font.
    if (!fonte_) {
        QFont f(fontName_);
        f.setPointSizeF(fontSize_);
        f.setBold(fontBold_);
        // Medidas iguais na tela, no papel e no PDF: sem ajustes de dica.
        f.setHintingPreference(QFont::PreferNoHinting);
        fonte_ = f;
        medidas_.reset();
    }
    return *fonte_;
}

const QFontMetricsF &PdfPrinter::medidas()
{
    const QFont &f = fonte();
    // The metrics are taken against the PDF writer, so they are in 1440-dpi device units; callers
    // divide them by kPorPonto.
    if (!medidas_)
        medidas_.emplace(f, pdf_.get());
    return *medidas_;
}

double PdfPrinter::largura(const QString &t)
{
    // For example, an advance of 400 device units is 20 points.
    return medidas().horizontalAdvance(t) / kPorPonto;
}

double PdfPrinter::altura(const QString &)
{
    // The text is ignored; the result is the line spacing of the current font.
    return medidas().lineSpacing() / kPorPonto;
}

void PdfPrinter::definirPropriedade(const QString &nome, const QString &valor)
{
    // Stored only by name in banco_; nothing is applied to drawing.
    banco_.insert(nome, valor);
}

// Names are case-sensitive. The widths, heights and positions come back in points, and FillColor
// and Orientation as integers.
QString PdfPrinter::ler(const QString &p) const
{
    if (p == QLatin1String("FontName"))
        return fontName_;
    if (p == QLatin1String("FontSize"))
        return texto(fontSize_);
    if (p == QLatin1String("FontBold"))
        return texto(fontBold_);
    if (p == QLatin1String("CurrentX"))
        return texto(currentX_);
    if (p == QLatin1String("CurrentY"))
        return texto(currentY_);
    if (p == QLatin1String("ScaleWidth"))
        return texto(pdf_->width() / kPorPonto);
    if (p == QLatin1String("ScaleHeight"))
        return texto(pdf_->height() / kPorPonto);
    if (p == QLatin1String("DrawWidth"))
        return texto(drawWidth_);
    if (p == QLatin1String("FillColor"))
        return QString::number(fillColor_);
    if (p == QLatin1String("Orientation"))
        return QString::number(orientation_);
    throw ErroComando("Propriedade desconhecida: " + p.toStdString());
}

void PdfPrinter::escrever(const QString &p, const QString &valor)
{
    // Any font property clears the cached font and metrics, so the next measurement or drawing
    // uses the new values.
    if (p == QLatin1String("FontName") || p == QLatin1String("FontSize") || p == QLatin1String("FontBold")) {
        if (p == QLatin1String("FontName"))
            fontName_ = valor.trimmed();
        else if (p == QLatin1String("FontSize"))
            fontSize_ = numero(valor);
        else
            fontBold_ = logico(valor);
        fonte_.reset();
        medidas_.reset();
    } else if (p == QLatin1String("CurrentX"))
        currentX_ = numero(valor);
    else if (p == QLatin1String("CurrentY"))
        currentY_ = numero(valor);
    else if (p == QLatin1String("DrawWidth"))
        drawWidth_ = numero(valor);
    else if (p == QLatin1String("FillColor"))
        fillColor_ = static_cast<int>(numero(valor));
    else if (p == QLatin1String("Orientation")) {
        // Anything other than 2 becomes 1, so "0" means portrait; an unchanged value returns
        // without touching the writer.
        const int o = static_cast<int>(numero(valor)) == 2 ? 2 : 1;
        if (o == orientation_)
            return;
        orientation_ = o;
        // Antes do primeiro desenho vale para a primeira folha; depois, a partir da próxima.
        pdf_->setPageOrientation(o == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    } else
        throw ErroComando("Propriedade desconhecida: " + p.toStdString());
}

void PdfPrinter::desenharTexto(bool novaLinha, const QString &t)
{
    // The point passed to drawText is the baseline, so adding the ascent makes CurrentY the top of
    // the line.
    comecar();
    pintor_.setFont(fonte());
    pintor_.setPen(Qt::black);
    const QFontMetricsF &m = medidas();
    if (!t.isEmpty())
        pintor_.drawText(QPointF(currentX_ * kPorPonto, currentY_ * kPorPonto + m.ascent()), t);
    // With a new line, X goes back to 0 and Y moves down one line spacing: 240 device units is 12
    // points. Otherwise X advances by the text's width, so the next text continues on the same
    // line.
    if (novaLinha) {
        currentX_ = 0;
        currentY_ += m.lineSpacing() / kPorPonto;
    } else
        currentX_ += m.horizontalAdvance(t) / kPorPonto;
}

void PdfPrinter::salvar(const QString &arquivo)
{
    comecar();  // um documento sem desenho ainda tem uma folha
    pintor_.end();
    pdf_.reset();  // termina a escrita no buffer
    QFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly) || saida.write(buffer_.data()) != buffer_.data().size() || !saida.flush())
        throw ErroComando("Não foi possível gravar " + arquivo.toStdString() + ": " + saida.errorString().toStdString());
    // Opening WriteOnly truncates an existing file. A new empty document starts only after a
    // successful write.
    saida.close();
    novoDocumento();
}

bool PdfPrinter::Executar(const QString &comando, QString &resposta)
{
    resposta.clear();
    try {
        // Reads need no colon, for example "FontSize.Get"; anything else splits at the first
        // colon.
        if (comando.endsWith(QLatin1String(".Get")) && !comando.contains(QLatin1Char(':'))) {
            resposta = ler(comando.chopped(4));
            return true;
        }
        const qsizetype doisPontos = comando.indexOf(QLatin1Char(':'));
        if (doisPontos < 0)
            throw ErroComando("Comando desconhecido: " + comando.toStdString());
        const QString nome = comando.left(doisPontos);
        const QString resto = comando.mid(doisPontos + 1);
        // For example, "FontSize:=12,5" sets the size to 12.5, and a value that fails to parse
        // leaves the property unchanged.
        if (resto.startsWith(QLatin1Char('='))) {
            escrever(nome, resto.mid(1));
            return true;
        }
        if (nome == QLatin1String("NewPage")) {
            // The painter is begun first so that the current page exists before newPage; the
            // position then goes back to the top left.
            comecar();
            pdf_->newPage();
            currentX_ = currentY_ = 0;
        } else if (nome == QLatin1String("Salvar")) {
            // The path is everything after the first colon, so "Salvar:C:\r.pdf" writes to
            // "C:\r.pdf".
            salvar(resto);
        } else if (nome == QLatin1String("DrawLine")) {
            // The four numbers are x1, y1, x2, y2 in points; the pen width is DrawWidth in points,
            // and flat caps end the line exactly at its endpoints.
            const QList<double> v = numeros(resto, 4);
            comecar();
            pintor_.setPen(QPen(Qt::black, drawWidth_ * kPorPonto, Qt::SolidLine, Qt::FlatCap));
            pintor_.drawLine(QPointF(v[0], v[1]) * kPorPonto, QPointF(v[2], v[3]) * kPorPonto);
        } else if (nome == QLatin1String("FillRectangle")) {
            // The five numbers are x, y, width, height and then the color as a Windows integer.
            const QList<double> v = numeros(resto, 5);
            comecar();
            pintor_.fillRect(QRectF(v[0] * kPorPonto, v[1] * kPorPonto, v[2] * kPorPonto, v[3] * kPorPonto),
                             cor(static_cast<int>(v[4])));
        } else if (nome == QLatin1String("DrawText")) {
            const qsizetype virgula = resto.indexOf(QLatin1Char(','));
            if (virgula < 0)
                throw ErroComando("DrawText sem o texto: " + resto.toStdString());
            // Only the first comma separates the flag, so the text may contain commas: "True,a,b"
            // draws "a,b".
            desenharTexto(logico(resto.left(virgula)), resto.mid(virgula + 1));
        } else if (nome == QLatin1String("TextWidth")) {
            // Measuring does not begin the painter or draw anything; the reply is in points.
            resposta = texto(largura(resto));
        } else if (nome == QLatin1String("TextHeight")) {
            resposta = texto(altura(resto));
        } else
            throw ErroComando("Comando desconhecido: " + nome.toStdString());
        return true;
    } catch (const ErroComando &e) {
        // Any ErroComando becomes false, with its message as the reply.
        resposta = QString::fromStdString(e.what());
        return false;
    }
}

}  // namespace zeltapdf
