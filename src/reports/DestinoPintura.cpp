/*
 * Draws report output with a QPainter, keeping the cursor (x_, y_) and every coordinate in twips
 * and scaling them to device units by the device's logical DPI on each call. Text is drawn with
 * its top at the cursor. The cursor then moves right by the text width or, on a new line, goes
 * back to zero and down by one line spacing. Font metrics are built on first use and dropped
 * whenever the font or the device changes, so measures always match the current pair.
 */
#include "DestinoPintura.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace reports {

DestinoPintura::DestinoPintura(QPainter *pintor, QPaintDevice *dispositivo, const QFont &fonte)
    : fonte_(fonte), pintor_(pintor), dispositivo_(dispositivo)
{
}

QFont DestinoPintura::fonteImpressora()
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(10);
    // As mesmas medidas no papel e no PDF.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void DestinoPintura::trocarDispositivo(QPainter *pintor, QPaintDevice *dispositivo)
{
    pintor_ = pintor;
    dispositivo_ = dispositivo;
    medidas_.reset();
}

const QFontMetricsF &DestinoPintura::medidas()
{
    if (!medidas_)
        medidas_.emplace(fonte_, dispositivo_);
    return *medidas_;
}

double DestinoPintura::fator() const
{
    // Example: at 96 logical DPI the factor is 96/1440 ≈ 0.0667, so 1440 twips (one inch) become
    // 96 device units.
    return dispositivo_->logicalDpiX() / 1440.0;
}

void DestinoPintura::setFontSize(double tamanho)
{
    if (tamanho > 0)
        trocarFonte([&] { fonte_.setPointSizeF(tamanho); });
}

void DestinoPintura::Imprimir(const QString &texto, bool novaLinha)
{
    QPainter &p = pintor();
    const QFontMetricsF &m = medidas();
    if (!texto.isEmpty()) {
        p.setFont(fonte_);
        p.setPen(Qt::black);
        // Adding the ascent turns the top-of-line cursor into the baseline that drawText expects.
        p.drawText(QPointF(x_ * fator(), y_ * fator() + m.ascent()), texto);
    }
    if (novaLinha) {
        x_ = 0;
        y_ += m.lineSpacing() / fator();
    } else
        x_ += m.horizontalAdvance(texto) / fator();
}

void DestinoPintura::Linha(double x1, double y1, double x2, double y2)
{
    QPainter &p = pintor();
    p.setPen(QPen(Qt::black, fator() * 15 / 2, Qt::SolidLine, Qt::FlatCap));  // meio pixel de 96 ppp
    p.drawLine(QPointF(x1, y1) * fator(), QPointF(x2, y2) * fator());
}

void DestinoPintura::Fundo(double x1, double y1, double x2, double y2, int cor)
{
    pintor().fillRect(QRectF(QPointF(x1, y1) * fator(), QPointF(x2, y2) * fator()),
                      QColor(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF));
}

double DestinoPintura::TextWidth(const QString &texto)
{
    return medidas().horizontalAdvance(texto) / fator();
}

double DestinoPintura::TextHeight(const QString &)
{
    return medidas().lineSpacing() / fator();
}

double DestinoPintura::ScaleWidth()
{
    return dispositivo_->width() / fator();
}

double DestinoPintura::ScaleHeight()
{
    return dispositivo_->height() / fator();
}

}  // namespace reports
