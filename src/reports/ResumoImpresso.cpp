/*
 * Prints a summary sheet: a header, then one line per entry with the label at the margin and its
 * value, in Brazilian number form, right-aligned to a fixed border. imprimirResumo uses a paper
 * destination unless the printer targets PDF, draws, then ends the document. A print error shows a
 * message and returns false.
 */
#include "ResumoImpresso.h"

#include "DestinoPapel.h"
#include "ErroImpressao.h"
#include "util/DataJet.h"
#include "util/Mensagem.h"

namespace reports {

namespace {
constexpr double kMargem = 225;
// Values end at this x, in twips.
constexpr double kBordaValores = 5500;
}  // namespace

void Imprimir_Cabecalho_Resumo(ClassPrinter &p, double margem, const QString &legendaGrade,
                               const QString &legendaJanela, int pagina, const ContextoRelatorio &contexto)
{
    try {
        if (!p.IsPrinter()) {
            // When the target is not a printer, the header is a white background from (0,15) to 30
            // twips short of the right and bottom edges, plus the caption in bold and a rule.
            p.Fundo(0, 15, p.ScaleWidth() - 30, p.ScaleHeight() - 30, 0xFFFFFF);
            p.setCurrentY(810);
            p.setCurrentX(margem);
            p.setFontBold(true);
            p.Imprimir(legendaJanela, true);
            const double y = p.CurrentY() + 15;
            p.Linha(margem, y, p.ScaleWidth(), y);
            p.setFontBold(false);
            return;
        }
        p.setFontName(QStringLiteral("Times New Roman"));
        p.setFontSize(10);
        p.setFontBold(false);
        p.setCurrentX(margem);
        p.Imprimir(contexto.nomeEmpresa, false);
        const QString titulo = linhaTitulo(contexto.versaoSistema, pagina).trimmed();
        p.setCurrentX(p.ScaleWidth() - p.TextWidth(titulo));
        p.Imprimir(titulo, true);
        p.setCurrentX(margem);
        p.Imprimir(legendaJanela, true);
        const double y = p.CurrentY() + 15;
        p.Linha(margem, y, p.ScaleWidth(), y);
        p.Imprimir(QString(), true);
        p.setFontBold(true);
        // A null grid caption skips its line and blank; an empty non-null one still prints them.
        if (!legendaGrade.isNull()) {
            p.setCurrentX(margem);
            p.Imprimir(legendaGrade.trimmed(), true);
            p.Imprimir(QString(), true);
        }
        p.setFontBold(false);
    } catch (const ErroImpressao &e) {
        gravarErro(contexto.ambiente.log, textoErro(e.numero, e.descricao),
                   QStringLiteral("mod_Formulario_Organizar.Imprimir_Cabecalho_Resumo"));
    }
}

void pImprimirLinhaResumo(ClassPrinter &p, double margem, double direita, const QString &rotulo, const QString &valor,
                          double espaco)
{
    p.setCurrentX(margem);
    // espaco 0 means the default gap of 90 twips above the line.
    p.setCurrentY(p.CurrentY() + (espaco == 0 ? 90 : espaco));
    p.Imprimir(rotulo, false);
    p.setCurrentX(direita - p.TextWidth(valor));
    p.Imprimir(valor, true);
}

void desenharResumo(ClassPrinter &p, const QString &legendaJanela, const QString &legendaGrade,
                    const std::vector<LinhaResumo> &linhas, const ContextoRelatorio &contexto)
{
    Imprimir_Cabecalho_Resumo(p, kMargem, legendaGrade, legendaJanela, 1, contexto);
    for (const LinhaResumo &l : linhas)
        pImprimirLinhaResumo(p, kMargem, kBordaValores, l.rotulo, util::textoNumeroBrasileiro(l.valor));
}

bool imprimirResumo(EstadoImpressao &estado, const QString &legendaJanela, const QString &legendaGrade,
                    const std::vector<LinhaResumo> &linhas, const ContextoRelatorio &contexto)
{
    ClassPrinter &p = estado.ImpressoraRelatorio;
    try {
        if (!p.IsPdfPrinter())
            p.Inicializar(std::make_unique<DestinoPapel>(estado.impressoraAtual, estado.bandejaAtual, p.Nome));
        desenharResumo(p, legendaJanela, legendaGrade, linhas, contexto);
        return p.EndDoc(contexto.pastaPdf, contexto.nomePdf, contexto.interagir, contexto.ambiente);
    } catch (const ErroImpressao &e) {
        fMensagem(QStringLiteral("Ocorreu o erro ") + QString::number(e.numero) + QStringLiteral(". A operação foi cancelada!"),
                  msg::vbCritical);
        return false;
    }
}

}  // namespace reports
