// A tabela única das funções do Jet: o que o tradutor pode chamar e o que a
// armazenamento do arquivo registra são as mesmas entradas.
#include "data/motor/vba/RegistroFuncoes.h"
#include "data/motor/vba/FuncoesJet.h"
#include "data/motor/comum/ErroJet.h"
#include "data/motor/vba/FuncoesPorFamilia.h"

#include <QHash>
#include <QStringList>

namespace jet {

namespace {

using namespace funcoes;
using T = TipoExpr;

// Nome, nome no SQLite, mínimo e máximo de argumentos, tipo do resultado,
// argumento que dá o tipo, determinística, função (ou passo) e final.
constexpr FuncaoJet kFuncoes[] = {
    // Conversões
    {"CDBL", "jet_cdbl", 1, 1, T::Duplo, -1, true, fCdbl, nullptr},
    {"CSNG", "jet_csng", 1, 1, T::Duplo, -1, true, fCsng, nullptr},
    {"CCUR", "jet_ccur", 1, 1, T::Moeda, -1, true, fCcur, nullptr},
    {"CLNG", "jet_clng", 1, 1, T::Inteiro, -1, true, fClng, nullptr},
    {"CINT", "jet_cint", 1, 1, T::Inteiro, -1, true, fCint, nullptr},
    {"CBOOL", "jet_cbool", 1, 1, T::Logico, -1, true, fCbool, nullptr},
    {"CDATE", "jet_cdate", 1, 1, T::Data, -1, true, fCdate, nullptr},
    {"CVDATE", "jet_cvdate", 1, 1, T::Data, -1, true, fCvdate, nullptr},
    {"CVAR", "jet_cvar", 1, 1, T::Variante, 0, true, fCvar, nullptr},
    {"CSTR", "jet_cstr", 1, 1, T::Texto, -1, true, fCstr, nullptr},
    {"VAL", "jet_val", 1, 1, T::Duplo, -1, true, fVal, nullptr},
    {"CBYTE", "jet_cbyte", 1, 1, T::Inteiro, -1, true, fCbyte, nullptr},
    {"STR", "jet_str", 1, 1, T::Texto, -1, true, fStr, nullptr},
    {"ISNUMERIC", "jet_isnumeric", 1, 1, T::Logico, -1, true, fIsnumeric, nullptr},
    {"ISDATE", "jet_isdate", 1, 1, T::Logico, -1, true, fIsdate, nullptr},
    {"CDEC", "jet_cdec", 1, 1, T::Decimal, -1, true, fCdec, nullptr},
    {"VARTYPE", "jet_vartype", 1, 1, T::Inteiro, -1, true, fVartype, nullptr},
    {"TYPENAME", "jet_typename", 1, 1, T::Texto, -1, true, fTypename, nullptr},
    {"ISEMPTY", "jet_isempty", 1, 1, T::Logico, -1, true, fFalso, nullptr},
    {"ISERROR", "jet_iserror", 1, 1, T::Logico, -1, true, fFalso, nullptr},
    {"ISARRAY", "jet_isarray", 1, 1, T::Logico, -1, true, fFalso, nullptr},
    {"ISOBJECT", "jet_isobject", 1, 1, T::Logico, -1, true, fFalso, nullptr},
    {"RGB", "jet_rgb", 3, 3, T::Inteiro, -1, true, fRgb, nullptr},
    {"QBCOLOR", "jet_qbcolor", 1, 1, T::Inteiro, -1, true, fQbcolor, nullptr},
    {"PARTITION", "jet_partition", 4, 4, T::Texto, -1, true, fPartition, nullptr},
    // Escolhas
    {"ISNULL", "jet_isnull", 1, 1, T::Logico, -1, true, fIsnull, nullptr},
    {"IIF", "jet_iif", 3, 3, T::Variante, 1, true, fIif, nullptr},
    {"NZ", "jet_nz", 1, 2, T::Variante, 0, true, fNz, nullptr},
    {"SWITCH", "jet_switch", 2, 254, T::Variante, 1, true, fSwitch, nullptr},
    {"CHOOSE", "jet_choose", 2, 254, T::Variante, 1, true, fChoose, nullptr},
    // Números
    {"INT", "jet_int", 1, 1, T::Variante, 0, true, fInt, nullptr},
    {"FIX", "jet_fix", 1, 1, T::Variante, 0, true, fFix, nullptr},
    {"ABS", "jet_abs", 1, 1, T::Variante, 0, true, fAbs, nullptr},
    {"ROUND", "jet_round", 1, 2, T::Variante, 0, true, fRound, nullptr},
    {"SGN", "jet_sgn", 1, 1, T::Inteiro, -1, true, fSgn, nullptr},
    {"SQR", "jet_sqr", 1, 1, T::Duplo, -1, true, fSqr, nullptr},
    {"LOG", "jet_log", 1, 1, T::Duplo, -1, true, fLog, nullptr},
    {"EXP", "jet_exp", 1, 1, T::Duplo, -1, true, fExp, nullptr},
    {"ATN", "jet_atn", 1, 1, T::Duplo, -1, true, fAtn, nullptr},
    {"SIN", "jet_sin", 1, 1, T::Duplo, -1, true, fSin, nullptr},
    {"COS", "jet_cos", 1, 1, T::Duplo, -1, true, fCos, nullptr},
    {"TAN", "jet_tan", 1, 1, T::Duplo, -1, true, fTan, nullptr},
    {"RND", "jet_rnd", 0, 1, T::Duplo, -1, false, fRnd, nullptr},
    // Finanças
    {"FV", "jet_fv", 3, 5, T::Duplo, -1, true, fFv, nullptr},
    {"PV", "jet_pv", 3, 5, T::Duplo, -1, true, fPv, nullptr},
    {"PMT", "jet_pmt", 3, 5, T::Duplo, -1, true, fPmt, nullptr},
    {"NPER", "jet_nper", 3, 5, T::Duplo, -1, true, fNper, nullptr},
    {"IPMT", "jet_ipmt", 4, 6, T::Duplo, -1, true, fIpmt, nullptr},
    {"PPMT", "jet_ppmt", 4, 6, T::Duplo, -1, true, fPpmt, nullptr},
    {"RATE", "jet_rate", 3, 6, T::Duplo, -1, true, fRate, nullptr},
    {"SLN", "jet_sln", 3, 3, T::Duplo, -1, true, fSln, nullptr},
    {"SYD", "jet_syd", 4, 4, T::Duplo, -1, true, fSyd, nullptr},
    {"DDB", "jet_ddb", 4, 5, T::Duplo, -1, true, fDdb, nullptr},
    // Textos
    {"UCASE", "jet_ucase", 1, 1, T::Texto, -1, true, fUcase, nullptr},
    {"LCASE", "jet_lcase", 1, 1, T::Texto, -1, true, fLcase, nullptr},
    {"LEN", "jet_len", 1, 1, T::Inteiro, -1, true, fLen, nullptr},
    {"MID", "jet_mid", 2, 3, T::Texto, -1, true, fMid, nullptr},
    {"LEFT", "jet_left", 2, 2, T::Texto, -1, true, fLeft, nullptr},
    {"RIGHT", "jet_right", 2, 2, T::Texto, -1, true, fRight, nullptr},
    {"TRIM", "jet_trim", 1, 1, T::Texto, -1, true, fTrim, nullptr},
    {"LTRIM", "jet_ltrim", 1, 1, T::Texto, -1, true, fLtrim, nullptr},
    {"RTRIM", "jet_rtrim", 1, 1, T::Texto, -1, true, fRtrim, nullptr},
    {"INSTR", "jet_instr", 2, 4, T::Inteiro, -1, true, fInstr, nullptr},
    {"SPACE", "jet_space", 1, 1, T::Texto, -1, true, fSpace, nullptr},
    {"STRING", "jet_string", 2, 2, T::Texto, -1, true, fString, nullptr},
    {"FORMAT", "jet_format", 1, 4, T::Texto, -1, true, fFormat, nullptr},
    {"INSTRREV", "jet_instrrev", 2, 4, T::Inteiro, -1, true, fInstrrev, nullptr},
    {"REPLACE", "jet_replace", 3, 6, T::Texto, -1, true, fReplace, nullptr},
    {"STRCOMP", "jet_strcomp", 2, 3, T::Inteiro, -1, true, fStrcomp, nullptr},
    {"ASC", "jet_asc", 1, 1, T::Inteiro, -1, true, fAsc, nullptr},
    {"CHR", "jet_chr", 1, 1, T::Texto, -1, true, fChr, nullptr},
    {"HEX", "jet_hex", 1, 1, T::Texto, -1, true, fHex, nullptr},
    {"OCT", "jet_oct", 1, 1, T::Texto, -1, true, fOct, nullptr},
    {"ASCW", "jet_ascw", 1, 1, T::Inteiro, -1, true, fAscw, nullptr},
    {"CHRW", "jet_chrw", 1, 1, T::Texto, -1, true, fChrw, nullptr},
    {"STRREVERSE", "jet_strreverse", 1, 1, T::Texto, -1, true, fStrreverse, nullptr},
    {"STRCONV", "jet_strconv", 2, 3, T::Texto, -1, true, fStrconv, nullptr},
    {"FORMATNUMBER", "jet_formatnumber", 1, 5, T::Texto, -1, true, fFormatnumber, nullptr},
    {"FORMATPERCENT", "jet_formatpercent", 1, 5, T::Texto, -1, true, fFormatpercent, nullptr},
    {"FORMATCURRENCY", "jet_formatcurrency", 1, 5, T::Texto, -1, true, fFormatcurrency, nullptr},
    {"FORMATDATETIME", "jet_formatdatetime", 1, 2, T::Texto, -1, true, fFormatdatetime, nullptr},
    // Datas
    {"NOW", "jet_now", 0, 0, T::Data, -1, false, fNow, nullptr},
    {"DATE", "jet_date", 0, 0, T::Data, -1, false, fDate, nullptr},
    {"TIME", "jet_time", 0, 0, T::Data, -1, false, fTime, nullptr},
    {"TIMER", "jet_timer", 0, 0, T::Duplo, -1, false, fTimer, nullptr},
    {"DATEVALUE", "jet_datevalue", 1, 1, T::Data, -1, true, fDatevalue, nullptr},
    {"YEAR", "jet_year", 1, 1, T::Inteiro, -1, true, fYear, nullptr},
    {"MONTH", "jet_month", 1, 1, T::Inteiro, -1, true, fMonth, nullptr},
    {"DAY", "jet_day", 1, 1, T::Inteiro, -1, true, fDay, nullptr},
    {"HOUR", "jet_hour", 1, 1, T::Inteiro, -1, true, fHour, nullptr},
    {"MINUTE", "jet_minute", 1, 1, T::Inteiro, -1, true, fMinute, nullptr},
    {"SECOND", "jet_second", 1, 1, T::Inteiro, -1, true, fSecond, nullptr},
    {"TIMEVALUE", "jet_timevalue", 1, 1, T::Data, -1, true, fTimevalue, nullptr},
    {"WEEKDAY", "jet_weekday", 1, 2, T::Inteiro, -1, true, fWeekday, nullptr},
    {"WEEKDAYNAME", "jet_weekdayname", 1, 3, T::Texto, -1, true, fWeekdayname, nullptr},
    {"MONTHNAME", "jet_monthname", 1, 2, T::Texto, -1, true, fMonthname, nullptr},
    {"DATEADD", "jet_dateadd", 3, 3, T::Data, -1, true, fDateadd, nullptr},
    {"DATEDIFF", "jet_datediff", 3, 5, T::Inteiro, -1, true, fDatediff, nullptr},
    {"DATEPART", "jet_datepart", 2, 4, T::Inteiro, -1, true, fDatepart, nullptr},
    {"DATESERIAL", "jet_dateserial", 3, 3, T::Data, -1, true, fDateserial, nullptr},
    {"TIMESERIAL", "jet_timeserial", 3, 3, T::Data, -1, true, fTimeserial, nullptr},
    // Agregados
    {"FIRST", "jet_first", 1, 1, T::Variante, 0, true, fFirst, fimGuardado},
    {"LAST", "jet_last", 1, 1, T::Variante, 0, true, fLast, fimGuardado},
    {"STDEV", "jet_stdev", 1, 1, T::Duplo, -1, true, fPassoDispersao, fimStdev},
    {"STDEVP", "jet_stdevp", 1, 1, T::Duplo, -1, true, fPassoDispersao, fimStdevp},
    {"VAR", "jet_var", 1, 1, T::Duplo, -1, true, fPassoDispersao, fimVar},
    {"VARP", "jet_varp", 1, 1, T::Duplo, -1, true, fPassoDispersao, fimVarp},
    // Internas: os operadores, a gravação numa coluna e a moeda.
    {nullptr, interna::Concatenar, 2, 2, T::Texto, -1, true, fConcatenar, nullptr},
    {nullptr, interna::Dividir, 2, 2, T::Duplo, -1, true, fDividir, nullptr},
    {nullptr, interna::DividirInteiro, 2, 2, T::Inteiro, -1, true, fDividirInteiro, nullptr},
    {nullptr, interna::Potencia, 2, 2, T::Duplo, -1, true, fPotencia, nullptr},
    {nullptr, interna::Resto, 2, 2, T::Inteiro, -1, true, fResto, nullptr},
    {nullptr, interna::Somar, 2, 2, T::Variante, 0, true, fSomar, nullptr},
    {nullptr, interna::Subtrair, 2, 2, T::Variante, 0, true, fSubtrair, nullptr},
    {nullptr, interna::Multiplicar, 2, 2, T::Variante, 0, true, fMultiplicar, nullptr},
    // jet_conv: (valor, tipo DAO[, tipo DAO do valor, precisão, escala]).
    {nullptr, interna::Converter, 2, 5, T::Variante, 0, true, fConverter, nullptr},
    {nullptr, interna::SomaMoeda, 1, 1, T::Moeda, -1, true, fPassoSomaExata, fimSomaExata},
    {nullptr, interna::SomaDecimal, 1, 1, T::Decimal, -1, true, fPassoSomaExata, fimSomaExata},
    {nullptr, interna::MediaMoeda, 1, 1, T::Moeda, -1, true, fPassoSomaExata, fimMediaExata},
    {nullptr, interna::MediaDecimal, 1, 1, T::Decimal, -1, true, fPassoSomaExata, fimMediaExata},
    {nullptr, interna::Real, 1, 1, T::Duplo, -1, true, fReal, nullptr},
    {nullptr, interna::TextoExato, 1, 1, T::Texto, -1, true, fTextoExato, nullptr},
    {nullptr, interna::Aritmetica, 4, 4, T::Variante, -1, true, fAritmeticaExata, nullptr},
    {nullptr, interna::SemNulo, 1, 1, T::Texto, -1, true, fSemNulo, nullptr},
};

}  // namespace

// Looks up an entry by its Access name only. Internal entries have a null nome and are never put
// in the map, so "jet_cat" or "jet_conv" can never be reached through here. The returned pointer
// points into kFuncoes, a static array, so it stays valid for the whole run.
const FuncaoJet *funcaoJet(const QString &nomeMaiusculo)
{
    // Function-local static: the map is built from the table once, on the first call, and C++
    // makes that initialisation thread-safe. Later calls only read it.
    static const QHash<QString, const FuncaoJet *> porNome = [] {
        // Keyed by QString, so keys are compared exactly and case-sensitively; callers must pass
        // the name already in upper case, and "left" gives nullptr.
        QHash<QString, const FuncaoJet *> h;
        // Every entry is visited in table order. If two entries shared a name, insert would keep
        // the later one.
        for (const FuncaoJet &f : kFuncoes)
            if (f.nome)
                h.insert(QLatin1String(f.nome), &f);
        // The map holds only the Access-facing functions, from CDBL down to VARP.
        return h;
    }();
    // An unknown name returns the nullptr default, which callers take as "the Jet has no such
    // function".
    return porNome.value(nomeMaiusculo, nullptr);
}

// Maps a VB string-returning form to its plain name. "MID$" gives "MID", while "MID" (no dollar),
// "LEN$" (not in the list) and "$" (chops to an empty base) all give an empty string.
QString semCifrao(const QString &nomeMaiusculo)
{
    // All 18 names here are also Access names in kFuncoes, so a non-empty result can be passed
    // straight to funcaoJet. Contains is case-sensitive, so the caller must upper-case first.
    static const QStringList formas = {QStringLiteral("LEFT"),   QStringLiteral("MID"),     QStringLiteral("RIGHT"),
                                       QStringLiteral("TRIM"),   QStringLiteral("LTRIM"),   QStringLiteral("RTRIM"),
                                       QStringLiteral("UCASE"),  QStringLiteral("LCASE"),   QStringLiteral("SPACE"),
                                       QStringLiteral("STRING"), QStringLiteral("CHR"),     QStringLiteral("CHRW"),
                                       QStringLiteral("STR"),    QStringLiteral("HEX"),     QStringLiteral("OCT"),
                                       QStringLiteral("FORMAT"), QStringLiteral("REPLACE"), QStringLiteral("STRCONV")};
    // The dollar check comes before chopped(1), so the chop always removes exactly that '$' and
    // never runs on an empty string.
    if (!nomeMaiusculo.endsWith(QLatin1Char('$')))
        return {};
    // Only one trailing '$' is removed, so "LEFT$$" leaves "LEFT$", which is not in the list and
    // gives empty.
    const QString base = nomeMaiusculo.chopped(1);
    return formas.contains(base) ? base : QString();
}

// Returns the whole table, internal entries included, with its length taken from the array size.
// Any storage that registers these functions sees exactly the same entries the translator uses.
std::span<const FuncaoJet> funcoesRegistradas()
{
    // The array converts implicitly to a span over all of its elements. No copy is made.
    return kFuncoes;
}

// Unlike funcaoJet, this also finds the internal entries, because every entry has a non-null
// nomeSqlite. "jet_cat", for example, returns the Concatenar entry.
const FuncaoJet *funcaoRegistrada(const QString &nomeSqlite)
{
    // A linear scan that returns the first match. Names are compared exactly, so "JET_CAT" does
    // not match.
    for (const FuncaoJet &f : funcoesRegistradas())
        if (nomeSqlite == QLatin1String(f.nomeSqlite))
            return &f;
    // The name is not registered by any entry.
    return nullptr;
}

// Toda chamada passa por aqui: o tradutor confere o número de argumentos, mas
// uma função nunca lê um argumento que não veio. Acima do máximo ficam os
// argumentos extras que o tradutor acrescenta (o tipo DAO da origem).
void chamarFuncaoJet(funcoes::Contexto *ctx, int argc, funcoes::Valor **argv)
{
    // The user data attached to the SQLite function must be the FuncaoJet entry itself, that is,
    // an element of kFuncoes. That is how one dispatcher serves every function.
    const auto *f = static_cast<const FuncaoJet *>(ctx->dados());
    // Only the minimum is checked here. This guarantees, for instance, that fConcatenar can read
    // argv[0] and argv[1], and that CVAR called with no argument fails with ChamadaInvalida
    // instead of reading past argv.
    if (argc < f->minimo)
        return funcoes::falhar(ctx, erro::ChamadaInvalida);
    // For aggregates, escalar is the per-row step. The four dispersion aggregates share the step
    // fPassoDispersao, and the money and decimal sums and averages share fPassoSomaExata.
    f->escalar(ctx, argc, argv);
}

// Must be registered only for entries whose final is non-null. In kFuncoes those are FIRST, LAST,
// the STDEV/VAR family and the exact sums and averages.
void finalizarAgregadoJet(funcoes::Contexto *ctx)
{
    // The final function is what tells entries with a shared step apart. STDEV and VARP accumulate
    // through the same fPassoDispersao, and only fimStdev versus fimVarp produces the different
    // results.
    static_cast<const FuncaoJet *>(ctx->dados())->final(ctx);
}

}  // namespace jet
