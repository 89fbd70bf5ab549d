/*
 * Prints a grid as a paged report through the shared ClassPrinter. ImprimirGrade fills the layout,
 * lays the printable columns across the sheet by their share of the total width, then prints every
 * row; it does nothing while another report is printing. Relatorio holds the layout and the
 * per-column shares. Each page opens with ImprimirCabecalho (company, title line, rule, column
 * captions); fimDeLinha ends each row, draws separator rules, reports progress and breaks pages;
 * the totals follow the last row. ImprimindoRelatorio and CancelarProgresso in EstadoImpressao are
 * set around the run, and LinhasTotais is reset at its end.
 */
#include "ImprimirGrade.h"

#include "ErroImpressao.h"
#include "util/DataJet.h"
#include "util/Formatos.h"
#include "util/Mensagem.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace reports {

namespace {

constexpr double kRecuo = 180;         // twips do texto depois da borda esquerda da coluna
constexpr double kLarguraMinima = 180;  // colunas até essa largura não saem
const QString kFonte = QStringLiteral("Times New Roman");

// Page and row counters for one run: rows on the current page, rows since the last separator, and
// rows printed overall.
struct LayoutRelatorio {
    double LarguraTotal = 0;
    int LinhasPagina = 0;
    long TotalLinhas = 0;
    long TotalPaginas = 0;
    QString Titulo;
    int Pagina = 1;
    long MaxLinhasPagina = 0;
    long LinhasImpressas = 0;
    int LinhasDesdeSeparador = 0;
    double PosicaoSeparador = 0;
    double TamanhoFonte = 10;
};

// Uma entrada por posição de exibição: a coluna que está ali e a sua parte
// da largura da folha (0 para a que não sai).
struct ColunaNaFolha {
    int indice;
    double parte;
};

// Example: a visible column exactly 180 twips wide is left out.
bool imprimivel(const ColunaRelatorio &c)
{
    return c.visivel && c.largura > kLarguraMinima;
}

// Trims the text, drops enclosing single quotes, and hands the rest to util::lerDataBrasileira;
// text that is not a date gives nothing.
std::optional<QDateTime> lerData(QString texto)
{
    texto = texto.trimmed();
    // As aspas que a grade põe em volta das datas só enfeitam a tela.
    if (texto.size() >= 2 && texto.startsWith(QLatin1Char('\'')) && texto.endsWith(QLatin1Char('\'')))
        texto = texto.mid(1, texto.size() - 2);
    return util::lerDataBrasileira(texto);
}

QString formatar(const jet::formato::Valor &v, const QString &formato)
{
    // A value that cannot be formatted yields an empty string, not an error.
    return jet::formato::formatar(v, formato, {}).value_or(QString());
}

class Relatorio {
public:
    Relatorio(EstadoImpressao &estado, GradeRelatorio &grade, const QStringList &totais, const ContextoRelatorio &contexto)
        : estado_(estado), p_(estado.ImpressoraRelatorio), grade_(grade), totais_(totais), contexto_(contexto),
          colunas_(grade.colunas())
    {
    }

    LayoutRelatorio layout;
    std::vector<ColunaNaFolha> folha;

    // Falso quando nenhuma coluna sai.
    bool montarColunas()
    {
        // Only printable columns count toward the total, so hidden and narrow ones take no share
        // of the sheet.
        for (const ColunaRelatorio &c : colunas_)
            if (imprimivel(c))
                layout.LarguraTotal += c.largura;
        if (layout.LarguraTotal == 0)
            return false;
        // Sorting indices by posicao gives the display order; stable_sort keeps grid order for
        // equal positions.
        std::vector<int> ordem(colunas_.size());
        for (size_t i = 0; i < ordem.size(); ++i)
            ordem[i] = static_cast<int>(i);
        std::stable_sort(ordem.begin(), ordem.end(),
                         [&](int a, int b) { return colunas_[a].posicao < colunas_[b].posicao; });
        for (int indice : ordem) {
            const ColunaRelatorio &c = colunas_[indice];
            // Share in percent, rounded to two decimals: widths 3000 and 1000 give 75 and 25.
            // Columns that don't print still get an entry, with share 0, so lookups by index still
            // find them.
            const double parte = imprimivel(c) ? std::round(100 * c.largura / layout.LarguraTotal * 100) / 100 : 0;
            folha.push_back({indice, parte});
        }
        return true;
    }

    // Falso quando a grade não tem linhas ou a impressão foi cancelada.
    bool imprimirLinhas()
    {
        if (layout.TotalLinhas == 0) {
            fMensagem(QStringLiteral("Não existem dados para impressão do relatório."), msg::vbCritical);
            return false;
        }
        // The font is set before anything is measured, since TextHeight and ScaleWidth depend on
        // it.
        p_.setFontBold(false);
        p_.setFontSize(layout.TamanhoFonte);
        p_.setFontName(kFonte);
        p_.setOrientation(estado_.OrientacaoImpressao <= 0 ? 1 : estado_.OrientacaoImpressao);
        // While a capital M measures under 80 twips, the size is set to 1 and back, at most 100
        // times, before the check below gives up.
        for (int i = 0; i < 100 && p_.TextHeight(QStringLiteral("M")) < 80; ++i) {
            p_.setFontSize(1);
            p_.setFontSize(layout.TamanhoFonte);
        }
        if (p_.TextHeight(QStringLiteral("M")) < 80) {
            fMensagem(QStringLiteral("Ocorreu um erro no dimensionamento da fonte de Impressão do Relatório., Esta "
                                     "impressão será cancelada. "),
                      msg::vbExclamation);
            // The cancel flag makes the row loop skip and the document get killed further down.
            estado_.CancelarProgresso = true;
        }
        alturaM_ = p_.TextHeight(QStringLiteral("M"));
        larguraFolha_ = p_.ScaleWidth();
        alturaFolha_ = p_.ScaleHeight();
        // Rows per page leave 1440 twips for the header: a 15840-twip sheet with 240-twip lines
        // gives (15840-1440)/240 = 60. The result is at least 1.
        layout.MaxLinhasPagina = std::max<long>(1, static_cast<long>((alturaFolha_ - 1440) / alturaM_));
        // Example: 130 rows at 60 per page give 130/60+1 = 3 pages.
        layout.TotalPaginas = layout.TotalLinhas / layout.MaxLinhasPagina + 1;
        ImprimirCabecalho();
        contexto_.progresso->avancar(0, QStringLiteral("Imprimindo ") + QString::number(layout.Pagina) + QLatin1Char('/')
                                             + QString::number(layout.TotalPaginas));
        // Cells print in grid index order; display order comes only from each cell's x position.
        for (long linha = 0; linha < layout.TotalLinhas && !estado_.CancelarProgresso; ++linha) {
            for (size_t indice = 0; indice < colunas_.size(); ++indice)
                if (imprimivel(colunas_[indice]))
                    imprimirCelula(linha, static_cast<int>(indice));
            fimDeLinha(linha);
            contexto_.progresso->processarEventos();
        }
        if (estado_.CancelarProgresso) {
            p_.KillDoc();
            return false;
        }
        // Totals print only when the first line has text; a list holding one empty string is the
        // cleared state.
        if (!totais_.isEmpty() && !totais_.first().isEmpty()) {
            // When the rest of the page can't hold the totals plus two spare lines, they start on
            // a new page with its header. E.g. with 60 rows a page and 3 total lines, more than 56
            // rows on the page forces the break.
            if (layout.MaxLinhasPagina - (totais_.size() - 1) - 2 < layout.LinhasPagina) {
                p_.NewPage();
                ++layout.Pagina;
                ImprimirCabecalho();
            }
            p_.Imprimir(QStringLiteral(" "), true);
            for (const QString &linha : totais_) {
                p_.setCurrentX(0);
                p_.Imprimir(linha, true);
            }
        }
        return true;
    }

private:
    // Bordas esquerda e direita da coluna, pela soma das partes antes dela.
    std::pair<double, double> bordas(int indice) const
    {
        double antes = 0;
        for (const ColunaNaFolha &c : folha) {
            if (c.indice == indice)
                return {antes * larguraFolha_ / 100, (antes + c.parte) * larguraFolha_ / 100};
            antes += c.parte;
        }
        return {0, 0};
    }

    double larguraMaxima(int indice) const
    {
        for (const ColunaNaFolha &c : folha)
            if (c.indice == indice)
                return std::max(0.0, (c.parte - 1) * larguraFolha_ / 100);
        return 0;
    }

    struct Corte {
        QString texto;
        double largura;  // só das colunas à direita
    };

    Corte cortar(int indice, const QString &texto, bool direita)
    {
        const QString cortado = fCortarTexto(texto, larguraMaxima(indice), p_);
        // Width is measured only for right-aligned text, which needs it to end on the border.
        return {cortado, direita ? p_.TextWidth(cortado) : 0};
    }

    // Os textos se repetem nas linhas (mesma fonte, mesma coluna): o corte e a
    // largura medidos uma vez valem para as próximas.
    Corte corteLembrado(int indice, const QString &texto, bool direita)
    {
        // The key leaves out direita, which is fixed per column; the cache lasts for one run.
        const auto chave = std::pair(indice, texto);
        auto i = cortes_.constFind(chave);
        if (i == cortes_.constEnd())
            i = cortes_.insert(chave, cortar(indice, texto, direita));
        return *i;
    }

    // fPosicaoColuna: a coluna à direita termina na borda direita (o texto
    // cortado para caber); as outras começam na borda esquerda.
    double fPosicaoColuna(int indice, bool direita, QString &texto, bool lembrar = false)
    {
        const auto [esquerda, direitaBorda] = bordas(indice);
        const Corte corte = lembrar ? corteLembrado(indice, texto, direita) : cortar(indice, texto, direita);
        texto = corte.texto;
        // Left-aligned text in the first column starts at 0, in any other at kRecuo after its left
        // border. A right-aligned value 900 twips wide in a column ending at 9000 starts at 8100.
        return direita ? direitaBorda - corte.largura : (esquerda == 0 ? 0 : esquerda + kRecuo);
    }

    QString textoDireita(const jet::formato::Valor &v, const QString &texto, const QString &formato) const
    {
        // Named and price masks come first; then a stored number, text that reads as a Brazilian
        // number, a short date, and finally the grid's own text.
        if (formato == QLatin1String("STANDARD") || formato == QLatin1String("CURRENCY"))
            return formatar(v, QStringLiteral("Standard"));
        if (formato == QLatin1String("###,###,##0.0000") || formato == QLatin1String("###,###,##0.00"))
            return formatar(v, contexto_.mascaraPreco);
        if (formato.endsWith(QLatin1Char('%')))
            return formatar(v, QStringLiteral("0.00%"));
        if (v.numero)
            return util::fFormatarQuantidade(*v.numero);
        if (const auto numero = util::lerNumeroBrasileiro(v.texto))
            return util::fFormatarQuantidade(*numero);
        // Only texts of up to 10 characters, the length of dd/MM/yyyy, are tried as dates.
        if (v.texto.size() <= 10)
            if (const auto data = lerData(v.texto))
                return data->toString(QStringLiteral("dd/MM/yyyy"));
        return texto;
    }

    QString textoEsquerda(const jet::formato::Valor &v, const QString &texto, const QString &formato) const
    {
        // A date column whose text is not a date prints empty.
        if (formato == QLatin1String("DD/MM/YYYY")) {
            const auto data = lerData(texto);
            return data ? data->toString(QStringLiteral("dd/MM/yyyy")) : QString();
        }
        const QString aparado = v.texto.trimmed();
        // '/' at index 2 and ':' at index 11 or 13 count as a date-time, e.g. "dd/MM/yyyy hh:mm"
        // with ':' at 13; such text prints trimmed, anything else prints the stored text as is.
        const bool dataHora = aparado.size() > 2 && aparado[2] == QLatin1Char('/')
                              && ((aparado.size() > 11 && aparado[11] == QLatin1Char(':'))
                                  || (aparado.size() > 13 && aparado[13] == QLatin1Char(':')));
        return dataHora ? aparado : v.texto;
    }

    void imprimirCelula(long linha, int indice)
    {
        // Um erro numa célula não para o relatório: ela sai em branco.
        try {
            const ColunaRelatorio &c = colunas_[indice];
            const jet::formato::Valor v = grade_.valor(linha, indice);
            // A null cell prints nothing and leaves its space blank.
            if (v.nulo)
                return;
            const QString texto = grade_.texto(linha, indice);
            const QString formato = c.formato.trimmed().toUpper();
            QString impresso = c.direita ? textoDireita(v, texto, formato) : textoEsquerda(v, texto, formato);
            // Cells use the cut cache, since the same texts repeat down a column.
            const double x = fPosicaoColuna(indice, c.direita, impresso, true);
            p_.setCurrentX(x);
            p_.Imprimir(impresso, false);
        } catch (const ErroImpressao &) {
        }
    }

    void fimDeLinha(long linha)
    {
        // On the last row no separator is marked and no page break follows, so the totals come
        // right after it.
        const bool ultima = linha == layout.TotalLinhas - 1;
        // A blank with a line break ends the row and moves the cursor down one line.
        p_.Imprimir(QStringLiteral(" "), true);
        ++layout.LinhasPagina;
        ++layout.LinhasImpressas;
        ++layout.LinhasDesdeSeparador;
        if (estado_.LinhaSeparadoraCada > 0) {
            // The rule goes at the Y saved when the previous group closed, on the first row after
            // it and never on a page's first row. With groups of 5, the Y after row 5 is saved and
            // the rule is drawn after row 6. The cursor is saved and restored around the rule.
            if (layout.LinhasDesdeSeparador == 1 && layout.LinhasPagina != 1 && layout.PosicaoSeparador != 0) {
                const double x = p_.CurrentX(), y = p_.CurrentY();
                p_.Linha(0, layout.PosicaoSeparador, larguraFolha_, layout.PosicaoSeparador);
                p_.setCurrentX(x);
                p_.setCurrentY(y);
            }
            // A group is not closed on the page's last row, where a page break follows.
            if (layout.LinhasDesdeSeparador == estado_.LinhaSeparadoraCada && !ultima
                && layout.LinhasPagina != layout.MaxLinhasPagina && layout.LinhasPagina != 0) {
                layout.PosicaoSeparador = p_.CurrentY();
                layout.LinhasDesdeSeparador = 0;
            }
        }
        // Rounded to two decimals and capped at 100: 1 of 3 rows gives 33.33.
        const double percentual = std::min(100.0, std::round(layout.LinhasImpressas * 100.0 / layout.TotalLinhas * 100) / 100);
        contexto_.progresso->avancar(percentual, QStringLiteral("Imprimindo ") + QString::number(layout.Pagina)
                                                     + QLatin1Char('/') + QString::number(layout.TotalPaginas));
        // A new page starts when one more line won't fit or the page row limit is reached; the
        // counters reset and the header repeats.
        if (!ultima && (p_.CurrentY() + alturaM_ > alturaFolha_ || layout.LinhasPagina == layout.MaxLinhasPagina)) {
            p_.NewPage();
            layout.LinhasPagina = 0;
            layout.LinhasDesdeSeparador = 0;
            ++layout.Pagina;
            ImprimirCabecalho();
        }
    }

    void ImprimirCabecalho()
    {
        // A new page starts with no saved separator, so fimDeLinha draws none from the old page.
        layout.PosicaoSeparador = 0;
        try {
            // The header is set in Times New Roman 10 whatever the report size.
            if (p_.FontSize() != 10)
                p_.setFontSize(10);
            if (p_.FontName() != kFonte)
                p_.setFontName(kFonte);
            p_.setFontBold(false);
            if (!contexto_.nomeEmpresa.trimmed().isEmpty()) {
                p_.setCurrentX(0);
                p_.Imprimir(contexto_.nomeEmpresa, false);
            }
            const QString titulo = linhaTitulo(contexto_.versaoSistema, layout.Pagina);
            // The title line is right-aligned by starting at the sheet width minus its own width.
            p_.setCurrentX(larguraFolha_ - p_.TextWidth(titulo));
            p_.Imprimir(titulo, true);
            if (!layout.Titulo.trimmed().isEmpty())
                p_.Imprimir(layout.Titulo, true);
            const double y = p_.CurrentY();
            p_.Linha(0, y, larguraFolha_, y);
            p_.Imprimir(QStringLiteral(" "), true);
        } catch (const ErroImpressao &e) {
            // A header error is logged and the page goes on with the column captions.
            gravarErro(contexto_.ambiente.log, textoErro(e.numero, e.descricao),
                       QStringLiteral("mod_Impressao.ImprimirCabecalho"));
        }
        ImprimirRelatorioCabecalho();
        // O cabeçalho sai na fonte do relatório; as linhas seguem nela.
        if (p_.FontSize() != layout.TamanhoFonte)
            p_.setFontSize(layout.TamanhoFonte);
    }

    void ImprimirRelatorioCabecalho()
    {
        try {
            p_.setFontBold(false);
            for (size_t indice = 0; indice < colunas_.size(); ++indice) {
                const ColunaRelatorio &c = colunas_[indice];
                if (!imprimivel(c))
                    continue;
                QString legenda = c.legenda;
                // Captions are measured in the size-10 header font, so they go through cortar
                // directly and stay out of the cell cache.
                const double x = fPosicaoColuna(static_cast<int>(indice), c.direita, legenda);
                p_.setCurrentX(x);
                p_.Imprimir(legenda, false);
            }
            // Two blank lines separate the captions from the first row.
            p_.Imprimir(QStringLiteral(" "), true);
            p_.Imprimir(QStringLiteral(" "), true);
        } catch (const ErroImpressao &e) {
            gravarErro(contexto_.ambiente.log, textoErro(e.numero, e.descricao),
                       QStringLiteral("mod_Impressao.ImprimirRelatorioCabecalho"));
        }
    }

    EstadoImpressao &estado_;
    ClassPrinter &p_;
    GradeRelatorio &grade_;
    const QStringList &totais_;
    const ContextoRelatorio &contexto_;
    std::vector<ColunaRelatorio> colunas_;
    double alturaM_ = 0, larguraFolha_ = 0, alturaFolha_ = 0;
    // Cut text and width per (column, text), filled by corteLembrado.
    QHash<std::pair<int, QString>, Corte> cortes_;
};

}  // namespace

QString linhaTitulo(const QString &versaoSistema, int pagina)
{
    // One clock reading keeps date and time together; the page number uses Brazilian grouping,
    // e.g. 1.234.
    const QDateTime agora = QDateTime::currentDateTime();
    return QStringLiteral("Controle de Vasilhames ") + versaoSistema + QStringLiteral(" - ")
           + agora.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral(" - ") + agora.toString(QStringLiteral("hh:mm"))
           + QStringLiteral(" - Pág. ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(pagina);
}

QString fCortarTexto(const QString &texto, double larguraMaxima, ClassPrinter &impressora)
{
    QString t = texto;
    // Widths are measured with the printer's current font.
    return util::fCortarPelaLargura(t, larguraMaxima, [&](const QString &s) { return impressora.TextWidth(s); });
}

ResultadoRelatorio ImprimirGrade(EstadoImpressao &estado, GradeRelatorio &grade, QStringList &LinhasTotais,
                                 const ContextoRelatorio &contexto, double tamanhoFonte)
{
    Relatorio r(estado, grade, LinhasTotais, contexto);
    // Sizes below 4 fall back to 10.
    r.layout.TamanhoFonte = tamanhoFonte < 4 ? 10 : tamanhoFonte;
    r.layout.TotalLinhas = grade.linhas();
    // A window caption "Clientes" with grid caption "Ativos" gives "Clientes [Ativos]".
    r.layout.Titulo = grade.legenda().isEmpty() ? grade.legendaJanela()
                                                : grade.legendaJanela() + QStringLiteral(" [") + grade.legenda() + ']';
    // A report already printing is left alone; no state is touched, LinhasTotais included.
    if (estado.ImprimindoRelatorio)
        return ResultadoRelatorio::NaoImpresso;
    if (!r.montarColunas()) {
        fMensagem(QStringLiteral("Nenhuma Coluna está Visível para Impressão"), msg::vbExclamation);
        // One empty line is the state that prints no totals.
        LinhasTotais = QStringList{QString()};
        return ResultadoRelatorio::NaoImpresso;
    }
    ClassPrinter &p = estado.ImpressoraRelatorio;
    // ImprimindoRelatorio is cleared after the try, both on normal completion and after a caught
    // print error.
    estado.ImprimindoRelatorio = true;
    estado.CancelarProgresso = false;
    contexto.progresso->iniciar();
    ResultadoRelatorio resultado = ResultadoRelatorio::NaoImpresso;
    try {
        const bool impresso = r.imprimirLinhas();
        contexto.progresso->terminar();
        QDir::setCurrent(contexto.ambiente.log.ambiente.caminhoSistema);
        // Entregue needs both printed rows and a successful EndDoc; a run stopped early is killed
        // instead.
        if (impresso && p.EndDoc(contexto.pastaPdf, contexto.nomePdf, contexto.interagir, contexto.ambiente))
            resultado = ResultadoRelatorio::Entregue;
        else if (!impresso)
            p.KillDoc();
    } catch (const ErroImpressao &e) {
        fMensagem(QStringLiteral("Ocorreu o erro ") + QString::number(e.numero) + QStringLiteral(" durante a impressão."),
                  msg::vbCritical);
        // Erros ao fechar não contam.
        contexto.progresso->terminar();
        try {
            p.KillDoc();
        } catch (const ErroImpressao &) {
        }
    }
    LinhasTotais = QStringList{QString()};
    estado.ImprimindoRelatorio = false;
    return resultado;
}

}  // namespace reports
