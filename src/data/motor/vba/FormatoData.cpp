// Format de datas: os códigos do VB (d, m, y, h, n, s, w, q, AM/PM...) com
// os nomes de mês e de dia da semana em português.
#include "data/motor/vba/FormatoPecas.h"

#include "util/DataJet.h"

namespace jet::formato {

namespace {

QString dataCurta(const QDateTime &m)
{
    // Two-digit day and month with four-digit year, written for ddddd.
    return m.toString(QStringLiteral("dd/MM/yyyy"));
}

QString dataLonga(const QDateTime &m)
{
    const QDate d = m.date();
    // dayOfWeek gives 1 for Monday up to 7 for Sunday. % 7 + 1 maps Sunday to 1 and Monday to 2,
    // the numbering nomeDiaSemana expects. Written for dddddd as weekday, day "de" month "de"
    // year.
    return calendario::nomeDiaSemana(d.dayOfWeek() % 7 + 1, false) + QStringLiteral(", ") + QString::number(d.day())
           + QStringLiteral(" de ") + calendario::nomeMes(d.month(), false) + QStringLiteral(" de ")
           + QString::number(d.year());
}

}  // namespace

QString formatarData(double numeroJet, const QString &formato, const calendario::Opcoes &cal)
{
    const QDateTime m = util::deNumeroJet(numeroJet);
    const QDate d = m.date();
    const QTime t = m.time();
    // AM/PM em qualquer lugar faz as horas irem de 1 a 12.
    const QString minusculo = formato.toLower();
    // Checked once over the whole format, so an AM/PM anywhere changes every h, even one written
    // before it.
    const bool doze = minusculo.contains(QLatin1String("am/pm")) || minusculo.contains(QLatin1String("a/p"))
                      || minusculo.contains(QLatin1String("ampm"));
    auto dois = [](int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    QString saida;
    bool depoisDeHora = false;
    // Literal pieces are copied as they are; only the other pieces are scanned for codes.
    for (const Peca &p : pecas(formato)) {
        if (p.literal) {
            saida += p.texto;
            continue;
        }
        const QString &s = p.texto;
        for (int i = 0; i < s.size();) {
            const QChar c = s[i].toLower();
            int n = 1;
            // n is the length of the run of one letter, ignoring case, so "DDD" and "ddd" both
            // give the abbreviated weekday.
            while (i + n < s.size() && s[i + n].toLower() == c)
                ++n;
            const QString resto = s.mid(i).toLower();
            // Tried before the letter codes, since a and p are not codes. The case the user wrote
            // is kept: "am/pm" gives "am" or "pm", and "A/P" gives "A" or "P".
            if (resto.startsWith(QLatin1String("am/pm")) || resto.startsWith(QLatin1String("a/p"))) {
                const int tamanho = resto.startsWith(QLatin1String("am/pm")) ? 5 : 3;
                const bool tarde = t.hour() >= 12;
                const QString escrito = s.mid(i, tamanho);
                saida += tamanho == 5 ? (tarde ? escrito.mid(3, 2) : escrito.left(2))
                                      : (tarde ? escrito.mid(2, 1) : escrito.left(1));
                i += tamanho;
                continue;
            }
            if (resto.startsWith(QLatin1String("ampm"))) {
                // Unlike AM/PM, ampm always writes uppercase.
                saida += t.hour() >= 12 ? QStringLiteral("PM") : QStringLiteral("AM");
                i += 4;
                continue;
            }
            bool hora = false;
            switch (c.unicode()) {
            case 'd':
                // Runs longer than six are clamped and consume only six letters. So "ddddddd" is
                // the long date followed by a day number.
                n = std::min(n, 6);
                if (n == 1) saida += QString::number(d.day());
                else if (n == 2) saida += dois(d.day());
                else if (n == 3) saida += calendario::nomeDiaSemana(d.dayOfWeek() % 7 + 1, true);
                else if (n == 4) saida += calendario::nomeDiaSemana(d.dayOfWeek() % 7 + 1, false);
                else if (n == 5) saida += dataCurta(m);
                else saida += dataLonga(m);
                break;
            case 'w':
                n = std::min(n, 2);
                // w is the day's position counted from cal.primeiroDia; ww is the week of the
                // year.
                saida += QString::number(n == 1 ? calendario::diaDaSemana(d, cal.primeiroDia)
                                                : calendario::semanaDoAno(d, cal.primeiroDia, cal.primeiraSemana));
                break;
            case 'm':
                // After an h, m and mm are minutes, while mmm and mmmm stay month names.
                // Separators such as ':' go through default and do not clear depoisDeHora, so in
                // "hh:mm" the mm is minutes.
                n = std::min(n, 4);
                // m logo depois de uma hora é minuto.
                if (depoisDeHora && n <= 2) saida += n == 1 ? QString::number(t.minute()) : dois(t.minute());
                else if (n == 1) saida += QString::number(d.month());
                else if (n == 2) saida += dois(d.month());
                else saida += calendario::nomeMes(d.month(), n == 3);
                break;
            case 'q':
                n = 1;
                // Quarter: month 5 gives (5 - 1) / 3 + 1 = 2. Each q is read alone, so "qq" writes
                // the quarter twice.
                saida += QString::number((d.month() - 1) / 3 + 1);
                break;
            case 'y':
                // yyyy and longer write four digits and consume four letters. yy writes the
                // two-digit year. A single y is the day of the year, so "yyy" is the two-digit
                // year followed by the day of the year.
                if (n >= 4) { n = 4; saida += QString::number(d.year()).rightJustified(4, QLatin1Char('0')); }
                else if (n >= 2) { n = 2; saida += dois(d.year() % 100); }
                else saida += QString::number(d.dayOfYear());
                break;
            case 'h': {
                n = std::min(n, 2);
                int h = t.hour();
                // 12-hour clock: 0 and 12 become 12, and 13 becomes 1.
                if (doze)
                    h = h % 12 == 0 ? 12 : h % 12;
                saida += n == 1 ? QString::number(h) : dois(h);
                hora = true;
                break;
            }
            case 'n':
                n = std::min(n, 2);
                saida += n == 1 ? QString::number(t.minute()) : dois(t.minute());
                break;
            case 's':
                n = std::min(n, 2);
                saida += n == 1 ? QString::number(t.second()) : dois(t.second());
                break;
            case 't':
                // ttttt is the 24-hour time; shorter runs of t are copied as written.
                if (n >= 5) {
                    n = 5;
                    saida += m.toString(QStringLiteral("HH:mm:ss"));
                } else {
                    saida += s.mid(i, n);
                }
                break;
            case 'c':
                n = 1;
                // c writes the full date text from the original number, whatever its length.
                saida += util::textoDataBrasileira(numeroJet);
                break;
            default:
                // Unknown characters are copied and skip the reset below, so a pending hour still
                // turns a following m into minutes.
                saida += s.mid(i, n);
                i += n;
                continue;
            }
            // Only h sets this, so any other code clears it before the next code is read.
            depoisDeHora = hora;
            i += n;
        }
    }
    return saida;
}

}  // namespace jet::formato
