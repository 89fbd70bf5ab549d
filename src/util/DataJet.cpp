#include "DataJet.h"

#include <QRegularExpression>
#include <cmath>
#include <vector>

namespace util {

namespace {
const QDate kDiaZero(1899, 12, 30);

int anoCompleto(int ano, int digitos)
{
    return digitos <= 2 ? completarAno(ano) : ano;
}

// Mês por nome, em inglês ou português, inteiro ou abreviado a três letras.
int mesPorNome(const QString &palavra)
{
    static const char *const nomes[2][12] = {
        {"january", "february", "march", "april", "may", "june", "july", "august", "september", "october",
         "november", "december"},
        {"janeiro", "fevereiro", "marco", "abril", "maio", "junho", "julho", "agosto", "setembro", "outubro",
         "novembro", "dezembro"},
    };
    QString p = palavra.toLower();
    p.replace(QChar(u'ç'), QLatin1Char('c'));
    if (p.size() < 3)
        return 0;
    for (const auto &lingua : nomes)
        for (int m = 0; m < 12; ++m) {
            const QString nome = QLatin1String(lingua[m]);
            if (p == nome || (p.size() == 3 && nome.startsWith(p)))
                return m + 1;
        }
    return 0;
}

// A hora do texto (h:mm[:ss] ou h AM), que sai do texto; nullopt se inválida.
std::optional<QTime> tirarHora(QString &texto, bool &achou)
{
    static const QRegularExpression re(QStringLiteral(
        R"((\d{1,2}):(\d{1,2})(?::(\d{1,2}))?(?:\s*([AaPp])[Mm]?\b)?|(\d{1,2})\s*([AaPp])[Mm]\b)"));
    const auto m = re.match(texto);
    achou = m.hasMatch();
    if (!achou)
        return QTime(0, 0, 0);
    const bool soHora = !m.captured(5).isEmpty();
    int h = (soHora ? m.captured(5) : m.captured(1)).toInt();
    const int n = soHora ? 0 : m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString ampm = (soHora ? m.captured(6) : m.captured(4)).toUpper();
    if (!ampm.isEmpty()) {
        if (h < 1 || h > 12)
            return std::nullopt;
        h = h % 12 + (ampm == QLatin1String("P") ? 12 : 0);
    }
    texto.remove(m.capturedStart(), m.capturedLength());
    const QTime t(h, n, s);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

// Lê datas como o Jet e o Windows: a ordem dada decide dia e mês, mas um
// primeiro número que não pode ser mês (ou dia) troca os dois; nomes de mês
// e aaaa-mm-dd valem nas duas ordens; só a hora dá o dia zero.
std::optional<QDateTime> lerData(const QString &original, bool diaPrimeiro)
{
    QString texto = original.trimmed();
    bool temHora = false;
    const auto hora = tirarHora(texto, temHora);
    if (!hora)
        return std::nullopt;
    struct Numero {
        int valor;
        int digitos;
    };
    std::vector<Numero> numeros;
    int mesNomeado = 0;
    static const QRegularExpression partes(QStringLiteral(R"((\d+)|([^\W\d_]+)|([/\-., ]+)|(.))"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = partes.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            if (m.capturedLength(1) > 4)
                return std::nullopt;
            numeros.push_back({m.captured(1).toInt(), static_cast<int>(m.capturedLength(1))});
        } else if (!m.captured(2).isEmpty()) {
            if (m.captured(2).compare(QLatin1String("de"), Qt::CaseInsensitive) == 0)
                continue;
            const int mes = mesPorNome(m.captured(2));
            if (mes == 0 || mesNomeado != 0)
                return std::nullopt;
            mesNomeado = mes;
        } else if (!m.captured(4).isEmpty()) {
            return std::nullopt;
        }
    }
    if (numeros.empty() && mesNomeado == 0) {
        if (!temHora)
            return std::nullopt;
        return QDateTime(kDiaZero, *hora, Qt::UTC);
    }
    // Quatro dígitos ou mais de 31 só pode ser o ano.
    auto pareceAno = [](const Numero &n) { return n.digitos > 2 || n.valor > 31; };
    int dia = 0, mes = 0, ano = QDate::currentDate().year();
    if (mesNomeado != 0) {
        mes = mesNomeado;
        if (numeros.empty() || numeros.size() > 2)
            return std::nullopt;
        if (numeros.size() == 1 && pareceAno(numeros[0])) {  // maio 2024: o dia 1
            dia = 1;
            ano = anoCompleto(numeros[0].valor, numeros[0].digitos);
        } else {
            const bool anoPrimeiro = numeros.size() == 2 && pareceAno(numeros[0]);
            dia = (anoPrimeiro ? numeros[1] : numeros[0]).valor;
            if (numeros.size() == 2) {
                const Numero a = anoPrimeiro ? numeros[0] : numeros[1];
                ano = anoCompleto(a.valor, a.digitos);
            }
        }
    } else if (numeros.size() == 3 && pareceAno(numeros[0])) {
        ano = anoCompleto(numeros[0].valor, numeros[0].digitos);
        mes = numeros[1].valor;
        dia = numeros[2].valor;
    } else if (numeros.size() == 3 || numeros.size() == 2) {
        int primeiro = numeros[0].valor, segundo = numeros[1].valor;
        if (numeros.size() == 3)
            ano = anoCompleto(numeros[2].valor, numeros[2].digitos);
        // O primeiro número não serve no lugar que a ordem lhe dá: os dois trocam.
        if (diaPrimeiro ? (segundo > 12 && primeiro <= 12) : (primeiro > 12 && segundo <= 12))
            std::swap(primeiro, segundo);
        dia = diaPrimeiro ? primeiro : segundo;
        mes = diaPrimeiro ? segundo : primeiro;
    } else {
        return std::nullopt;
    }
    const QDate d(ano, mes, dia);
    if (!d.isValid() || ano < 100 || ano > 9999)
        return std::nullopt;
    return QDateTime(d, *hora, Qt::UTC);
}
}  // namespace

int completarAno(int ano)
{
    // Regra do Windows: 00-29 são 2000, 30-99 são 1900.
    if (ano >= 0 && ano <= 99)
        return ano < 30 ? 2000 + ano : 1900 + ano;
    return ano;
}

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
    // Muito além dos anos 100 a 9999 não há data (e o inteiro estouraria).
    if (!(std::fabs(numero) < 1e8))
        return QDateTime();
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

QString literalDataJet(const QDate &dia)
{
    return dia.toString(QStringLiteral("'#'MM'/'dd'/'yyyy'#'"));
}

QString textoDataBrasileira(double numero)
{
    const QDateTime m = deNumeroJet(numero);
    const bool temDia = std::trunc(numero) != 0;
    const bool temHora = m.time() != QTime(0, 0, 0);
    if (temDia && !temHora)
        return m.toString(QStringLiteral("dd/MM/yyyy"));
    if (!temDia)
        return m.toString(QStringLiteral("HH:mm:ss"));
    return m.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString textoNumeroBrasileiro(double valor, int algarismos)
{
    if (valor == std::trunc(valor) && std::fabs(valor) < std::pow(10.0, algarismos))
        return QString::number(static_cast<qint64>(valor));
    // Quinze algarismos (sete num Single) e expoente em maiúscula, como o VB
    // escreve (1E+20).
    QString t = QString::number(valor, 'g', algarismos).toUpper();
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
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

}  // namespace util
