/*
 * Writes the grid directly to an .xlsx workbook with libxlsxwriter. gravarPastaDeTrabalho first
 * checks that the destination can be written, then opens a Livro in constant-memory mode. Escrita
 * then writes, in this order: column widths, the store line, the title line, a blank row, the
 * column titles, every grid row and, when there is more than one, the total lines. Escrita keeps
 * the next row number. The file appears only when Livro::gravar closes the workbook; an exception
 * before that makes the Livro destructor close and remove it.
 */
#include "PastaDeTrabalho.h"

#include "FalhaExportacao.h"
#include "FormatosPlanilha.h"
#include "GradeExportada.h"
#include "ModeloExportacao.h"
#include "query/PapelValor.h"
#include "util/DataJet.h"

#include <QAbstractItemModel>
#include <QFile>
#include <cmath>
#include <xlsxwriter.h>

namespace exportacao {

namespace {

// The sheet's row limit; linhas throws before writing a row at this index.
constexpr lxw_row_t kMaximoLinhasExcel = 1048576;
// utf8() cuts strings to this many QString units before converting them.
constexpr int kMaximoTextoExcel = 32767;
// Sem largura da grade: a do texto mais longo do título e destas primeiras linhas.
constexpr int kLinhasParaLargura = 200;
// Dias que o Excel mostra como data: de 01/03/1900 (antes, o calendário dele
// erra o 29/02/1900) até 31/12/9999. Nesse intervalo o número é o mesmo do Jet.
constexpr double kPrimeiroDiaExcel = 61, kDepoisDoUltimoDiaExcel = 2958466;

FalhaExportacao falhaDaBiblioteca(lxw_error erro)
{
    // lxw_strerror supplies the library's message for the error code.
    return {1004, QStringLiteral("A pasta de trabalho não pôde ser gravada: ") + QString::fromUtf8(lxw_strerror(erro))};
}

void verificar(lxw_error erro)
{
    if (erro != LXW_NO_ERROR)
        throw falhaDaBiblioteca(erro);
}

// O livro aberto; fechado uma vez só (o fechamento é que grava o arquivo).
class Livro {
public:
    explicit Livro(const QString &arquivo) : arquivo_(arquivo)
    {
        // Em fluxo: cada linha vai para um arquivo temporário assim que é escrita.
        lxw_workbook_options opcoes{};
        // In constant-memory mode rows must be written in increasing order, which Escrita keeps by
        // only ever advancing proxima_.
        opcoes.constant_memory = LXW_TRUE;
        // encodeName gives the local file-name bytes that the C library opens.
        livro_ = workbook_new_opt(QFile::encodeName(arquivo).constData(), &opcoes);
        if (!livro_)
            throw FalhaExportacao{1004, QStringLiteral("A pasta de trabalho não pôde ser criada: ") + arquivo};
    }
    Livro(const Livro &) = delete;
    Livro &operator=(const Livro &) = delete;
    ~Livro()
    {
        // livro_ is still set only when gravar was never reached, for example after an exception
        // while writing rows. Closing frees the library's state, and the partial file is removed.
        if (livro_) {  // interrompido: nada fica no lugar do arquivo
            workbook_close(livro_);
            QFile::remove(arquivo_);
        }
    }
    lxw_workbook *operator->() const { return livro_; }
    lxw_workbook *get() const { return livro_; }
    void gravar()
    {
        // livro_ is cleared before the result is checked, so the destructor never closes the
        // workbook a second time. On error the file is removed here.
        const lxw_error erro = workbook_close(livro_);
        livro_ = nullptr;
        if (erro != LXW_NO_ERROR) {
            QFile::remove(arquivo_);
            throw falhaDaBiblioteca(erro);
        }
    }

private:
    QString arquivo_;
    lxw_workbook *livro_ = nullptr;
};

// Formats are added to the workbook, which owns them. A null numero leaves the number format
// unset.
lxw_format *formato(lxw_workbook *livro, const char *numero, bool negrito = false)
{
    lxw_format *f = workbook_add_format(livro);
    if (numero)
        format_set_num_format(f, numero);
    if (negrito)
        format_set_bold(f);
    return f;
}

QByteArray utf8(const QString &texto)
{
    // The cut happens on the QString, before conversion to UTF-8.
    return texto.left(kMaximoTextoExcel).toUtf8();
}

class Escrita {
public:
    Escrita(lxw_workbook *livro, lxw_worksheet *folha, GradeExportada &grade) : folha_(folha), grade_(grade)
    {
        // Each format is created once per workbook and shared by all cells.
        texto_ = formato(livro, "@");
        titulo_ = formato(livro, nullptr, true);
        format_set_align(titulo_, LXW_ALIGN_CENTER);
        data_ = formato(livro, "dd/mm/yyyy");
        dataHora_ = formato(livro, "dd/mm/yyyy hh:mm:ss");
        moeda_ = formato(livro, "#,##0.00_);(#,##0.00)");
        for (int c = 0; c < static_cast<int>(grade.colunas.size()); ++c)
            if (grade.colunas[static_cast<size_t>(c)].visivel)
                visiveis_.push_back(c);
    }

    void linhaDeTexto(const QString &texto)
    {
        // An empty line writes nothing but still uses a row, which gives the blank separator rows.
        if (!texto.isEmpty())
            verificar(worksheet_write_string(folha_, proxima_, 0, utf8(texto).constData(), nullptr));
        ++proxima_;
    }

    // Larguras antes das linhas: a da grade ou a do texto mais longo.
    void larguras()
    {
        QAbstractItemModel &m = *grade_.modelo;
        for (size_t i = 0; i < visiveis_.size(); ++i) {
            const int c = visiveis_[i];
            const ColunaExportada &coluna = grade_.colunas[static_cast<size_t>(c)];
            // Text columns get "@" as the column default; other columns get no default format.
            lxw_format *f = coluna.tipo == TipoValor::Texto ? texto_ : nullptr;
            const auto col = static_cast<lxw_col_t>(i);
            // A grid width is used as pixels directly. Otherwise the width in characters is the
            // longest of the header and the first 200 rows, plus 2; for example, a longest text of
            // 10 gives 12.
            if (coluna.larguraPixels > 0) {
                verificar(worksheet_set_column_pixels(folha_, col, col, static_cast<uint32_t>(coluna.larguraPixels), f));
                continue;
            }
            qsizetype letras = m.headerData(c, Qt::Horizontal).toString().size();
            // Only rows already loaded count, because rowCount is read here without fetching more.
            for (int r = 0; r < std::min(m.rowCount(), kLinhasParaLargura); ++r)
                letras = std::max(letras, m.data(m.index(r, c)).toString().size());
            verificar(worksheet_set_column(folha_, col, col, static_cast<double>(letras) + 2, f));
        }
    }

    void titulos()
    {
        QAbstractItemModel &m = *grade_.modelo;
        for (size_t i = 0; i < visiveis_.size(); ++i)
            verificar(worksheet_write_string(folha_, proxima_, static_cast<lxw_col_t>(i),
                                             utf8(m.headerData(visiveis_[i], Qt::Horizontal).toString()).constData(),
                                             titulo_));
        ++proxima_;
    }

    // Todas as linhas da grade, lidas sob demanda como na página.
    void linhas()
    {
        paraCadaLinha(*grade_.modelo, [this](int r) {
            // Checked before writing, so index 1048575 is the last row written; the next row
            // throws, and Livro's destructor removes the file.
            if (proxima_ >= kMaximoLinhasExcel)
                throw FalhaExportacao{1004, QStringLiteral("A grade tem mais linhas do que uma planilha do Excel "
                                                           "comporta (1.048.576).")};
            for (size_t i = 0; i < visiveis_.size(); ++i)
                celula(r, visiveis_[i], static_cast<lxw_col_t>(i));
            ++proxima_;
        });
    }

private:
    void numero(lxw_col_t col, double valor, lxw_format *f)
    {
        verificar(worksheet_write_number(folha_, proxima_, col, valor, f));
    }
    void texto(lxw_col_t col, const QString &valor)
    {
        verificar(worksheet_write_string(folha_, proxima_, col, utf8(valor).constData(), texto_));
    }

    void celula(int r, int c, lxw_col_t col)
    {
        const QAbstractItemModel &m = *grade_.modelo;
        const QModelIndex indice = m.index(r, c);
        // A valid value from this role is used as is; only a model without the role falls back to
        // the displayed text below.
        const QVariant valor = m.data(indice, query::kPapelValor);
        // Um modelo sem o papel do valor dá o texto da grade.
        const QString mostrado = valor.isValid() ? QString() : m.data(indice).toString();
        // No value and an empty displayed text leave the cell blank.
        if (!valor.isValid() && mostrado.isEmpty())
            return;
        const ColunaExportada &coluna = grade_.colunas[static_cast<size_t>(c)];
        // Only a double counts as a number. When the role holds another type, mostrado is empty,
        // so number and date columns usually end in the text fallback below.
        const bool ehNumero = valor.typeId() == QMetaType::Double;
        switch (coluna.tipo) {
        case TipoValor::Texto: texto(col, valor.isValid() ? valor.toString() : mostrado); return;
        case TipoValor::Numero: {
            const auto n = ehNumero ? std::optional<double>(valor.toDouble()) : util::lerNumeroBrasileiro(mostrado);
            if (!n)
                break;
            numero(col, *n, formatoNaPlanilha(coluna.formato) == FormatoPlanilha::Moeda ? moeda_ : nullptr);
            return;
        }
        case TipoValor::Data:
        case TipoValor::DataHora: {
            // Without a numeric value, the displayed date is parsed after its apostrophes are
            // removed and then converted to a Jet day number.
            std::optional<double> dia;
            if (ehNumero)
                dia = valor.toDouble();
            else if (const auto d = util::lerDataBrasileira(QString(mostrado).remove(QLatin1Char('\''))))
                dia = util::paraNumeroJet(*d);
            // Unreadable days, or days outside [61, 2958466), break to the text fallback instead
            // of being written as numbers.
            if (!dia || *dia < kPrimeiroDiaExcel || *dia >= kDepoisDoUltimoDiaExcel)
                break;
            // Só o dia quando a grade só mostra o dia (ou não há hora).
            const bool soDia = coluna.tipo == TipoValor::Data || *dia == std::floor(*dia);
            // For example, 45000.5 in a DataHora column keeps its fraction and uses "dd/mm/yyyy
            // hh:mm:ss"; 45000.0, or any Data column, is floored and uses "dd/mm/yyyy".
            numero(col, soDia ? std::floor(*dia) : *dia, soDia ? data_ : dataHora_);
            return;
        }
        }
        // The fallback for cells that could not be written as numbers or dates: the displayed text
        // without apostrophes, written with the text format.
        texto(col, valor.isValid() ? m.data(indice).toString().remove(QLatin1Char('\'')) : mostrado);
    }

    lxw_worksheet *folha_;
    GradeExportada &grade_;
    std::vector<int> visiveis_;
    lxw_row_t proxima_ = 0;
    // Each format is created by the constructor and owned by the workbook.
    lxw_format *texto_, *titulo_, *data_, *dataHora_, *moeda_;
};

// O destino tem de aceitar escrita antes do trabalho: a biblioteca só grava no fim.
void conferirDestino(const QString &arquivo)
{
    // Opening in Append mode does not truncate an existing file. A file created only by this check
    // is removed, so a failed export leaves nothing new behind.
    QFile f(arquivo);
    const bool existia = f.exists();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw falhaDoArquivo(f);
    f.close();
    if (!existia)
        f.remove();
}

}  // namespace

QString nomeDeFolha(const QString &nome)
{
    // Removes the characters Excel forbids in sheet names, then trims and keeps 31 characters; for
    // example, "A/B: C" becomes "AB C".
    QString n = nome;
    for (const QChar proibido : {u'[', u']', u':', u'*', u'?', u'/', u'\\'})
        n.remove(proibido);
    return n.trimmed().left(31);
}

void gravarPastaDeTrabalho(const QString &arquivo, GradeExportada &grade, const QStringList &LinhasTotais,
                           const Cabecalho &cabecalho)
{
    conferirDestino(arquivo);
    Livro livro(arquivo);
    const QByteArray nome = nomeDeFolha(grade.nomeFolha).toUtf8();
    // An empty name passes null, so the library chooses its default sheet name.
    lxw_worksheet *folha = workbook_add_worksheet(livro.get(), nome.isEmpty() ? nullptr : nome.constData());
    if (!folha)
        throw FalhaExportacao{1004, QStringLiteral("A folha da pasta de trabalho não pôde ser criada.")};
    Escrita escrita(livro.get(), folha, grade);
    // Widths are set before any row is written.
    escrita.larguras();
    escrita.linhaDeTexto(linhaDaLoja(cabecalho));
    // For example, window title "X" and legenda "Y" give "X [Y]".
    escrita.linhaDeTexto(cabecalho.legendaJanela + QStringLiteral(" [") + grade.legenda + QLatin1Char(']'));
    escrita.linhaDeTexto({});
    escrita.titulos();
    escrita.linhas();
    // Totals are written only when there are at least two lines; a single line is left out, and
    // LinhasTotais is not changed here.
    if (LinhasTotais.size() > 1) {
        escrita.linhaDeTexto({});
        for (const QString &l : LinhasTotais)
            escrita.linhaDeTexto(l);
    }
    livro.gravar();
}

}  // namespace exportacao
