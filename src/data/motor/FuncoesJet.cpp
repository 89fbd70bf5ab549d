#include "FuncoesJet.h"

#define SQLITE_ENABLE_COLUMN_METADATA
#include <sqlite3.h>

#include "ErroJet.h"
#include "util/DataJet.h"
#include "util/DobraTexto.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <cmath>
#include <cstring>
#include <optional>

namespace jet {

namespace {

QString textoDe(sqlite3_value *v)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void resultadoTexto(sqlite3_context *ctx, const QString &s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), b.size(), SQLITE_TRANSIENT);
}

void falhar(sqlite3_context *ctx, int numero)
{
    const QByteArray b = mensagemErroFuncao(numero, descricaoPadrao(numero)).toUtf8();
    sqlite3_result_error(ctx, b.constData(), b.size());
}

bool ehNulo(sqlite3_value *v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}

// Número de um valor: números como estão, textos como o Windows brasileiro os lê.
std::optional<double> numeroDe(sqlite3_value *v, bool aceitaData)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_TEXT: {
        const QString t = textoDe(v).trimmed();
        if (auto n = util::lerNumeroBrasileiro(t))
            return n;
        if (aceitaData)
            if (auto d = util::lerDataBrasileira(t))
                return util::paraNumeroJet(*d);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<double> dataDe(sqlite3_value *v)
{
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        if (auto d = util::lerDataBrasileira(textoDe(v)))
            return util::paraNumeroJet(*d);
        return std::nullopt;
    }
    return numeroDe(v, false);
}

bool verdadeiro(sqlite3_value *v)
{
    if (ehNulo(v))
        return false;
    if (auto n = numeroDe(v, false))
        return *n != 0;
    return false;
}

// Arredondamento do VB: metade para o par.
double arredondarPar(double v)
{
    return std::nearbyint(v);
}

#define FUNCAO(nome) void nome(sqlite3_context *ctx, int argc, sqlite3_value **argv)

FUNCAO(fCdbl)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return sqlite3_result_null(ctx);
    if (auto n = numeroDe(argv[0], true))
        return sqlite3_result_double(ctx, *n);
    falhar(ctx, erro::TipoIncompativel);
}

FUNCAO(fCvdate)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return sqlite3_result_null(ctx);
    if (auto n = dataDe(argv[0]))
        return sqlite3_result_double(ctx, *n);
    falhar(ctx, erro::TipoIncompativel);
}

FUNCAO(fCvar)
{
    (void)argc;
    sqlite3_result_value(ctx, argv[0]);
}

FUNCAO(fIsnull)
{
    (void)argc;
    sqlite3_result_int(ctx, ehNulo(argv[0]) ? -1 : 0);
}

FUNCAO(fIif)
{
    (void)argc;
    sqlite3_result_value(ctx, verdadeiro(argv[0]) ? argv[1] : argv[2]);
}

FUNCAO(fNz)
{
    if (!ehNulo(argv[0]))
        return sqlite3_result_value(ctx, argv[0]);
    if (argc > 1)
        return sqlite3_result_value(ctx, argv[1]);
    sqlite3_result_int(ctx, 0);
}

FUNCAO(fUcase)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return sqlite3_result_null(ctx);
    resultadoTexto(ctx, textoDe(argv[0]).toUpper());
}

FUNCAO(fLcase)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return sqlite3_result_null(ctx);
    resultadoTexto(ctx, textoDe(argv[0]).toLower());
}

FUNCAO(fLen)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, static_cast<int>(textoDe(argv[0]).size()));
}

FUNCAO(fMid)
{
    if (ehNulo(argv[0]))
        return sqlite3_result_null(ctx);
    const QString s = textoDe(argv[0]);
    const int inicio = sqlite3_value_int(argv[1]);
    if (inicio < 1)
        return falhar(ctx, 5);
    const int n = argc > 2 ? sqlite3_value_int(argv[2]) : -1;
    resultadoTexto(ctx, s.mid(inicio - 1, n));
}

FUNCAO(fLeft)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return sqlite3_result_null(ctx);
    resultadoTexto(ctx, textoDe(argv[0]).left(qMax(0, sqlite3_value_int(argv[1]))));
}

FUNCAO(fRight)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return sqlite3_result_null(ctx);
    resultadoTexto(ctx, textoDe(argv[0]).right(qMax(0, sqlite3_value_int(argv[1]))));
}

QString aparar(const QString &s, bool esquerda, bool direita)
{
    int i = 0, j = s.size();
    if (esquerda)
        while (i < j && s[i] == QLatin1Char(' '))
            ++i;
    if (direita)
        while (j > i && s[j - 1] == QLatin1Char(' '))
            --j;
    return s.mid(i, j - i);
}

FUNCAO(fTrim)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return sqlite3_result_null(ctx);
    resultadoTexto(ctx, aparar(textoDe(argv[0]), true, true));
}

FUNCAO(fLtrim)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return sqlite3_result_null(ctx);
    resultadoTexto(ctx, aparar(textoDe(argv[0]), true, false));
}

FUNCAO(fRtrim)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return sqlite3_result_null(ctx);
    resultadoTexto(ctx, aparar(textoDe(argv[0]), false, true));
}

FUNCAO(fVal)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return falhar(ctx, 94);
    // Val lê o número do começo do texto, com ponto decimal, ignorando espaços.
    QString s = textoDe(argv[0]);
    s.remove(QLatin1Char(' '));
    int fim = 0;
    if (fim < s.size() && (s[fim] == QLatin1Char('-') || s[fim] == QLatin1Char('+')))
        ++fim;
    bool ponto = false;
    while (fim < s.size() && (s[fim].isDigit() || (!ponto && s[fim] == QLatin1Char('.')))) {
        ponto = ponto || s[fim] == QLatin1Char('.');
        ++fim;
    }
    sqlite3_result_double(ctx, s.left(fim).toDouble());
}

FUNCAO(fCstr)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return falhar(ctx, 94);
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT)
        return sqlite3_result_value(ctx, argv[0]);
    resultadoTexto(ctx, util::textoNumeroBrasileiro(sqlite3_value_double(argv[0])));
}

void inteiroLimitado(sqlite3_context *ctx, sqlite3_value *v, double minimo, double maximo)
{
    if (ehNulo(v))
        return falhar(ctx, 94);
    auto n = numeroDe(v, true);
    if (!n)
        return falhar(ctx, erro::TipoIncompativel);
    const double r = arredondarPar(*n);
    if (r < minimo || r > maximo)
        return falhar(ctx, erro::Estouro);
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(r));
}

FUNCAO(fClng)
{
    (void)argc;
    inteiroLimitado(ctx, argv[0], -2147483648.0, 2147483647.0);
}

FUNCAO(fCint)
{
    (void)argc;
    inteiroLimitado(ctx, argv[0], -32768.0, 32767.0);
}

FUNCAO(fCcur)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return falhar(ctx, 94);
    auto n = numeroDe(argv[0], true);
    if (!n)
        return falhar(ctx, erro::TipoIncompativel);
    sqlite3_result_double(ctx, arredondarPar(*n * 10000.0) / 10000.0);
}

FUNCAO(fCbool)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return falhar(ctx, 94);
    sqlite3_result_int(ctx, verdadeiro(argv[0]) ? -1 : 0);
}

FUNCAO(fInt)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return sqlite3_result_null(ctx);
    auto n = numeroDe(argv[0], true);
    if (!n)
        return falhar(ctx, erro::TipoIncompativel);
    sqlite3_result_double(ctx, std::floor(*n));
}

FUNCAO(fFix)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return sqlite3_result_null(ctx);
    auto n = numeroDe(argv[0], true);
    if (!n)
        return falhar(ctx, erro::TipoIncompativel);
    sqlite3_result_double(ctx, std::trunc(*n));
}

FUNCAO(fNow)
{
    (void)argc; (void)argv;
    sqlite3_result_double(ctx, util::paraNumeroJet(QDateTime::currentDateTime()));
}

FUNCAO(fDate)
{
    (void)argc; (void)argv;
    sqlite3_result_double(ctx, util::paraNumeroJet(QDate::currentDate()));
}

FUNCAO(fTime)
{
    (void)argc; (void)argv;
    sqlite3_result_double(ctx, QTime::currentTime().msecsSinceStartOfDay() / 86400000.0);
}

FUNCAO(fDatevalue)
{
    (void)argc;
    if (ehNulo(argv[0]))
        return sqlite3_result_null(ctx);
    auto n = dataDe(argv[0]);
    if (!n)
        return falhar(ctx, erro::TipoIncompativel);
    sqlite3_result_double(ctx, std::trunc(*n));
}

void parteData(sqlite3_context *ctx, sqlite3_value *v, int qual)
{
    if (ehNulo(v))
        return sqlite3_result_null(ctx);
    auto n = dataDe(v);
    if (!n)
        return falhar(ctx, erro::TipoIncompativel);
    const QDate d = util::deNumeroJet(*n).date();
    sqlite3_result_int(ctx, qual == 0 ? d.year() : qual == 1 ? d.month() : d.day());
}

FUNCAO(fYear) { (void)argc; parteData(ctx, argv[0], 0); }
FUNCAO(fMonth) { (void)argc; parteData(ctx, argv[0], 1); }
FUNCAO(fDay) { (void)argc; parteData(ctx, argv[0], 2); }

// Format com os formatos de data e número que o sistema usa.
QString formatar(sqlite3_value *v, const QString &formato)
{
    const QString f = formato.toLower();
    const bool formatoData = f.contains(QLatin1Char('d')) || f.contains(QLatin1Char('y'))
                             || f.contains(QLatin1Char('h')) || f.contains(QLatin1Char('n'))
                             || f.contains(QLatin1Char('s'));
    if (formatoData) {
        auto n = dataDe(v);
        if (!n)
            return textoDe(v);
        QString q = f;
        q.replace(QLatin1String("nn"), QLatin1String("mm"));
        // "mm" depois de "hh:" são minutos, senão é o mês.
        QString saida;
        for (int i = 0; i < q.size();) {
            if (q.mid(i, 2) == QLatin1String("mm")) {
                const bool minutos = saida.endsWith(QLatin1String("hh:"));
                saida += minutos ? QLatin1String("mm") : QLatin1String("MM");
                i += 2;
            } else {
                saida += q[i++];
            }
        }
        return util::deNumeroJet(*n).toString(saida);
    }
    auto n = numeroDe(v, false);
    if (!n)
        return textoDe(v);
    const int ponto = formato.indexOf(QLatin1Char('.'));
    int casas = 0;
    if (ponto >= 0)
        for (int i = ponto + 1; i < formato.size() && (formato[i] == QLatin1Char('0') || formato[i] == QLatin1Char('#')); ++i)
            ++casas;
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    if (!formato.contains(QLatin1Char(',')))
        br.setNumberOptions(QLocale::OmitGroupSeparator);
    return br.toString(*n, 'f', casas);
}

FUNCAO(fFormat)
{
    if (ehNulo(argv[0]))
        return sqlite3_result_null(ctx);
    if (argc < 2)
        return resultadoTexto(ctx, textoDe(argv[0]));
    resultadoTexto(ctx, formatar(argv[0], textoDe(argv[1])));
}

FUNCAO(fInstr)
{
    int inicio = 1, a = 0;
    if (argc == 3) {
        inicio = sqlite3_value_int(argv[0]);
        a = 1;
    }
    if (ehNulo(argv[a]) || ehNulo(argv[a + 1]))
        return sqlite3_result_null(ctx);
    const int p = textoDe(argv[a]).indexOf(textoDe(argv[a + 1]), qMax(0, inicio - 1), Qt::CaseInsensitive);
    sqlite3_result_int(ctx, p + 1);
}

FUNCAO(fSpace)
{
    (void)argc;
    resultadoTexto(ctx, QString(qMax(0, sqlite3_value_int(argv[0])), QLatin1Char(' ')));
}

FUNCAO(fString)
{
    (void)argc;
    const QString c = textoDe(argv[1]);
    resultadoTexto(ctx, QString(qMax(0, sqlite3_value_int(argv[0])), c.isEmpty() ? QLatin1Char(' ') : c[0]));
}

FUNCAO(fLike)
{
    if (ehNulo(argv[0]) || ehNulo(argv[1]))
        return sqlite3_result_null(ctx);
    (void)argc;
    sqlite3_result_int(ctx, casaPadraoJet(textoDe(argv[1]), textoDe(argv[0])) ? 1 : 0);
}

int colacaoJet(void *, int n1, const void *p1, int n2, const void *p2)
{
    const auto *a = static_cast<const unsigned char *>(p1);
    const auto *b = static_cast<const unsigned char *>(p2);
    // Caminho rápido: textos ASCII comparam em maiúsculas, byte a byte.
    const int n = std::min(n1, n2);
    int i = 0;
    for (; i < n; ++i) {
        const unsigned char ca = a[i], cb = b[i];
        if ((ca | cb) & 0x80)
            break;
        const int ua = (ca >= 'a' && ca <= 'z') ? ca - 32 : ca;
        const int ub = (cb >= 'a' && cb <= 'z') ? cb - 32 : cb;
        if (ua != ub)
            return ua - ub;
    }
    if (i == n) {
        bool restoAscii = true;
        for (int k = i; k < n1; ++k) restoAscii = restoAscii && !(a[k] & 0x80);
        for (int k = i; k < n2; ++k) restoAscii = restoAscii && !(b[k] & 0x80);
        if (restoAscii)
            return n1 - n2;
    }
    return compararJet(QString::fromUtf8(reinterpret_cast<const char *>(p1), n1),
                       QString::fromUtf8(reinterpret_cast<const char *>(p2), n2));
}

struct Registro {
    const char *nome;
    int argumentos;
    void (*funcao)(sqlite3_context *, int, sqlite3_value **);
    bool deterministica;
};

}  // namespace

QString mensagemErroFuncao(int numero, const QString &texto)
{
    return QStringLiteral("\x01%1\x01%2").arg(numero).arg(texto);
}

int compararJet(const QString &a, const QString &b)
{
    const int c = util::maiusculoSemAcentos(a).compare(util::maiusculoSemAcentos(b));
    if (c != 0)
        return c;
    return a.toUpper().compare(b.toUpper());
}

bool casaPadraoJet(const QString &textoOriginal, const QString &padraoOriginal)
{
    const QString texto = textoOriginal.toUpper();
    const QString padrao = padraoOriginal.toUpper();
    const int nt = texto.size(), np = padrao.size();
    int t = 0, p = 0, estrelaP = -1, estrelaT = 0;
    // Um item do padrão casa com um caractere? Devolve o tamanho do item ou -1.
    auto item = [&](int pi, QChar c, bool &casa) -> int {
        const QChar pc = padrao[pi];
        if (pc == QLatin1Char('?')) {
            casa = true;
            return 1;
        }
        if (pc == QLatin1Char('#')) {
            casa = c.isDigit();
            return 1;
        }
        if (pc == QLatin1Char('[')) {
            const int fim = padrao.indexOf(QLatin1Char(']'), pi + 1);
            if (fim < 0) {
                casa = c == pc;
                return 1;
            }
            int i = pi + 1;
            bool negar = false;
            if (i < fim && padrao[i] == QLatin1Char('!')) {
                negar = true;
                ++i;
            }
            bool achou = false;
            for (; i < fim; ++i) {
                if (i + 2 < fim && padrao[i + 1] == QLatin1Char('-')) {
                    if (c >= padrao[i] && c <= padrao[i + 2])
                        achou = true;
                    i += 2;
                } else if (padrao[i] == c) {
                    achou = true;
                }
            }
            casa = achou != negar;
            return fim - pi + 1;
        }
        casa = c == pc;
        return 1;
    };
    while (t < nt) {
        if (p < np && padrao[p] == QLatin1Char('*')) {
            estrelaP = p++;
            estrelaT = t;
            continue;
        }
        if (p < np) {
            bool casa = false;
            const int tamanho = item(p, texto[t], casa);
            if (casa) {
                p += tamanho;
                ++t;
                continue;
            }
        }
        if (estrelaP < 0)
            return false;
        p = estrelaP + 1;
        t = ++estrelaT;
    }
    while (p < np && padrao[p] == QLatin1Char('*'))
        ++p;
    return p == np;
}

void registrarFuncoesJet(sqlite3 *db)
{
    static const Registro funcoes[] = {
        {"jet_cdbl", 1, fCdbl, true},     {"jet_cvdate", 1, fCvdate, true}, {"jet_cdate", 1, fCvdate, true},
        {"jet_cvar", 1, fCvar, true},     {"jet_isnull", 1, fIsnull, true}, {"jet_iif", 3, fIif, true},
        {"jet_nz", 1, fNz, true},         {"jet_nz", 2, fNz, true},         {"jet_ucase", 1, fUcase, true},
        {"jet_lcase", 1, fLcase, true},   {"jet_len", 1, fLen, true},       {"jet_mid", 2, fMid, true},
        {"jet_mid", 3, fMid, true},       {"jet_left", 2, fLeft, true},     {"jet_right", 2, fRight, true},
        {"jet_trim", 1, fTrim, true},     {"jet_ltrim", 1, fLtrim, true},   {"jet_rtrim", 1, fRtrim, true},
        {"jet_val", 1, fVal, true},       {"jet_cstr", 1, fCstr, true},     {"jet_clng", 1, fClng, true},
        {"jet_cint", 1, fCint, true},     {"jet_ccur", 1, fCcur, true},     {"jet_csng", 1, fCdbl, true},
        {"jet_cbool", 1, fCbool, true},   {"jet_int", 1, fInt, true},       {"jet_fix", 1, fFix, true},
        {"jet_now", 0, fNow, false},      {"jet_date", 0, fDate, false},    {"jet_time", 0, fTime, false},
        {"jet_datevalue", 1, fDatevalue, true}, {"jet_format", 1, fFormat, true}, {"jet_format", 2, fFormat, true},
        {"jet_year", 1, fYear, true},     {"jet_month", 1, fMonth, true},   {"jet_day", 1, fDay, true},
        {"jet_instr", 2, fInstr, true},   {"jet_instr", 3, fInstr, true},   {"jet_space", 1, fSpace, true},
        {"jet_string", 2, fString, true}, {"like", 2, fLike, true},         {"like", 3, fLike, true},
    };
    for (const Registro &r : funcoes)
        sqlite3_create_function_v2(db, r.nome, r.argumentos,
                                   SQLITE_UTF8 | (r.deterministica ? SQLITE_DETERMINISTIC : 0), nullptr,
                                   r.funcao, nullptr, nullptr, nullptr);
    sqlite3_create_collation_v2(db, "JET", SQLITE_UTF8, nullptr, colacaoJet, nullptr);
}

}  // namespace jet
