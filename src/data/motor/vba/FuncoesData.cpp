// Funções de data do VB sobre os números do Jet (dias desde 30/12/1899).
#include "data/motor/vba/FuncoesPorFamilia.h"


#include "data/motor/vba/CalendarioVb.h"
#include "data/motor/comum/ErroJet.h"
#include "util/DataJet.h"

#include <QDateTime>
#include <cmath>

namespace jet::funcoes {

namespace {
// Data de um argumento que aceita Nulo (o resultado é Nulo).
std::optional<QDateTime> momentoOuNulo(Contexto *ctx, Valor *v)
{
    // For a Null argument the result is set to Null and nullopt is returned, so every caller
    // simply returns and must not write a second result.
    if (ehNulo(v)) {
        ctx->nulo();
        return std::nullopt;
    }
    // exigirData has already set its own error when the value is not a date, so only the stop is
    // needed here.
    auto n = exigirData(ctx, v);
    if (!n)
        return std::nullopt;
    // A number that deNumeroJet cannot turn into a valid QDateTime is reported as Estouro rather
    // than giving a wrong date.
    const QDateTime m = util::deNumeroJet(*n);
    if (!m.isValid()) {
        falhar(ctx, erro::Estouro);
        return std::nullopt;
    }
    return m;
}

// Year, Month, Day, Hour, Minute e Second: um número tirado da data.
template <typename F>
void parteDaData(Contexto *ctx, Valor *v, F parte)
{
    // An empty optional means Null or an error is already the result, so nothing else is written.
    if (auto m = momentoOuNulo(ctx, v))
        ctx->inteiro(parte(*m));
}

// Day zero of the Jet numbering; it is the origin for segundosDe and the date that a pure time is
// placed on in TimeValue and TimeSerial.
const QDate kDiaZero(1899, 12, 30);

// Devolve a data se estiver entre 01/01/100 e 31/12/9999; senão, erro 5.
void resultadoData(Contexto *ctx, const QDateTime &m)
{
    // An invalid QDateTime, such as one produced by an out-of-range addition, falls into the same
    // ChamadaInvalida as a year outside 100 to 9999.
    if (!m.isValid() || m.date().year() < 100 || m.date().year() > 9999)
        return falhar(ctx, erro::ChamadaInvalida);
    ctx->real(util::paraNumeroJet(m));
}

enum class Intervalo { Ano, Trimestre, Mes, DiaDoAno, Dia, DiaDaSemana, Semana, Hora, Minuto, Segundo };

std::optional<Intervalo> intervaloDe(Contexto *ctx, Valor *v)
{
    static const struct {
        const char *nome;
        Intervalo intervalo;
    } nomes[] = {{"yyyy", Intervalo::Ano},   {"q", Intervalo::Trimestre}, {"m", Intervalo::Mes},
                 {"y", Intervalo::DiaDoAno}, {"d", Intervalo::Dia},       {"w", Intervalo::DiaDaSemana},
                 {"ww", Intervalo::Semana},  {"h", Intervalo::Hora},      {"n", Intervalo::Minuto},
                 {"s", Intervalo::Segundo}};
    // The name is trimmed and lowercased and then compared exactly, so " YYYY " is Ano, while "w"
    // and "ww" never match each other; an unknown name fails with ChamadaInvalida.
    const QString t = textoDe(v).trimmed().toLower();
    for (const auto &n : nomes)
        if (t == QLatin1String(n.nome))
            return n.intervalo;
    falhar(ctx, erro::ChamadaInvalida);
    return std::nullopt;
}

// Segundos desde o dia zero, no calendário (o Jet guarda a hora de datas
// antigas com o sinal trocado).
qint64 segundosDe(const QDateTime &m)
{
    // Milliseconds are dropped; 31/12/1899 12:00 gives 1 * 86400 + 43200 = 129600, and an earlier
    // date gives a negative day count with the time still added forward.
    return kDiaZero.daysTo(m.date()) * 86400 + m.time().msecsSinceStartOfDay() / 1000;
}

qint64 dividirParaBaixo(qint64 a, qint64 b)
{
    // Floor division, unlike C++ '/', which truncates: dividirParaBaixo(-1, 3600) is 0 - 1 = -1,
    // so the last second before day zero is in hour -1 and not hour 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
}  // namespace

FUNCAO_JET(fNow)
{
    (void)argc; (void)argv;
    ctx->real(util::paraNumeroJet(QDateTime::currentDateTime()));
}

FUNCAO_JET(fDate)
{
    (void)argc; (void)argv;
    ctx->real(util::paraNumeroJet(QDate::currentDate()));
}

FUNCAO_JET(fTime)
{
    (void)argc; (void)argv;
    // The time of day alone as a fraction of a day: 12:00 is 43200000 / 86400000 = 0.5.
    ctx->real(QTime::currentTime().msecsSinceStartOfDay() / 86400000.0);
}

FUNCAO_JET(fDatevalue)
{
    (void)argc;
    // Only the date part is converted, so any time of day in the argument is dropped.
    if (auto m = momentoOuNulo(ctx, argv[0]))
        ctx->real(util::paraNumeroJet(m->date()));
}

FUNCAO_JET(fYear)
{
    (void)argc;
    // Each of these lambdas takes one field of the QDateTime built by momentoOuNulo, and
    // parteDaData passes it to ctx->inteiro.
    parteDaData(ctx, argv[0], [](const QDateTime &m) { return m.date().year(); });
}

FUNCAO_JET(fMonth)
{
    (void)argc;
    parteDaData(ctx, argv[0], [](const QDateTime &m) { return m.date().month(); });
}

FUNCAO_JET(fDay)
{
    (void)argc;
    parteDaData(ctx, argv[0], [](const QDateTime &m) { return m.date().day(); });
}

FUNCAO_JET(fHour)
{
    (void)argc;
    parteDaData(ctx, argv[0], [](const QDateTime &m) { return m.time().hour(); });
}

FUNCAO_JET(fMinute)
{
    (void)argc;
    parteDaData(ctx, argv[0], [](const QDateTime &m) { return m.time().minute(); });
}

FUNCAO_JET(fSecond)
{
    (void)argc;
    parteDaData(ctx, argv[0], [](const QDateTime &m) { return m.time().second(); });
}

FUNCAO_JET(fTimevalue)
{
    (void)argc;
    // The time is placed on kDiaZero, so the date of the argument is discarded.
    if (auto m = momentoOuNulo(ctx, argv[0]))
        ctx->real(util::paraNumeroJet(QDateTime(kDiaZero, m->time(), Qt::UTC)));
}

// Weekday(data[, primeiro dia]): 1 a 7, domingo primeiro por padrão.
FUNCAO_JET(fWeekday)
{
    // The date is checked first, so a Null date gives Null before the optional first-day argument
    // is looked at.
    auto m = momentoOuNulo(ctx, argv[0]);
    if (!m)
        return;
    // Argument 1 defaults to 1 and is checked by calendario::primeiroDiaValido; on failure the
    // result is already set.
    if (auto primeiro = opcaoInteira(ctx, argc, argv, 1, 1, calendario::primeiroDiaValido))
        ctx->inteiro(calendario::diaDaSemana(m->date(), *primeiro));
}

// WeekdayName(dia[, abreviado[, primeiro dia]])
FUNCAO_JET(fWeekdayname)
{
    auto dia = exigirInteiro(ctx, argv[0], -32768, 32767);
    if (!dia)
        return;
    // A second argument that is absent or not readable as boolean means not abbreviated, and
    // raises no error.
    const bool abreviado = argc > 1 && logicoDe(argv[1]).value_or(false);
    auto primeiro = opcaoInteira(ctx, argc, argv, 2, 0, calendario::primeiroDiaValido);
    if (!primeiro)
        return;
    // The day is range-checked only after the options, so an invalid first-day option is reported
    // before an invalid day.
    if (*dia < 1 || *dia > 7)
        return falhar(ctx, erro::ChamadaInvalida);
    // Turns a position counted from the first day into a day counted from Sunday; first day 0
    // counts as 1. For dia 2 and first day 2: (1 + 1) % 7 + 1 = 3. For dia 7 and first day 7: (6 +
    // 6) % 7 + 1 = 6.
    const int domingoPrimeiro = (static_cast<int>(*dia) - 1 + (*primeiro == 0 ? 1 : *primeiro) - 1) % 7 + 1;
    resultadoTexto(ctx, calendario::nomeDiaSemana(domingoPrimeiro, abreviado));
}

// MonthName(mês[, abreviado])
FUNCAO_JET(fMonthname)
{
    auto mes = exigirInteiro(ctx, argv[0], -32768, 32767);
    if (!mes)
        return;
    if (*mes < 1 || *mes > 12)
        return falhar(ctx, erro::ChamadaInvalida);
    resultadoTexto(ctx, calendario::nomeMes(static_cast<int>(*mes), argc > 1 && logicoDe(argv[1]).value_or(false)));
}

// DateAdd(intervalo, quantidade, data): meses que não têm o dia ficam no último dia.
FUNCAO_JET(fDateadd)
{
    (void)argc;
    // Null quantity or date gives Null before the interval is parsed, so an unknown interval with
    // a Null date is not an error.
    if (ehNulo(argv[1]) || ehNulo(argv[2]))
        return ctx->nulo();
    auto intervalo = intervaloDe(ctx, argv[0]);
    if (!intervalo)
        return;
    auto quantidade = exigirNumero(ctx, argv[1]);
    if (!quantidade)
        return;
    auto m = momentoOuNulo(ctx, argv[2]);
    if (!m)
        return;
    // The quantity is truncated toward zero: 1.9 adds 1, and -1.9 adds -1.
    const double q = std::trunc(*quantidade);
    if (std::fabs(q) > 1e12)  // segundos além de qualquer data entre os anos 100 e 9999
        return falhar(ctx, erro::ChamadaInvalida);
    const auto k = static_cast<qint64>(q);
    const QTime hora = m->time();
    auto comDia = [&](const QDate &d) { return QDateTime(d, hora, Qt::UTC); };
    // Meses de uma vez: o dia que o mês não tem vira o último dia dele.
    auto somarMeses = [&](qint64 meses) {
        // This limit keeps the static_cast to int for addMonths in range; the bound lies well
        // beyond years 100 to 9999.
        if (meses < -200000 || meses > 200000)
            return falhar(ctx, erro::ChamadaInvalida);
        // QDate::addMonths clamps to the month's last day: 31/01/2024 plus one month gives
        // 29/02/2024.
        resultadoData(ctx, comDia(m->date().addMonths(static_cast<int>(meses))));
    };
    switch (*intervalo) {
    case Intervalo::Ano:
        // Years and quarters go through months, so 29/02/2024 plus one year is 28/02/2025.
        return somarMeses(k * 12);
    case Intervalo::Trimestre:
        return somarMeses(k * 3);
    case Intervalo::Mes:
        return somarMeses(k);
    case Intervalo::DiaDoAno:
    case Intervalo::Dia:
    case Intervalo::DiaDaSemana:
        return resultadoData(ctx, comDia(m->date().addDays(k)));
    case Intervalo::Semana:
        return resultadoData(ctx, comDia(m->date().addDays(k * 7)));
    case Intervalo::Hora:
        // Hours, minutes and seconds use addSecs and can cross midnight; with |k| at most 1e12, k
        // * 3600 stays inside qint64.
        return resultadoData(ctx, m->addSecs(k * 3600));
    case Intervalo::Minuto:
        return resultadoData(ctx, m->addSecs(k * 60));
    case Intervalo::Segundo:
        return resultadoData(ctx, m->addSecs(k));
    }
}

// DateDiff(intervalo, data1, data2[, primeiro dia[, primeira semana]]): conta
// as fronteiras do intervalo cruzadas de data1 a data2, como o VB.
FUNCAO_JET(fDatediff)
{
    // As in DateAdd, the Null check comes before the interval is validated.
    if (ehNulo(argv[1]) || ehNulo(argv[2]))
        return ctx->nulo();
    auto intervalo = intervaloDe(ctx, argv[0]);
    if (!intervalo)
        return;
    auto a = momentoOuNulo(ctx, argv[1]);
    if (!a)
        return;
    auto b = momentoOuNulo(ctx, argv[2]);
    if (!b)
        return;
    auto semanas = exigirSemanas(ctx, argc, argv, 3);
    if (!semanas)
        return;
    // Intervals from year to week use only the dates; the time of day matters only for hours,
    // minutes and seconds.
    const QDate da = a->date(), db = b->date();
    qint64 r = 0;
    switch (*intervalo) {
    case Intervalo::Ano:
        // Calendar boundaries, not elapsed time: 31/12/2023 to 01/01/2024 gives 1.
        r = db.year() - da.year();
        break;
    case Intervalo::Trimestre:
        // Quarter boundaries: March 2024 to April 2024 gives 0 * 4 + 1 - 0 = 1.
        r = (db.year() - da.year()) * 4 + (db.month() - 1) / 3 - (da.month() - 1) / 3;
        break;
    case Intervalo::Mes:
        r = (db.year() - da.year()) * 12 + db.month() - da.month();
        break;
    case Intervalo::DiaDoAno:
    case Intervalo::Dia:
        r = da.daysTo(db);
        break;
    case Intervalo::DiaDaSemana:
        // "w" counts whole seven-day spans; the division truncates toward zero, so 13 days is 1
        // and -13 days is -1.
        r = da.daysTo(db) / 7;
        break;
    case Intervalo::Semana:
        // "ww" counts the week starts crossed, measured between the starts of the two weeks under
        // the chosen first day.
        r = calendario::inicioDaSemana(da, semanas->primeiroDia).daysTo(calendario::inicioDaSemana(db, semanas->primeiroDia)) / 7;
        break;
    case Intervalo::Hora:
        // 10:59:59 to 11:00:00 gives 1 hour although only one second passes, because each moment
        // is first floored to its hour.
        r = dividirParaBaixo(segundosDe(*b), 3600) - dividirParaBaixo(segundosDe(*a), 3600);
        break;
    case Intervalo::Minuto:
        r = dividirParaBaixo(segundosDe(*b), 60) - dividirParaBaixo(segundosDe(*a), 60);
        break;
    case Intervalo::Segundo:
        r = segundosDe(*b) - segundosDe(*a);
        break;
    }
    ctx->inteiro(r);
}

// DatePart(intervalo, data[, primeiro dia[, primeira semana]])
FUNCAO_JET(fDatepart)
{
    if (ehNulo(argv[1]))
        return ctx->nulo();
    auto intervalo = intervaloDe(ctx, argv[0]);
    if (!intervalo)
        return;
    auto m = momentoOuNulo(ctx, argv[1]);
    if (!m)
        return;
    auto semanas = exigirSemanas(ctx, argc, argv, 2);
    if (!semanas)
        return;
    const QDate d = m->date();
    const QTime t = m->time();
    int r = 0;
    switch (*intervalo) {
    case Intervalo::Ano: r = d.year(); break;
    case Intervalo::Trimestre: r = (d.month() - 1) / 3 + 1; break;
    case Intervalo::Mes: r = d.month(); break;
    case Intervalo::DiaDoAno: r = d.dayOfYear(); break;
    case Intervalo::Dia: r = d.day(); break;
    // Only "w" and "ww" use the first-day and first-week options; the other parts ignore them.
    case Intervalo::DiaDaSemana: r = calendario::diaDaSemana(d, semanas->primeiroDia); break;
    case Intervalo::Semana: r = calendario::semanaDoAno(d, semanas->primeiroDia, semanas->primeiraSemana); break;
    case Intervalo::Hora: r = t.hour(); break;
    case Intervalo::Minuto: r = t.minute(); break;
    case Intervalo::Segundo: r = t.second(); break;
    }
    ctx->inteiro(r);
}

// DateSerial(ano, mês, dia): mês e dia fora da faixa rolam para o lado
// (DateSerial(2024, 13, 0) é 31/12/2024); ano de dois dígitos como o Windows.
FUNCAO_JET(fDateserial)
{
    (void)argc;
    qint64 v[3];
    for (int i = 0; i < 3; ++i) {
        // Each part must fit an Integer, so later sums of months and days stay small.
        auto n = exigirInteiro(ctx, argv[i], -32768, 32767);
        if (!n)
            return;
        v[i] = *n;
    }
    // completarAno extends a two-digit year before the date is built.
    const int ano = util::completarAno(static_cast<int>(v[0]));
    // The month is applied before the day: (2024, 0, 1) gives 01/12/2023, and (2024, 2, 30) is
    // 01/02/2024 plus 29 days, which is 01/03/2024.
    const QDate d = QDate(ano, 1, 1).addMonths(static_cast<int>(v[1] - 1)).addDays(v[2] - 1);
    resultadoData(ctx, QDateTime(d, QTime(0, 0), Qt::UTC));
}

// TimeSerial(hora, minuto, segundo): o excesso rola para os dias.
FUNCAO_JET(fTimeserial)
{
    (void)argc;
    qint64 total = 0;
    for (int i = 0; i < 3; ++i) {
        auto n = exigirInteiro(ctx, argv[i], -32768, 32767);
        if (!n)
            return;
        // Each term is at most 32767 * 3600 in size, so the total fits easily before the split
        // into days.
        total += *n * (i == 0 ? 3600 : i == 1 ? 60 : 1);
    }
    // Uma hora negativa de menos de um dia fica só hora, como o Access a
    // mostra: TimeSerial(-10, 0, 0) é 14:00:00, sem dia.
    const qint64 dias = total > -86400 && total < 0 ? 0 : dividirParaBaixo(total, 86400);
    // Adds one day to a negative total of less than a day: -36000 + 86400 = 50400 seconds, which
    // is 14:00.
    if (dias == 0 && total < 0)
        total += 86400;
    // The remainder is 0 to 86399 seconds, so the milliseconds fit in int. For example, 90000
    // seconds gives 1 day and 3600 seconds, which is 01:00 on 31/12/1899.
    const QTime hora = QTime::fromMSecsSinceStartOfDay(static_cast<int>((total - dias * 86400) * 1000));
    resultadoData(ctx, QDateTime(kDiaZero.addDays(dias), hora, Qt::UTC));
}

}  // namespace jet::funcoes
