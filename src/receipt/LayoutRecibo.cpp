/*
 * Lays out the receipt as Windows-1252 lines: store header, banner, receipt number, optional
 * barcode, optional item table, blank feed lines and cutter bytes. copia appends one full copy,
 * and linhasRecibo runs it twice for a return when DuasVias is "1". A settings flag counts as on
 * only when it is exactly "1".
 */
#include "LayoutRecibo.h"

#include "TextoRecibo.h"
#include "util/Cp1252.h"
#include "util/DataJet.h"

namespace receipt {

namespace {

QByteArray texto(const QString &t)
{
    return util::textoCp1252(t);
}

void copia(const Recibo &r, std::vector<QByteArray> &saida)
{
    const ConfiguracaoRecibo &c = r.configuracao;
    const DadosEmpresa &e = r.empresa;
    const int w = c.largura();
    const QString igual(w, QLatin1Char('='));
    auto linha = [&](const QString &t) { saida.push_back(texto(t)); };

    linha(fCentralizar(e.Nome, w));
    QStringList endereco;
    if (c.CabEndereco == QLatin1String("1"))
        for (const QString &p : {e.Endereco, e.Bairro, e.Cidade, e.UF})
            if (!p.trimmed().isEmpty())
                endereco << p.trimmed();
    if (c.CabTelefone == QLatin1String("1") && !e.Telefone.trimmed().isEmpty())
        endereco << e.Telefone.trimmed();
    // The address parts and the phone are joined with " - ", wrapped at the width with breaks at
    // '-' where possible, and each piece is centred.
    if (!endereco.isEmpty())
        for (const QString &peca : fQuebrarTexto(endereco.join(QStringLiteral(" - ")), w, QLatin1Char('-')))
            linha(fCentralizar(peca, w));
    if (c.CabCNPJ == QLatin1String("1") && (!e.CNPJ.trimmed().isEmpty() || !e.IE.trimmed().isEmpty()))
        linha(fCentralizar((e.CNPJ.trimmed().isEmpty() ? QString() : QStringLiteral("CNPJ: ") + fFormatarCNPJ(e.CNPJ))
                               + QLatin1Char(' ') + (e.IE.trimmed().isEmpty() ? QString() : QStringLiteral("IE: ") + e.IE),
                           w));
    linha(igual);
    // The fillers keep the banner at full width: 8 + 23 + 9 = 40 and 12 + 23 + 13 = 48; the return
    // title is 25 characters, so each side loses one '='.
    const bool quarenta = w == 40;
    if (r.entrada)
        linha(fCentralizar(QString(quarenta ? 8 : 12, QLatin1Char('=')) + QStringLiteral(" ENTRADA DE VASILHAMES ")
                               + QString(quarenta ? 9 : 13, QLatin1Char('=')),
                           w));
    else
        linha(fCentralizar(QString(quarenta ? 7 : 11, QLatin1Char('=')) + QStringLiteral(" DEVOLUCAO DE VASILHAMES ")
                               + QString(quarenta ? 8 : 12, QLatin1Char('=')),
                           w));
    linha(igual);
    linha(fCentralizar(QStringLiteral("NUMERO DO RECIBO: ") + QString::number(r.numero), w));
    // Entry receipts only: the prefix bytes, "0", the date as ddMMyy and the number padded to five
    // digits (42 becomes 00042); this line skips the Windows-1252 conversion.
    if (r.entrada && c.CodigoBarras == QLatin1String("1")) {
        QByteArray barras = fConverterCodigos(c.StringBarras) + "0" + r.hoje.toString(QStringLiteral("ddMMyy")).toLatin1()
                            + QStringLiteral("%1").arg(r.numero, 5, 10, QLatin1Char('0')).toLatin1();
        if (barras.contains("\x1b" "b"))
            barras.append('\0');
        saida.push_back(barras);
    }
    const bool listar = (c.VasilhamesEntrada == QLatin1String("1") && r.entrada)
                        || (c.VasilhamesDevolucao == QLatin1String("1") && !r.entrada);
    if (listar) {
        linha(igual);
        // The column titles take 14 + (w - 22) + 8 = w characters.
        linha(fAlinharEsquerda(QStringLiteral("CODIGO"), 14) + fAlinharEsquerda(QStringLiteral("DESCRICAO"), w - 22)
              + (r.entrada ? QStringLiteral("     QTD") : QStringLiteral(" QTD DEV")));
        linha(QString(w, QLatin1Char('-')));
        for (const LinhaRecibo &l : r.linhas) {
            // A quantidade sai inteira: se passar de 4 posições, a descrição cede o espaço.
            const QString q = util::textoNumeroBrasileiro(l.quantidade);
            // At width 40 a quantity "12" gets 4 columns and the description 22; a 6-character
            // quantity leaves the description 20.
            const int casas = std::max(4, static_cast<int>(q.size()));
            linha(fAlinharEsquerda(l.codigo, 14) + fAlinharEsquerda(l.descricao, std::max(0, w - 14 - casas))
                  + fAlinharDireita(q, casas));
        }
    }
    linha(igual);
    bool ok = false;
    // A Linhas value that is not an integer adds no blank lines.
    const int brancos = c.Linhas.trimmed().toInt(&ok);
    for (int i = 0; ok && i < brancos; ++i)
        linha(QStringLiteral(" "));
    // The cutter bytes are appended even when fConverterCodigos rejected the list and returned
    // empty bytes.
    if (!c.StringGuilhotina.trimmed().isEmpty())
        saida.push_back(fConverterCodigos(c.StringGuilhotina));
}

}  // namespace

std::vector<QByteArray> linhasRecibo(const Recibo &r)
{
    std::vector<QByteArray> saida;
    const int copias = !r.entrada && r.configuracao.DuasVias == QLatin1String("1") ? 2 : 1;
    for (int i = 0; i < copias; ++i)
        copia(r, saida);
    return saida;
}

}  // namespace receipt
