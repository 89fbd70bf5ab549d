/*
 * Paper output: each document is painted into a QPdfWriter on a temporary file, then handed to a
 * CUPS queue as one job. novoDocumento prepares a writer at 1440 dpi, so one device unit is one
 * twip, on A4 with quarter-inch margins. The painter starts lazily in pintor(). EndDoc submits the
 * file with the chosen tray and starts the next document, as KillDoc does without printing.
 */
#include "DestinoPapel.h"

#include <QDir>
#include <QPageLayout>
#include <cups/cups.h>

namespace reports {

namespace {

// A margem que uma impressora a laser não alcança: um quarto de polegada.
constexpr double kMargemPontos = 18;

// Nomes das bandejas no IPP; o CUPS os liga ao InputSlot do PPD da fila.
const char *nomeBandeja(int bandeja)
{
    // Tray 0 and unknown numbers map to null, so no tray option is sent.
    switch (bandeja) {
    case kBandejaSuperior: return "top";
    case kBandejaInferior: return "bottom";
    case kBandejaCentral: return "middle";
    case kBandejaManual: return "manual";
    default: return nullptr;
    }
}

}  // namespace

bool filaTemBandeja(const QString &fila, int bandeja)
{
    const char *nome = nomeBandeja(bandeja);
    // No tray requested counts as available; a queue CUPS cannot find counts as not offering it.
    if (!nome)
        return true;
    cups_dest_t *destino = cupsGetNamedDest(CUPS_HTTP_DEFAULT, fila.toUtf8().constData(), nullptr);
    if (!destino)
        return false;
    cups_dinfo_t *info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, destino);
    const bool tem = info && cupsCheckDestSupported(CUPS_HTTP_DEFAULT, destino, info, CUPS_MEDIA_SOURCE, nome);
    if (info)
        cupsFreeDestInfo(info);
    cupsFreeDests(1, destino);
    return tem;
}

DestinoPapel::DestinoPapel(QString fila, int bandeja, QString titulo)
    : DestinoPintura(nullptr, nullptr), fila_(std::move(fila)), bandeja_(bandeja), titulo_(std::move(titulo))
{
    novoDocumento();
}

DestinoPapel::~DestinoPapel()
{
    if (pintor_.isActive())
        pintor_.end();
}

void DestinoPapel::novoDocumento()
{
    if (pintor_.isActive())
        pintor_.end();
    // The painter ends and the old writer goes before the temporary file is replaced.
    pdf_.reset();
    arquivo_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/zelta-relatorio-XXXXXX.pdf"));
    arquivo_->open();
    pdf_ = std::make_unique<QPdfWriter>(arquivo_->fileName());
    pdf_->setResolution(1440);  // uma unidade por twip
    pdf_->setTitle(titulo_);
    // Orientation carries over between documents; only 2 is landscape.
    pdf_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                    orientacao_ == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                                    QMarginsF(kMargemPontos, kMargemPontos, kMargemPontos, kMargemPontos),
                                    QPageLayout::Point));
    trocarDispositivo(nullptr, pdf_.get());
    x_ = y_ = 0;
}

QPainter &DestinoPapel::pintor()
{
    if (!pintor_.isActive()) {
        pintor_.begin(pdf_.get());
        trocarDispositivo(&pintor_, pdf_.get());
    }
    return pintor_;
}

void DestinoPapel::NewPage()
{
    // Painting begins first so the page break applies to an open document.
    pintor();
    pdf_->newPage();
    x_ = y_ = 0;
}

void DestinoPapel::setOrientation(int orientacao)
{
    // Only 2 means landscape, so 0 → 1.
    orientacao = orientacao == 2 ? 2 : 1;
    if (orientacao == orientacao_)
        return;
    orientacao_ = orientacao;
    pdf_->setPageOrientation(orientacao == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool DestinoPapel::EndDoc(QString &erro)
{
    pintor();  // um documento sem desenho ainda tem uma folha
    pintor_.end();
    // Writer and file are closed before cupsPrintFile2 so the PDF is complete on disk.
    pdf_.reset();
    arquivo_->close();
    cups_option_t *opcoes = nullptr;
    int n = 0;
    if (const char *bandeja = nomeBandeja(bandeja_))
        n = cupsAddOption(CUPS_MEDIA_SOURCE, bandeja, n, &opcoes);
    const int trabalho = cupsPrintFile2(CUPS_HTTP_DEFAULT, fila_.toUtf8().constData(),
                                        QFile::encodeName(arquivo_->fileName()).constData(),
                                        titulo_.isEmpty() ? "Relatório" : titulo_.toUtf8().constData(), n, opcoes);
    cupsFreeOptions(n, opcoes);
    // Job id 0 means CUPS refused; its last error text becomes the reason.
    if (trabalho == 0)
        erro = QString::fromUtf8(cupsLastErrorString());
    // A fresh document follows either way, so the destination can be reused.
    novoDocumento();
    return trabalho != 0;
}

void DestinoPapel::KillDoc()
{
    novoDocumento();
}

}  // namespace reports
