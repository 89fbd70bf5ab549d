/*
 * Produces the HTML template that preencherModelo later fills: the store header line, the window
 * title with the caption marker, and a table whose two rows hold the CAPTION and DATA fields. The
 * lines are joined with CR LF and converted to Windows-1252 bytes. gravarModelo replaces any
 * existing file and reports failures by throwing FalhaExportacao.
 */
#include "ModeloExportacao.h"

#include "FalhaExportacao.h"
#include "Html.h"
#include "util/Cp1252.h"

#include <QFile>
#include <QStringList>

namespace exportacao {

QString linhaDaLoja(const Cabecalho &c)
{
    return c.empresa + QStringLiteral("  -  Zelta - Gestão Comercial Versão ") + c.versao
           + c.agora.toString(QStringLiteral(" - dd/MM/yy - hh:mm"));
}

QByteArray textoModelo(const Cabecalho &c)
{
    // Only the store line and the window title are escaped. The marker text must stay literal so
    // that lerCampo and the caption replacement can find it.
    const QStringList linhas = {
        QStringLiteral("<HTML>"),
        QStringLiteral("<BODY>"),
        QStringLiteral("<FONT SIZE=\"1\">") + escaparHtml(linhaDaLoja(c)) + QStringLiteral("<BR>"),
        escaparHtml(c.legendaJanela) + QStringLiteral(" [{SSREPLACE CAPTION}]</FONT><BR><BR>"),
        QStringLiteral("<TABLE width=\"100%\" Border =\"1\" cellspacing = \"0\" cellpadding = \"0\">"),
        QStringLiteral("  <TR>"),
        QStringLiteral("    <TD>{SSREPLACE field =* CAPTION COLHEAD B EM SIZE COLOR BGCOLOR ALIGN}</TD>"),
        QStringLiteral("  </TR>"),
        QStringLiteral("  <TR>"),
        QStringLiteral("    <TD>{SSREPLACE field =* DATA B EM SIZE COLOR BGCOLOR ALIGN}</TD>"),
        QStringLiteral("  </TR>"),
        QStringLiteral("</TABLE>"),
        QStringLiteral("</BODY>"),
        QStringLiteral("</HTML>"),
    };
    // A final CR LF also ends the last line; preencherModelo drops the empty piece this leaves
    // after splitting.
    return util::textoCp1252(linhas.join(QLatin1String("\r\n")) + QLatin1String("\r\n"));
}

void gravarModelo(const QString &arquivo, const Cabecalho &c)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw falhaDoArquivo(f);
    const QByteArray bytes = textoModelo(c);
    // A short write or a failed flush is classified through falhaDoArquivo, which looks at the
    // device error first.
    if (f.write(bytes) != bytes.size() || !f.flush())
        throw falhaDoArquivo(f);
}

}  // namespace exportacao
