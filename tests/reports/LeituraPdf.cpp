/*
 * Reads generated PDFs back with the poppler command-line tools so the tests can check them. Each
 * reader runs pdftotext, pdfinfo or pdftoppm through rodar, which waits for the tool and returns
 * its standard output, then parses that text or the rendered page image. copiarComponentes
 * prepares a working folder by copying the built ZeltaPDF.so and Tessela.so from ZELTA_DLLS into
 * its Dlls subfolder.
 */
#include "LeituraPdf.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
QString rodar(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    // Waits at most 60 seconds and discards standard error; if the tool cannot start, the output
    // is empty and callers return 0 or an empty string.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
}  // namespace

void copiarComponentes(const QString &pasta)
{
    QDir().mkpath(pasta + "/Dlls");
    for (const char *nome : {"ZeltaPDF.so", "Tessela.so"}) {
        // QFile::copy will not overwrite an existing file, so the old copy is removed first; tests
        // can then call this again after deleting a component.
        QFile::remove(pasta + "/Dlls/" + nome);
        QFile::copy(QStringLiteral(ZELTA_DLLS "/") + nome, pasta + "/Dlls/" + nome);
    }
}

QString textoPdf(const QString &arquivo, int folha)
{
    QStringList args{"-layout"};
    // A folha of 0 or less leaves out -f/-l, so every page is extracted; the final "-" sends the
    // text to standard output.
    if (folha > 0)
        args << "-f" << QString::number(folha) << "-l" << QString::number(folha);
    return rodar("pdftotext", args << arquivo << "-");
}

int folhasPdf(const QString &arquivo)
{
    const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(rodar("pdfinfo", {arquivo}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString tamanhoFolha(const QString &arquivo)
{
    const auto m = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+)").match(rodar("pdfinfo", {arquivo}));
    if (!m.hasMatch())
        return {};
    // Each size is rounded to whole points, e.g. "595.276 x 841.89" becomes "595 x 842".
    return QString::number(qRound(m.captured(1).toDouble())) + " x " + QString::number(qRound(m.captured(2).toDouble()));
}

int tracosHorizontais(const QString &arquivo, int folha)
{
    QTemporaryDir pasta;
    const QString base = pasta.filePath("folha");
    // Grey, 100 dpi, no antialiasing, one page. With -singlefile the result is written to base +
    // ".pgm", so a drawn line becomes solid dark pixels.
    rodar("pdftoppm", {"-gray", "-r", "100", "-aa", "no", "-aaVector", "no", "-singlefile", "-f", QString::number(folha),
                       "-l", QString::number(folha), arquivo, base});
    const QImage imagem(base + ".pgm");
    int tracos = 0;
    bool noTraco = false;
    for (int y = 0; y < imagem.height(); ++y) {
        int escuros = 0;
        for (int x = 0; x < imagem.width(); ++x)
            escuros += qGray(imagem.pixel(x, y)) < 128;
        // Um traço atravessa a área de impressão; texto nunca escurece tanto uma linha.
        const bool traco = escuros > imagem.width() * 0.8;
        // A thick line darkens several rows in a row, but it counts only once, at its first row.
        // Two adjacent full rows add 1, not 2.
        tracos += traco && !noTraco;
        noTraco = traco;
    }
    return tracos;
}
