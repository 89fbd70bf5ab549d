/*
 * Turns the template into the exported page and appends the summary. preencherModelo splits the
 * template into lines and streams them through a Preenchimento, which converts them to
 * Windows-1252 and writes them in batches. A <TR>…</TR> block that contains a field is repeated:
 * once for the caption row, or once per model row, with the field line becoming one line per
 * visible column. Each cell's look comes from the model's roles, falling back to the grade's font
 * and colours. acrescentarResumo then rewrites the finished page without its closing tags and
 * appends the summary table followed by those tags.
 */
#include "PaginaHtml.h"

#include "FalhaExportacao.h"
#include "FormatosPlanilha.h"
#include "GradeExportada.h"
#include "Html.h"
#include "util/Arquivos.h"
#include "util/Cp1252.h"
#include "util/DataJet.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QFont>
#include <QList>

namespace exportacao {

namespace {

const QByteArray kFimLinha = QByteArrayLiteral("\r\n");
// 1 << 16 is 65536 bytes. Lines accumulate until the buffer reaches this size, so the file is
// written in batches rather than line by line.
constexpr qsizetype kLoteGravacao = 1 << 16;

// O campo "{SSREPLACE field =* ...}" de uma linha do modelo.
struct Campo {
    // Both stay -1 when the line has no complete field; callers test inicio >= 0.
    qsizetype inicio = -1, fim = -1;  // fim: depois do "}"
    bool titulo = false;              // CAPTION (senão DATA)
    bool negrito = false, italico = false, tamanho = false, cor = false, fundo = false, alinhamento = false;
};

Campo lerCampo(const QString &linha)
{
    Campo c;
    c.inicio = linha.indexOf(QLatin1String("{SSREPLACE field =*"));
    if (c.inicio < 0)
        return c;
    // The search for "}" starts at the field, so a brace earlier on the line is ignored. A field
    // with no closing brace means the line is treated as having no field.
    c.fim = linha.indexOf(QLatin1Char('}'), c.inicio);
    if (c.fim < 0) {
        c.inicio = -1;
        return c;
    }
    ++c.fim;
    // The words start right after the marker (sizeof counts the terminating null, hence the - 1)
    // and end before the "}". For "=* DATA B EM}" the words are DATA, B and EM, compared without
    // regard to case. Words such as DATA or COLHEAD set no flag, so any field without CAPTION is a
    // data field.
    const qsizetype palavras = c.inicio + qsizetype(sizeof("{SSREPLACE field =*") - 1);
    for (const QString &p : linha.mid(palavras, c.fim - 1 - palavras).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString w = p.toUpper();
        c.titulo |= w == QLatin1String("CAPTION");
        c.negrito |= w == QLatin1String("B");
        c.italico |= w == QLatin1String("EM");
        c.tamanho |= w == QLatin1String("SIZE");
        c.cor |= w == QLatin1String("COLOR");
        c.fundo |= w == QLatin1String("BGCOLOR");
        c.alinhamento |= w == QLatin1String("ALIGN");
    }
    return c;
}

// Tamanho do HTML (1 a 7) mais perto do tamanho em pontos.
int tamanhoHtml(double pontos)
{
    // Points map to HTML sizes by threshold: 8 or less gives 1, 9 gives 2, 16 gives 5, and
    // anything above 24 gives 7.
    const double limites[] = {8, 10, 12, 14, 18, 24};
    int t = 1;
    for (double l : limites) {
        if (pontos <= l)
            return t;
        ++t;
    }
    return 7;
}

QString corHtml(const QColor &c)
{
    // For example, "#ff0000" becomes "#FF0000".
    return c.name(QColor::HexRgb).toUpper();
}

QString alinhamentoHtml(Qt::Alignment a)
{
    // Right wins over centre when both bits are set. Any other alignment, justify included, gives
    // left.
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    return QStringLiteral("left");
}

// A aparência de uma célula, do modelo ou, sem ela, da grade.
struct Aparencia {
    FonteGrade fonte;
    QColor texto, fundo;
    Qt::Alignment alinhamento;
};

// An invalid variant means the model does not supply the role, so the grade's default is used.
template <typename T> T ou(const QVariant &v, const T &padrao)
{
    return v.isValid() ? v.value<T>() : padrao;
}

FonteGrade fonteDo(const QVariant &v, const FonteGrade &padrao)
{
    if (!v.isValid())
        return padrao;
    const QFont f = v.value<QFont>();
    // A font with no point size (a pixel-sized QFont reports -1) keeps the default size but still
    // takes bold and italic from the model.
    return {f.pointSizeF() > 0 ? f.pointSizeF() : padrao.pontos, f.bold(), f.italic()};
}

class Preenchimento {
public:
    // Only visible columns are listed, in model order; every expanded field line loops over this
    // list.
    Preenchimento(GradeExportada &grade, QFile &saida) : grade_(grade), saida_(saida)
    {
        for (int c = 0; c < static_cast<int>(grade.colunas.size()); ++c)
            if (grade.colunas[static_cast<size_t>(c)].visivel)
                visiveis_ << c;
    }

    void linha(const QString &texto)
    {
        // Each line is converted and ended with CR LF before buffering, matching the template's
        // line endings.
        buffer_ += util::textoCp1252(texto);
        buffer_ += kFimLinha;
        if (buffer_.size() >= kLoteGravacao)
            descarregar();
    }

    // O bloco <TR> ... </TR> com o campo, uma vez (títulos) ou por linha.
    void bloco(const QStringList &linhas, qsizetype indiceCampo, const Campo &campo)
    {
        // The caption row is produced once with r = -1, which aparencia and celula read as the
        // header.
        if (campo.titulo) {
            blocoDeUmaLinha(linhas, indiceCampo, campo, -1);
            return;
        }
        // Data rows go through paraCadaLinha, so rows the model has not fetched yet are loaded
        // while the page is written.
        paraCadaLinha(*grade_.modelo, [&](int r) { blocoDeUmaLinha(linhas, indiceCampo, campo, r); });
    }

    void descarregar()
    {
        // Called by linha when a batch is full, and once more by preencherModelo for the
        // remainder. A short write throws FalhaExportacao.
        if (saida_.write(buffer_) != buffer_.size())
            throw falhaDoArquivo(saida_);
        buffer_.clear();
    }

private:
    void blocoDeUmaLinha(const QStringList &linhas, qsizetype indiceCampo, const Campo &campo, int r)
    {
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            // Lines of the block other than the field line, such as <TR> and </TR>, are copied
            // unchanged on every repetition.
            if (i != indiceCampo) {
                linha(linhas[i]);
                continue;
            }
            for (int c : visiveis_)
                linha(celula(linhas[i], campo, r, c));
        }
    }

    Aparencia aparencia(int r, int c) const
    {
        const QAbstractItemModel &m = *grade_.modelo;
        // Header cells default to the title font and centred text; data cells default to the grade
        // font and left alignment.
        if (r < 0)
            return {fonteDo(m.headerData(c, Qt::Horizontal, Qt::FontRole), grade_.fonteTitulos),
                    ou<QColor>(m.headerData(c, Qt::Horizontal, Qt::ForegroundRole), grade_.texto),
                    ou<QColor>(m.headerData(c, Qt::Horizontal, Qt::BackgroundRole), grade_.fundo),
                    Qt::Alignment(ou<int>(m.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole), Qt::AlignCenter))};
        const QModelIndex i = m.index(r, c);
        // With alternation on, odd rows (1, 3, …) take fundoAlternado and even rows take the
        // normal background, unless the model supplies its own background.
        const QColor fundoLinha = grade_.fundoAlternado.isValid() && r % 2 ? grade_.fundoAlternado : grade_.fundo;
        return {fonteDo(m.data(i, Qt::FontRole), grade_.fonte), ou<QColor>(m.data(i, Qt::ForegroundRole), grade_.texto),
                ou<QColor>(m.data(i, Qt::BackgroundRole), fundoLinha),
                Qt::Alignment(ou<int>(m.data(i, Qt::TextAlignmentRole), Qt::AlignLeft))};
    }

    // A linha do campo com a célula: atributos no <TD> que vem antes dele e
    // o texto com a fonte pedida no lugar do campo.
    QString celula(const QString &modelo, const Campo &campo, int r, int c) const
    {
        const QAbstractItemModel &m = *grade_.modelo;
        const QString texto = r < 0 ? m.headerData(c, Qt::Horizontal).toString() : m.data(m.index(r, c)).toString();
        const Aparencia a = aparencia(r, c);
        QString antes = modelo.left(campo.inicio);
        // Attributes are added only when the text before the field ends with "<TD>". The ">" is
        // chopped, the attributes appended and ">" restored, giving for example <TD ALIGN="left"
        // BGCOLOR="#FFFFFF">. Any other prefix is kept untouched.
        if (antes.endsWith(QLatin1String("<TD>"), Qt::CaseInsensitive)) {
            antes.chop(1);
            if (campo.alinhamento)
                antes += QStringLiteral(" ALIGN=\"") + alinhamentoHtml(a.alinhamento) + QLatin1Char('"');
            if (campo.fundo)
                antes += QStringLiteral(" BGCOLOR=\"") + corHtml(a.fundo) + QLatin1Char('"');
            antes += atributosPlanilha(texto, r, c);
            antes += QLatin1Char('>');
        }
        QString conteudo = escaparHtml(texto);
        // The field words only allow a style. The cell's own font decides whether it applies, so B
        // with a non-bold font adds nothing.
        if (campo.negrito && a.fonte.negrito)
            conteudo = QStringLiteral("<B>") + conteudo + QStringLiteral("</B>");
        if (campo.italico && a.fonte.italico)
            conteudo = QStringLiteral("<EM>") + conteudo + QStringLiteral("</EM>");
        // A single FONT tag carries both size and colour and wraps the bold and italic tags.
        if (campo.tamanho || campo.cor) {
            QString fonte = QStringLiteral("<FONT");
            if (campo.tamanho)
                fonte += QStringLiteral(" SIZE=\"%1\"").arg(tamanhoHtml(a.fonte.pontos));
            if (campo.cor)
                fonte += QStringLiteral(" COLOR=\"") + corHtml(a.texto) + QLatin1Char('"');
            conteudo = fonte + QLatin1Char('>') + conteudo + QStringLiteral("</FONT>");
        }
        // Whatever follows the field's "}", such as "</TD>", is kept after the content.
        return antes + conteudo + modelo.mid(campo.fim);
    }

    // O que a planilha precisa para ler a célula como a grade a mostra: nas
    // colunas de texto, o formato texto já na leitura (sem ele "0010" vira
    // 10); nas de moeda, o valor numérico do texto brasileiro.
    QString atributosPlanilha(const QString &texto, int r, int c) const
    {
        const FormatoPlanilha f = formatoNaPlanilha(grade_.colunas[static_cast<size_t>(c)].formato);
        // Text columns get this attribute on every cell, the header included.
        if (f == FormatoPlanilha::Texto)
            return QStringLiteral(" sdnum=\"1046;0;@\"");
        // Numeric values go only on data rows, since the header is not a number. The double is
        // written with 17 significant digits, so it reads back as the same value. Text that
        // lerNumeroBrasileiro cannot read gets no attribute.
        if (f == FormatoPlanilha::Moeda && r >= 0) {
            if (const auto v = util::lerNumeroBrasileiro(texto))
                return QStringLiteral(" sdval=\"%1\" sdnum=\"1033;0;#,##0.00_);(#,##0.00)\"").arg(*v, 0, 'g', 17);
        }
        return {};
    }

    GradeExportada &grade_;
    QFile &saida_;
    QList<int> visiveis_;
    QByteArray buffer_;
};

}  // namespace

void preencherModelo(const QByteArray &modelo, GradeExportada &grade, const QString &pagina)
{
    // The template is decoded from Windows-1252 and split on CR LF. The empty piece after the
    // final CR LF is dropped, so no extra blank line is written.
    QStringList linhas = util::deBytesCp1252(modelo).split(QLatin1String("\r\n"));
    if (!linhas.isEmpty() && linhas.back().isEmpty())
        linhas.removeLast();
    QFile saida(pagina);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw falhaDoArquivo(saida);
    Preenchimento p(grade, saida);
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QString l = linhas[i];
        // A line that is exactly <TR>, ignoring spaces and case, starts a block. Without a
        // matching </TR>, fim stops at the end of the template.
        if (l.trimmed().compare(QLatin1String("<TR>"), Qt::CaseInsensitive) == 0) {
            // O bloco vai até o </TR>; com um campo, ele se repete.
            qsizetype fim = i + 1;
            while (fim < linhas.size()
                   && linhas[fim].trimmed().compare(QLatin1String("</TR>"), Qt::CaseInsensitive) != 0)
                ++fim;
            const QStringList bloco = linhas.mid(i, fim - i + 1);
            for (qsizetype j = 0; j < bloco.size(); ++j) {
                const Campo campo = lerCampo(bloco[j]);
                if (campo.inicio >= 0) {
                    p.bloco(bloco, j, campo);
                    // Setting i to fim makes the outer loop skip the block's remaining lines; the
                    // check below tells whether a field was found.
                    i = fim;
                    break;
                }
            }
            // A block without a field falls through: only its <TR> line is written here, and the
            // outer loop then handles its other lines one at a time.
            if (i == fim)
                continue;
        }
        // Only the last occurrence on a line is replaced, with the grade's escaped legenda.
        const qsizetype legenda = l.lastIndexOf(QLatin1String("{SSREPLACE CAPTION}"));
        if (legenda >= 0)
            l.replace(legenda, qsizetype(sizeof("{SSREPLACE CAPTION}") - 1), escaparHtml(grade.legenda));
        p.linha(l);
    }
    // Writes the buffered remainder, then flushes QFile's own buffer so that write errors show up
    // here.
    p.descarregar();
    if (!saida.flush())
        throw falhaDoArquivo(saida);
}

void acrescentarResumo(const QString &pagina, const QStringList &linhas)
{
    // The copy sits beside the page ("x.htm" gives "x.htm_"), so the rename stays within the same
    // folder.
    const QString copia = pagina + QLatin1Char('_');
    {
        QFile origem(pagina), destino(copia);
        if (!origem.open(QIODevice::ReadOnly))
            throw falhaDoArquivo(origem);
        if (!destino.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw falhaDoArquivo(destino);
        while (!origem.atEnd()) {
            const QByteArray l = origem.readLine();
            // A line containing either closing tag is dropped whole, matched with case, so the
            // summary can follow the table inside the body.
            if (l.contains("</BODY>") || l.contains("</HTML>"))
                continue;
            if (destino.write(l) != l.size())
                throw falhaDoArquivo(destino);
        }
    }
    // The inner scope has already closed both files. The original is deleted because QFile::rename
    // does not overwrite an existing target.
    util::pExcluirArquivo(pagina, false);
    // A failed rename has no device error to inspect, so number 75 is given directly.
    if (!QFile::rename(copia, pagina))
        throw FalhaExportacao{75, QStringLiteral("Erro de acesso ao caminho/arquivo: ") + pagina};
    QFile f(pagina);
    if (!f.open(QIODevice::Append))
        throw falhaDoArquivo(f);
    QString resumo = QStringLiteral("<TABLE width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n");
    // Each summary line becomes its own escaped row in a small black FONT. The closing tags
    // removed above are written back at the end.
    for (const QString &l : linhas)
        resumo += QStringLiteral("<TR>\r\n<FONT COLOR=\"#000000\" SIZE=\"1\">") + escaparHtml(l)
                  + QStringLiteral("\r\n</TR>\r\n");
    resumo += QStringLiteral("</TABLE>\r\n</BODY>\r\n</HTML>\r\n");
    const QByteArray bytes = util::textoCp1252(resumo);
    if (f.write(bytes) != bytes.size() || !f.flush())
        throw falhaDoArquivo(f);
}

}  // namespace exportacao
