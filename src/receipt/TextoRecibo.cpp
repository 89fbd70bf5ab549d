/*
 * Text helpers for the receipt. Each alignment routine cuts the text to the width and then passes
 * it through fTextoRecibo's character replacements. fQuebrarTexto wraps at a separator,
 * converterCodigos turns decimal codes into raw bytes, and fFormatarCNPJ masks an 11- or 14-digit
 * number.
 */
#include "TextoRecibo.h"

#include "util/Mensagem.h"

#include <QRegularExpression>
#include "util/Texto.h"

namespace receipt {

QString fTextoRecibo(const QString &texto)
{
    return util::maiusculasComTrocas(texto, {{u"ÁÃÂÀ", u'A'}, {u"ÉÊÈ", u'E'}, {u"ÍÌÎ", u'I'}, {u"ÓÔÕÒ", u'O'},
                                             {u"ÚÙÛ", u'U'}, {u"Ç", u'C'}, {u"º", u'o'}, {u"ª", u'a'}, {u"§", u'P'}});
}

QString fCentralizar(const QString &texto, int largura)
{
    const QString t = fTextoRecibo(texto.left(largura));
    // Text within two characters of the width is not padded: at width 40, "LOJA" gets (40 - 4) / 2
    // = 18 leading spaces, while a 39-character name is returned unpadded.
    if (t.size() <= largura - 2)
        return QString((largura - t.size()) / 2, QLatin1Char(' ')) + t;
    return t;
}

QString fAlinharEsquerda(const QString &texto, int largura)
{
    return fTextoRecibo(texto.left(largura)).leftJustified(largura, QLatin1Char(' '));
}

QString fAlinharDireita(const QString &texto, int largura)
{
    return fTextoRecibo(texto.left(largura)).rightJustified(largura, QLatin1Char(' '));
}

QStringList fQuebrarTexto(const QString &texto, int largura, QChar separador)
{
    QStringList pecas;
    QString resto = fTextoRecibo(texto.trimmed());
    while (!resto.trimmed().isEmpty()) {
        QString peca = resto.left(largura);
        // A cut that falls inside a part backs up to the piece's last separator; with no separator
        // in the piece, the cut stays at the width.
        if (resto.size() > largura && resto[largura] != separador) {
            const int ultimo = peca.lastIndexOf(separador);
            if (ultimo >= 0)
                peca = peca.left(ultimo + 1).trimmed();
        }
        resto = resto.mid(peca.size()).trimmed();
        if (peca.endsWith(separador))
            peca.chop(1);
        if (peca.startsWith(separador))
            peca.remove(0, 1);
        // Um separador sozinho no começo do resto não vira linha em branco.
        if (!peca.trimmed().isEmpty())
            pecas << peca.trimmed();
    }
    return pecas;
}

QByteArray fConverterCodigos(const QString &lista)
{
    const std::optional<QByteArray> codigos = converterCodigos(lista);
    if (!codigos)
        fMensagem(QStringLiteral("String de abertura inválida!"), msg::vbCritical);
    return codigos.value_or(QByteArray());
}

std::optional<QByteArray> converterCodigos(const QString &lista)
{
    if (lista.isEmpty())
        return QByteArray();
    QString texto = lista;
    // A final separator is added when missing, so the split always ends with an empty element for
    // removeLast to drop: "1,2" becomes "1,2;", giving parts "1", "2", "" and bytes 1 and 2.
    if (!texto.endsWith(QLatin1Char(';')) && !texto.endsWith(QLatin1Char(',')))
        texto += QLatin1Char(';');
    static const QRegularExpression separadores(QStringLiteral("[;,]"));
    QStringList partes = texto.split(separadores);
    partes.removeLast();  // depois do separador final
    QByteArray resultado;
    for (const QString &p : partes) {
        bool ok = false;
        const int codigo = p.trimmed().toInt(&ok);
        // An empty, non-numeric or out-of-range part rejects the whole list, while an empty list
        // yields empty bytes.
        if (!ok || codigo < 0 || codigo > 255)
            return std::nullopt;
        resultado += static_cast<char>(codigo);
    }
    return resultado;
}

QString fFormatarCNPJ(const QString &valor)
{
    const QString v = valor.trimmed();
    if (v.isEmpty())
        return {};
    // Up to 11 characters are zero-padded to 11 and masked as a CPF, so "123" prints as
    // 000.000.001-23; longer values keep their first 14 characters.
    if (v.size() <= 11) {
        const QString d = v.rightJustified(11, QLatin1Char('0'));
        return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
    }
    const QString d = v.left(14).rightJustified(14, QLatin1Char('0'));
    return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
}

}  // namespace receipt
