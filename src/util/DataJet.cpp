#include "DataJet.h"

#include <QRegularExpression>
#include <cmath>

namespace util {

namespace {
const QDate kDiaZero(1899, 12, 30);

std::optional<QTime> lerHora(const QString &texto)
{
    static const QRegularExpression re(QStringLiteral(R"(^(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?$)"));
    const auto m = re.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    if (!t.isValid())
        return std::nullopt;
    return t;
}

int anoCompleto(int ano, int digitos)
{
    // Regra do Windows: 00-29 são 2000, 30-99 são 1900.
    if (digitos <= 2)
        return ano < 30 ? 2000 + ano : 1900 + ano;
    return ano;
}

std::optional<QDateTime> lerData(const QString &texto, bool diaPrimeiro)
{
    const QString t = texto.trimmed();
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d{1,4})[/\-.](\d{1,2})[/\-.](\d{1,4})(?:\s+(\d{1,2}:\d{1,2}(?::\d{1,2})?))?$)"));
    const auto m = re.match(t);
    if (!m.hasMatch()) {
        if (auto h = lerHora(t))
            return QDateTime(kDiaZero, *h, Qt::UTC);
        return std::nullopt;
    }
    int a = m.captured(1).toInt(), b = m.captured(2).toInt(), c = m.captured(3).toInt();
    int dia, mes, ano;
    if (m.captured(1).size() == 4) {  // aaaa-mm-dd
        ano = a; mes = b; dia = c;
    } else {
        ano = anoCompleto(c, m.captured(3).size());
        dia = diaPrimeiro ? a : b;
        mes = diaPrimeiro ? b : a;
    }
    const QDate d(ano, mes, dia);
    if (!d.isValid())
        return std::nullopt;
    QTime hora(0, 0, 0);
    if (!m.captured(4).isEmpty()) {
        auto h = lerHora(m.captured(4));
        if (!h)
            return std::nullopt;
        hora = *h;
    }
    return QDateTime(d, hora, Qt::UTC);
}
}  // namespace

double paraNumeroJet(const QDate &dia)
{
    return static_cast<double>(kDiaZero.daysTo(dia));
}

double paraNumeroJet(const QDateTime &momento)
{
    const double dias = paraNumeroJet(momento.date());
    const double fracao = momento.time().msecsSinceStartOfDay() / 86400000.0;
    // Antes de 30/12/1899 o Jet guarda a hora como fração positiva.
    return dias < 0 ? dias - fracao : dias + fracao;
}

QDateTime deNumeroJet(double numero)
{
    const double inteiro = std::trunc(numero);
    const double fracao = std::fabs(numero - inteiro);
    qint64 ms = std::llround(fracao * 86400000.0);
    qint64 dias = static_cast<qint64>(inteiro);
    if (ms >= 86400000) {
        ms -= 86400000;
        dias += numero < 0 ? -1 : 1;
    }
    // Segundos inteiros, como o Jet mostra.
    ms = (ms + 500) / 1000 * 1000;
    if (ms >= 86400000)
        ms = 86399000;
    return QDateTime(kDiaZero.addDays(dias), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)), Qt::UTC);
}

std::optional<QDateTime> lerDataBrasileira(const QString &texto)
{
    return lerData(texto, true);
}

std::optional<QDateTime> lerDataAmericana(const QString &texto)
{
    return lerData(texto, false);
}

QString textoNumeroBrasileiro(double valor)
{
    if (valor == std::trunc(valor) && std::fabs(valor) < 1e15)
        return QString::number(static_cast<qint64>(valor));
    QString t = QString::number(valor, 'g', 15);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

std::optional<double> lerNumeroBrasileiro(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

}  // namespace util
