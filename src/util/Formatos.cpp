#include "Formatos.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace util {

namespace {

// O inteiro com ponto a cada três algarismos, como o QLocale brasileiro o
// escreve, sem o custo dele: grades de cem mil linhas formatam um milhão de
// quantidades, quase todas inteiras.
QString milhares(qint64 n)
{
    char texto[32];
    char *p = texto + sizeof texto;
    quint64 resto = n < 0 ? 0 - static_cast<quint64>(n) : static_cast<quint64>(n);
    for (int algarismos = 0; algarismos == 0 || resto != 0; ++algarismos, resto /= 10) {
        if (algarismos > 0 && algarismos % 3 == 0)
            *--p = '.';
        *--p = static_cast<char>('0' + resto % 10);
    }
    if (n < 0)
        *--p = '-';
    return QString::fromLatin1(p, texto + sizeof texto - p);
}

}  // namespace

QString fFormatarQuantidade(double valor)
{
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const double tresCasas = std::round(valor * 1000) / 1000;
    const bool inteira = tresCasas == std::trunc(tresCasas);
    if (inteira && std::fabs(tresCasas) < 1e15)
        return milhares(static_cast<qint64>(tresCasas));  // -0 vira 0
    // Sem "-0" para o que arredonda a zero.
    return brasil.toString(tresCasas == 0 ? 0.0 : valor, 'f', inteira ? 0 : 3);
}

QString fVersaoComparavel(const QString &versao)
{
    QStringList partes = versao.split(QLatin1Char('.'));
    partes.resize(4);
    const int algarismos[] = {2, 2, 3, 3};
    for (int i = 0; i < 4; ++i) {
        QString &p = partes[i];
        if (p.isEmpty())
            p = QStringLiteral("0");
        bool numero = false;
        const qlonglong n = p.toLongLong(&numero);
        if (numero)
            p = (n < 0 ? QStringLiteral("-") : QString()) + QString::number(std::llabs(n)).rightJustified(algarismos[i], u'0');
    }
    return partes.join(QLatin1Char('.'));
}

QString fVersaoResumida(const QString &versao)
{
    return versao.left(5) + versao.right(3);
}

QString fSomenteDigitos(const QString &texto)
{
    QString digitos;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            digitos += c;
    return digitos;
}

QString fCortarPelaLargura(QString &texto, double largura, const std::function<double(const QString &)> &medir)
{
    while (!texto.isEmpty() && medir(texto) > largura)
        texto.chop(1);
    return texto;
}

}  // namespace util
