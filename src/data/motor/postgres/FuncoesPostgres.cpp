// A tabela das funções do Jet no servidor: para cada função do registro, a
// função do schema jet e como cada argumento entra nela.
#include "data/motor/comum/ErroJet.h"
#include "data/motor/postgres/FuncoesPostgres.h"

#include "data/motor/comum/TiposDao.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace jet {

namespace {

using T = TipoExpr;

// Como um argumento entra na função do servidor.
enum class Classe : char {
    // The letter values are the ones written in Assinatura::classes: fixa casts each letter
    // straight to Classe, so a letter with no enumerator here matches no case in converter and the
    // argument passes through unchanged.
    Texto = 't',     // como o motor local: números como o VB, datas como número
    TextoData = 'T', // como CStr: também as datas escritas como data
    Numero = 'n',    // número; texto lido como o VB, também datas
    Operando = 'o',  // número; texto lido como o VB, sem datas (operadores)
    Data = 'd',      // data; texto só se for dia/mês/ano
    Condicao = 'l',  // boolean; Nulo e o que não converte são falso
};

// fixa reads one letter of classes for each argument it receives, so the string needs a letter for
// every argument position the function can take; an empty string means a function with no
// arguments.
struct Assinatura {
    const char *funcao;   // no schema jet
    const char *classes;  // uma letra por argumento
    TipoExpr retorno;
};

// As funções de forma fixa, pelo nome registrado no SQLite. As que dependem
// do tipo dos argumentos (Int, Nz, IIf, os operadores...) são montadas à parte.
const QHash<QString, Assinatura> &assinaturas()
{
    // Built once, on first use. Example: "jet_mid" with "tnn" turns Mid(x, 2, 3) into jet.mid with
    // x as text and the two counts as double precision.
    static const QHash<QString, Assinatura> tabela = {
        {"jet_cdbl", {"cdbl", "n", T::Duplo}},
        {"jet_csng", {"csng", "n", T::Duplo}},
        {"jet_ccur", {"ccur", "n", T::Moeda}},
        {"jet_clng", {"clng", "n", T::Inteiro}},
        {"jet_cint", {"cint", "n", T::Inteiro}},
        {"jet_cbyte", {"cbyte", "n", T::Inteiro}},
        {"jet_cdate", {"cdate", "d", T::Data}},
        {"jet_cstr", {"cstr", "T", T::Texto}},
        {"jet_val", {"val", "t", T::Duplo}},
        {"jet_str", {"str", "n", T::Texto}},
        {"jet_sgn", {"sgn", "n", T::Inteiro}},
        {"jet_sqr", {"sqr", "n", T::Duplo}},
        {"jet_log", {"log", "n", T::Duplo}},
        {"jet_exp", {"exp", "n", T::Duplo}},
        {"jet_atn", {"atn", "n", T::Duplo}},
        {"jet_sin", {"sin", "n", T::Duplo}},
        {"jet_cos", {"cos", "n", T::Duplo}},
        {"jet_tan", {"tan", "n", T::Duplo}},
        {"jet_ucase", {"ucase", "t", T::Texto}},
        {"jet_lcase", {"lcase", "t", T::Texto}},
        {"jet_len", {"len", "t", T::Inteiro}},
        {"jet_mid", {"mid", "tnn", T::Texto}},
        {"jet_left", {"left", "tn", T::Texto}},
        {"jet_right", {"right", "tn", T::Texto}},
        {"jet_trim", {"trim", "t", T::Texto}},
        {"jet_ltrim", {"ltrim", "t", T::Texto}},
        {"jet_rtrim", {"rtrim", "t", T::Texto}},
        {"jet_space", {"space", "n", T::Texto}},
        {"jet_instrrev", {"instrrev", "ttnn", T::Inteiro}},
        {"jet_replace", {"replace", "tttnnn", T::Texto}},
        {"jet_strcomp", {"strcomp", "ttn", T::Inteiro}},
        {"jet_asc", {"asc", "t", T::Inteiro}},
        {"jet_chr", {"chr", "n", T::Texto}},
        {"jet_now", {"agora", "", T::Data}},
        {"jet_date", {"hoje", "", T::Data}},
        {"jet_time", {"hora_atual", "", T::Data}},
        {"jet_datevalue", {"datevalue", "d", T::Data}},
        {"jet_timevalue", {"timevalue", "d", T::Data}},
        {"jet_year", {"year", "d", T::Inteiro}},
        {"jet_month", {"month", "d", T::Inteiro}},
        {"jet_day", {"day", "d", T::Inteiro}},
        {"jet_hour", {"hour", "d", T::Inteiro}},
        {"jet_minute", {"minute", "d", T::Inteiro}},
        {"jet_second", {"second", "d", T::Inteiro}},
        {"jet_weekday", {"weekday", "dn", T::Inteiro}},
        {"jet_weekdayname", {"weekdayname", "nln", T::Texto}},
        {"jet_monthname", {"monthname", "nl", T::Texto}},
        {"jet_dateadd", {"dateadd", "tnd", T::Data}},
        {"jet_datediff", {"datediff", "tddnn", T::Inteiro}},
        {"jet_datepart", {"datepart", "tdnn", T::Inteiro}},
        {"jet_dateserial", {"dateserial", "nnn", T::Data}},
        {"jet_timeserial", {"timeserial", "nnn", T::Data}},
        {"jet_stdev", {"stdev", "o", T::Duplo}},
        {"jet_stdevp", {"stdevp", "o", T::Duplo}},
        {"jet_var", {"var", "o", T::Duplo}},
        {"jet_varp", {"varp", "o", T::Duplo}},
        {"jet_cat", {"cat", "TT", T::Texto}},
        {"jet_div", {"div", "oo", T::Duplo}},
        {"jet_idiv", {"idiv", "oo", T::Inteiro}},
        {"jet_mod", {"mod", "oo", T::Inteiro}},
        {"jet_pot", {"pot", "oo", T::Duplo}},
        {"jet_ascw", {"ascw", "t", T::Inteiro}},
        {"jet_chrw", {"chrw", "n", T::Texto}},
        {"jet_strreverse", {"strreverse", "t", T::Texto}},
        {"jet_strconv", {"strconv", "tnn", T::Texto}},
        {"jet_fv", {"fv", "nnnnn", T::Duplo}},
        {"jet_pv", {"pv", "nnnnn", T::Duplo}},
        {"jet_pmt", {"pmt", "nnnnn", T::Duplo}},
        {"jet_nper", {"nper", "nnnnn", T::Duplo}},
        {"jet_ipmt", {"ipmt", "nnnnnn", T::Duplo}},
        {"jet_ppmt", {"ppmt", "nnnnnn", T::Duplo}},
        {"jet_rate", {"rate", "nnnnnn", T::Duplo}},
        {"jet_sln", {"sln", "nnn", T::Duplo}},
        {"jet_syd", {"syd", "nnnn", T::Duplo}},
        {"jet_ddb", {"ddb", "nnnnn", T::Duplo}},
        {"jet_formatnumber", {"formatnumber", "nnnnn", T::Texto}},
        {"jet_formatpercent", {"formatpercent", "nnnnn", T::Texto}},
        {"jet_formatcurrency", {"formatcurrency", "nnnnn", T::Texto}},
        {"jet_formatdatetime", {"formatdatetime", "dn", T::Texto}},
        {"jet_rnd", {"rnd", "n", T::Duplo}},
        {"jet_timer", {"timer", "", T::Duplo}},
        {"jet_rgb", {"rgb", "nnn", T::Inteiro}},
        {"jet_qbcolor", {"qbcolor", "n", T::Inteiro}},
        {"jet_partition", {"partition", "nnnn", T::Texto}},
    };
    return tabela;
}

bool numerico(TipoExpr t)
{
    // Data and Logico count as numbers because both reach the server as plain numeric values and
    // are converted through double precision.
    return t == T::Inteiro || t == T::Logico || t == T::Duplo || t == T::Moeda || t == T::Data || t == T::Decimal;
}

bool exato(TipoExpr t)
{
    // The two types kept as numeric on the server instead of double precision.
    return t == T::Moeda || t == T::Decimal;
}

// "$3" ou 'abc': parâmetro ou literal sem tipo, que o servidor só aceita
// onde uma função tem uma forma só, ou com um cast.
bool semTipo(const QString &sql)
{
    // Matches only a lone positional parameter such as $3 or a single quoted literal, with doubled
    // quotes inside as in 'it''s', plus surrounding blanks; an expression like 'a' || 'b' does not
    // match.
    static const QRegularExpression re(QStringLiteral(R"(^\s*(\$\d+|'([^']|'')*')\s*$)"));
    return re.match(sql).hasMatch();
}

QString entre(const QString &sql)
{
    return QLatin1Char('(') + sql + QLatin1Char(')');
}

QString comoDouble(const QString &sql)
{
    // The parentheses make the cast apply to the whole expression: a + b becomes (a + b)::double
    // precision.
    return entre(sql) + QLatin1String("::double precision");
}

// Texto sem a collation da coluna: as funções buscam e comparam dentro do
// texto, o que a collation não determinística jet.jet não permite.
QString comoTexto(const QString &sql)
{
    // Example: x becomes ((x)::text COLLATE "default").
    return QLatin1String("(") + entre(sql) + QLatin1String("::text COLLATE \"default\")");
}

// Um valor de tipo que só o servidor sabe: a função de conversão tem uma
// forma para texto e outras para números, e o servidor escolhe.
QString variante(const QString &sql)
{
    // An untyped literal or parameter is forced to text so that a function with several overloads
    // gets a single choice; any other expression keeps its own server type.
    return semTipo(sql) ? comoTexto(sql) : entre(sql);
}

QString converter(Classe classe, const QString &sql, TipoExpr tipo)
{
    // Picks the conversion from the argument class and the static type of the expression; a Nulo
    // type always becomes a typed NULL, and an unknown or variant type is left for the server's
    // overloads.
    switch (classe) {
    case Classe::Texto:
    case Classe::TextoData:
        if (tipo == T::Texto)
            return comoTexto(sql);
        // Only the TextoData class writes a date as a date; the Texto class falls through and
        // writes the stored number.
        if (tipo == T::Data && classe == Classe::TextoData)
            return QLatin1String("jet.texto_data(") + comoDouble(sql) + QLatin1Char(')');
        // Moeda e decimal por CStr e &: todos os algarismos, com vírgula.
        if (exato(tipo) && classe == Classe::TextoData)
            return QLatin1String("replace(trim_scale(") + entre(sql) + QLatin1String("::numeric)::text, '.', ',')");
        // Inteiro escrito com todos os algarismos, também além de quinze.
        if (tipo == T::Inteiro || tipo == T::Logico)
            return QLatin1Char('(') + entre(sql) + QLatin1String("::bigint::text)");
        // Duplo and, under the Texto class, Data go through jet.texto with a double precision
        // argument.
        if (numerico(tipo))
            return QLatin1String("jet.texto(") + comoDouble(sql) + QLatin1Char(')');
        if (tipo == T::Nulo)
            return QStringLiteral("NULL::text");
        // variante already returns a parenthesized expression, so this concatenation forms the
        // call jet.texto(...), then drops the collation again.
        return QLatin1String("(jet.texto") + variante(sql) + QLatin1String(" COLLATE \"default\")");
    case Classe::Numero:
    case Classe::Operando:
    case Classe::Data: {
        if (numerico(tipo))
            return comoDouble(sql);
        if (tipo == T::Nulo)
            return QStringLiteral("NULL::double precision");
        // A text expression loses the column collation before conversion; anything else is left
        // for the server to resolve.
        const QString valor = tipo == T::Texto ? comoTexto(sql) : variante(sql);
        if (classe == Classe::Data)
            return QLatin1String("jet.data(") + valor + QLatin1Char(')');
        // The false flag is the only difference between Operando and Numero in the generated SQL,
        // e.g. jet.numero(x, false) versus jet.numero(x).
        return QLatin1String("jet.numero(") + valor + (classe == Classe::Operando ? QLatin1String(", false)") : QLatin1String(")"));
    }
    case Classe::Condicao:
        if (numerico(tipo))
            return QLatin1String("jet.verdade(") + comoDouble(sql) + QLatin1Char(')');
        // Under the Condicao class a Nulo is the literal false rather than a typed NULL.
        if (tipo == T::Nulo)
            return QStringLiteral("false");
        return QLatin1String("jet.verdade(") + (tipo == T::Texto ? comoTexto(sql) : variante(sql)) + QLatin1Char(')');
    }
    // Reached only for a Classe value outside the enumerators, such as an unknown letter from a
    // signature.
    return sql;
}

QString chamada(const QString &funcao, const QStringList &args)
{
    // Example: chamada("mid", {a, b}) gives jet.mid(a, b).
    return QLatin1String("jet.") + funcao + QLatin1Char('(') + args.join(QLatin1String(", ")) + QLatin1Char(')');
}

QString tipoPg(TipoExpr t)
{
    // Maps an expression type to the server type used in casts; Nulo, Variante and any other type
    // fall back to text.
    switch (t) {
    case T::Texto: return QStringLiteral("text");
    case T::Logico: return QStringLiteral("smallint");
    case T::Inteiro: return QStringLiteral("integer");
    case T::Moeda:
    case T::Decimal: return QStringLiteral("numeric");
    case T::Duplo:
    case T::Data: return QStringLiteral("double precision");
    default: return QStringLiteral("text");
    }
}

// Tipo comum dos valores que uma escolha (IIf, Nz, Switch, Choose) pode
// devolver: o servidor exige um só. Texto com número vira texto.
TipoExpr tipoComum(const std::vector<TipoExpr> &tipos)
{
    // Folds the types pairwise, skipping Nulo and reading Variante as Texto. Examples: {Inteiro,
    // Moeda} gives Moeda, {Inteiro, Data} gives Duplo, {Decimal, Moeda} gives Decimal, {Moeda,
    // Texto} gives Texto, {Logico, Inteiro} gives Inteiro; an all-Nulo or empty list stays Nulo.
    TipoExpr comum = T::Nulo;
    for (TipoExpr t : tipos) {
        if (t == T::Nulo)
            continue;
        if (t == T::Variante)
            t = T::Texto;
        if (comum == T::Nulo || comum == t)
            comum = t;
        else if (comum == T::Texto || t == T::Texto)
            comum = T::Texto;
        else if (comum == T::Duplo || t == T::Duplo || comum == T::Data || t == T::Data)
            comum = T::Duplo;
        else if (comum == T::Decimal || t == T::Decimal)
            comum = T::Decimal;
        else if (comum == T::Moeda || t == T::Moeda)
            comum = T::Moeda;
        else
            comum = T::Inteiro;
    }
    return comum;
}

QString noTipo(const QString &sql, TipoExpr tipo, TipoExpr comum)
{
    // A Nulo value, or a choice whose values are all Nulo, becomes a NULL typed with the common
    // type, or text when there is none.
    if (tipo == T::Nulo || comum == T::Nulo)
        return QLatin1String("NULL::") + tipoPg(comum == T::Nulo ? T::Texto : comum);
    if (comum == T::Texto)
        return converter(Classe::Texto, sql, tipo);
    // Integer and logical values are left uncast under an integer common type.
    if (comum == T::Inteiro && (tipo == T::Inteiro || tipo == T::Logico))
        return entre(sql);
    // Example: an Inteiro under a Duplo common type becomes (x)::double precision.
    return entre(sql) + QLatin1String("::") + tipoPg(comum);
}

// Os valores de uma escolha, a partir de primeiro, de passo em passo; cada
// um vem depois do seu texto em quando.
ChamadaPostgres escolha(const QString &antes, const QStringList &quando, const QStringList &args,
                        const std::vector<TipoExpr> &tipos, qsizetype primeiro, qsizetype passo, const QString &depois)
{
    // The values sit at primeiro, primeiro + passo, and so on, and quando[k] is written before the
    // k-th value, so quando needs one entry per value. Example for IIf(c, 1, 2.5): primeiro 1,
    // passo 1, common type Duplo, giving (CASE WHEN c THEN (1)::double precision ELSE
    // (2.5)::double precision END).
    std::vector<TipoExpr> valores;
    for (qsizetype i = primeiro; i < args.size(); i += passo)
        valores.push_back(tipos[static_cast<size_t>(i)]);
    const TipoExpr comum = tipoComum(valores);
    QString sql = antes;
    for (qsizetype i = primeiro, k = 0; i < args.size(); i += passo, ++k)
        sql += quando[k] + noTipo(args[i], tipos[static_cast<size_t>(i)], comum);
    return {sql + depois, comum};
}

ChamadaPostgres fixa(const Assinatura &a, const QStringList &args, const std::vector<TipoExpr> &tipos)
{
    QStringList convertidos;
    // Each argument converted by the class letter at its position.
    for (qsizetype i = 0; i < args.size(); ++i)
        convertidos << converter(static_cast<Classe>(a.classes[i]), args[i], tipos[static_cast<size_t>(i)]);
    return {chamada(QLatin1String(a.funcao), convertidos), a.retorno};
}

// Int, Fix, Abs e Round guardam o tipo: inteiro continua inteiro, moeda
// continua exata; o resto é real.
ChamadaPostgres numerica(const QString &nome, const QStringList &args, const std::vector<TipoExpr> &tipos)
{
    const TipoExpr t = tipos[0];
    // A Nulo argument yields an untyped NULL and the Nulo type, so the caller sees that the result
    // is always null.
    if (t == T::Nulo)
        return {QStringLiteral("NULL"), T::Nulo};
    const bool inteiro = t == T::Inteiro || t == T::Logico;
    const bool abs = nome == QLatin1String("abs"), round = nome == QLatin1String("round");
    // Int e Fix de um inteiro são ele mesmo.
    if (inteiro && !abs && !round)
        return {entre(args[0]), t};
    // Integers go through bigint and exact values through numeric, so the server functions get the
    // exact overload; any other type is read as a double.
    const QString valor = inteiro    ? entre(args[0]) + QLatin1String("::bigint")
                          : exato(t) ? entre(args[0]) + QLatin1String("::numeric")
                                     : converter(Classe::Numero, args[0], t);
    // Example: Round on a Moeda keeps Moeda, Round on a Texto returns Duplo.
    const TipoExpr retorno = inteiro || exato(t) ? t : T::Duplo;
    // Abs uses the server's own abs, not a function of the jet schema.
    if (abs)
        return {QLatin1String("abs") + entre(valor), retorno};
    QStringList convertidos{valor};
    // Extra arguments, such as the digits of Round, are passed as numbers: Round(m, 2) with m
    // Moeda gives jet.round((m)::numeric, (2)::double precision).
    for (qsizetype i = 1; i < args.size(); ++i)
        convertidos << converter(Classe::Numero, args[i], tipos[static_cast<size_t>(i)]);
    return {chamada(nome, convertidos), retorno};
}

// Um número exato do servidor: numeric, ou o texto lido como o VB lê.
QString comoNumeric(const QString &sql, TipoExpr t)
{
    // Other types go through jet.numero without date reading, then to numeric; a Duplo becomes
    // (x)::double precision::numeric.
    if (exato(t) || t == T::Inteiro || t == T::Logico)
        return entre(sql) + QLatin1String("::numeric");
    return converter(Classe::Operando, sql, t) + QLatin1String("::numeric");
}

// DECIMAL: mais de 28 algarismos estoura (erro dado), como no Access.
QString decimalNaFaixa(const QString &valor, int numeroErro)
{
    // The value is written twice, in the test and in the ELSE branch.
    return QStringLiteral("(CASE WHEN abs(%1) >= 1e28 THEN jet.erro(%2)::numeric ELSE %1 END)").arg(valor).arg(numeroErro);
}

// Gravação numa coluna do tipo DAO dado, como o Jet a converte; args[3] e
// args[4], quando vêm, são a precisão e a escala de uma coluna DECIMAL.
ChamadaPostgres gravacao(const QStringList &args, TipoExpr t, int tipoDao)
{
    const QString &valor = args[0];
    // Built once and shared by the integer, currency, single and double branches.
    const QString operando = converter(Classe::Operando, valor, t);
    switch (tipoDao) {
    case dbBoolean:
        return {chamada(QStringLiteral("conv_logico"),
                        {numerico(t) ? comoDouble(valor) : t == T::Nulo ? QStringLiteral("NULL::double precision")
                                                                        : converter(Classe::Texto, valor, t)}),
                T::Logico};
    case dbByte:
    case dbInteger:
    case dbLong: {
        // The range passed to jet.conv_inteiro depends on the DAO column type.
        const QString faixa = tipoDao == dbLong      ? QStringLiteral("-2147483648, 2147483647")
                              : tipoDao == dbInteger ? QStringLiteral("-32768, 32767")
                                                     : QStringLiteral("0, 255");
        return {QStringLiteral("jet.conv_inteiro(%1, %2)").arg(operando, faixa), T::Inteiro};
    }
    case dbCurrency:
        // A Moeda value is already exact and is only cast to numeric(19,4).
        if (t == T::Moeda)
            return {entre(valor) + QLatin1String("::numeric(19,4)"), T::Moeda};
        // A Decimal value is rounded to four places and checked against the currency range before
        // the cast; outside it raises EstouroCampoNumerico.
        if (t == T::Decimal)
            return {QStringLiteral("(CASE WHEN round(%1, 4) > 922337203685477.5807 OR round(%1, 4) < -922337203685477.5808 "
                                   "THEN jet.erro(%2)::numeric ELSE round(%1, 4) END)::numeric(19,4)")
                        .arg(comoNumeric(valor, t)).arg(erro::EstouroCampoNumerico),
                    T::Moeda};
        return {chamada(QStringLiteral("conv_moeda"), {operando}), T::Moeda};
    case dbSingle: return {chamada(QStringLiteral("conv_single"), {operando}), T::Duplo};
    case dbDouble: return {operando, T::Duplo};
    case dbDecimal: {
        if (t == T::Nulo)
            return {QStringLiteral("NULL::numeric"), T::Decimal};
        // Without precision and scale only the 28-digit limit is checked.
        if (args.size() < 5)
            return {decimalNaFaixa(comoNumeric(valor, t), erro::EstouroCampoNumerico), T::Decimal};
        // Example: precision 5, scale 2 rounds to two places and rejects any absolute value from
        // 1e3 up, so 999.99 is stored and 1000.00 raises EstouroCampoNumerico.
        const int precisao = args[3].toInt(), escala = args[4].toInt();
        return {QStringLiteral("(CASE WHEN abs(round(%1, %2)) >= 1e%3 THEN jet.erro(%4)::numeric ELSE round(%1, %2) END)")
                    .arg(comoNumeric(valor, t)).arg(escala).arg(precisao - escala).arg(erro::EstouroCampoNumerico),
                T::Decimal};
    }
    case dbDate: return {chamada(QStringLiteral("conv_data"), {converter(Classe::Data, valor, t)}), T::Data};
    case dbText:
    case dbMemo: return {converter(Classe::TextoData, valor, t), T::Texto};
    // Any other DAO type leaves the value as it is, with its source type.
    default: return {entre(valor), t};
    }
}

// As que dependem do tipo dos argumentos; nullopt se não é uma delas.
std::optional<ChamadaPostgres> especial(const QString &nome, const QStringList &args, const std::vector<TipoExpr> &tipos)
{
    const qsizetype n = args.size();
    auto tipo = [&](qsizetype i) { return tipos[static_cast<size_t>(i)]; };
    // The condition is args[0]; the two values from args[1] on are cast to their common type.
    if (nome == QLatin1String("jet_iif"))
        return escolha(QLatin1String("(CASE WHEN ") + converter(Classe::Condicao, args[0], tipos[0]),
                       {QStringLiteral(" THEN "), QStringLiteral(" ELSE ")}, args, tipos, 1, 1, QStringLiteral(" END)"));
    if (nome == QLatin1String("jet_nz")) {
        // Nz(x) numa consulta: Nulo vira texto vazio, salvo um número pelo tipo (0).
        if (n == 1) {
            // A numeric argument keeps its type and defaults to 0; anything else is read as text
            // and defaults to ''. Example: Nz(qtd) with qtd Inteiro gives coalesce((qtd), 0) typed
            // Inteiro.
            const TipoExpr t = numerico(tipos[0]) ? tipoComum({tipos[0]}) : T::Texto;
            const QString zero = t == T::Texto ? QStringLiteral("''") : QStringLiteral("0");
            return ChamadaPostgres{QLatin1String("coalesce(") + noTipo(args[0], tipos[0], t) + QLatin1String(", ") + zero
                                       + QLatin1Char(')'),
                                   t};
        }
        // With more arguments, coalesce over all of them cast to their common type.
        return escolha(QStringLiteral("coalesce("), {QString(), QStringLiteral(", ")}, args, tipos, 0, 1,
                       QStringLiteral(")"));
    }
    if (nome == QLatin1String("jet_switch")) {
        // An odd count means a condition without a value; it becomes a call to jet.erro(5) typed
        // Variante.
        if (n % 2 != 0)
            return ChamadaPostgres{QStringLiteral("jet.erro(5)"), T::Variante};
        QStringList quando;
        // Conditions sit at even positions and values at odd ones, one WHEN per pair.
        for (qsizetype i = 0; i < n; i += 2)
            quando << QLatin1String(" WHEN ") + converter(Classe::Condicao, args[i], tipo(i)) + QLatin1String(" THEN ");
        return escolha(QStringLiteral("(CASE"), quando, args, tipos, 1, 2, QStringLiteral(" END)"));
    }
    if (nome == QLatin1String("jet_choose")) {
        QStringList quando;
        // The index is truncated and compared with 1, 2, ...: Choose(2.7, a, b, c) picks b; an
        // index with no match leaves the CASE without a branch, giving NULL.
        for (qsizetype i = 1; i < n; ++i)
            quando << QStringLiteral(" WHEN %1 THEN ").arg(i);
        return escolha(QLatin1String("(CASE trunc(") + converter(Classe::Numero, args[0], tipos[0]) + QLatin1Char(')'),
                       quando, args, tipos, 1, 1, QStringLiteral(" END)"));
    }
    // CVar keeps both the expression and its static type.
    if (nome == QLatin1String("jet_cvar"))
        return ChamadaPostgres{tipos[0] == T::Nulo ? QStringLiteral("NULL") : variante(args[0]), tipos[0]};
    if (nome == QLatin1String("jet_cvdate"))
        return ChamadaPostgres{converter(Classe::Data, args[0], tipos[0]), T::Data};
    // Yields -1 or 0 as smallint, the same truth values as the logical type elsewhere.
    if (nome == QLatin1String("jet_isnull"))
        return ChamadaPostgres{QLatin1String("(CASE WHEN ") + variante(args[0])
                                   + QLatin1String(" IS NULL THEN -1 ELSE 0 END)::smallint"),
                               T::Logico};
    // Uma data não é número, embora o servidor a guarde como um.
    if (nome == QLatin1String("jet_isnumeric") && tipos[0] == T::Data)
        return ChamadaPostgres{
            // Always 0, but the argument is still written into the expression as a double.
            QStringLiteral("(CASE WHEN %1 IS NULL THEN 0 ELSE 0 END)::smallint").arg(comoDouble(args[0])), T::Logico};
    if (nome == QLatin1String("jet_isnumeric") || nome == QLatin1String("jet_cbool")) {
        // Strips the "jet_" prefix: jet_cbool calls jet.cbool.
        const QString funcao = nome.mid(4);
        if (numerico(tipos[0]) || tipos[0] == T::Nulo)
            return ChamadaPostgres{chamada(funcao, {comoDouble(args[0])}), T::Logico};
        return ChamadaPostgres{chamada(funcao, {tipos[0] == T::Texto ? comoTexto(args[0]) : variante(args[0])}), T::Logico};
    }
    if (nome == QLatin1String("jet_hex") || nome == QLatin1String("jet_oct"))
        return ChamadaPostgres{
            // The second argument tells jet.em_base whether the source was an integer; the third
            // is the base.
            chamada(QStringLiteral("em_base"),
                    {converter(Classe::Numero, args[0], tipos[0]),
                     tipos[0] == T::Inteiro || tipos[0] == T::Logico ? QStringLiteral("true") : QStringLiteral("false"),
                     nome == QLatin1String("jet_hex") ? QStringLiteral("16") : QStringLiteral("8")}),
            T::Texto};
    if (nome == QLatin1String("jet_vartype") || nome == QLatin1String("jet_typename")) {
        const QString valor = tipos[0] == T::Nulo ? QStringLiteral("NULL::text") : variante(args[0]);
        // When a static type code is known the result is that code, or 1 for a NULL value;
        // otherwise the server works it out from pg_typeof and the null test.
        const int estatico = tipoVbDoTipo(tipos[0]);
        const QString k = estatico
                              ? QStringLiteral("(CASE WHEN %1 IS NULL THEN 1 ELSE %2 END)").arg(valor).arg(estatico)
                              : QStringLiteral("jet.vartype_de(pg_typeof(%1)::text, %1 IS NULL)").arg(valor);
        return nome == QLatin1String("jet_vartype")
                   ? ChamadaPostgres{k, T::Inteiro}
                   : ChamadaPostgres{chamada(QStringLiteral("typename_de"), {k}), T::Texto};
    }
    // Numa consulta nenhum valor é vazio, erro, matriz ou objeto.
    if (nome == QLatin1String("jet_isempty") || nome == QLatin1String("jet_iserror")
        || nome == QLatin1String("jet_isarray") || nome == QLatin1String("jet_isobject"))
        return ChamadaPostgres{tipos[0] == T::Nulo
                                   ? QStringLiteral("0::smallint")
                                   : QStringLiteral("(CASE WHEN %1 IS NULL THEN 0 ELSE 0 END)::smallint")
                                         .arg(numerico(tipos[0]) ? comoDouble(args[0]) : variante(args[0])),
                               T::Logico};
    // A NULL input raises jet.erro(94); anything else is converted to numeric and range checked
    // with Estouro.
    if (nome == QLatin1String("jet_cdec"))
        return ChamadaPostgres{QStringLiteral("(CASE WHEN %1 IS NULL THEN jet.erro(94)::numeric ELSE %2 END)")
                                   .arg(tipos[0] == T::Nulo ? QStringLiteral("NULL") : variante(args[0]),
                                        decimalNaFaixa(tipos[0] == T::Nulo ? QStringLiteral("NULL::numeric")
                                                                           : comoNumeric(args[0], tipos[0]),
                                                       erro::Estouro)),
                               T::Decimal};
    if (nome == QLatin1String("jet_sem_nulo"))
        return ChamadaPostgres{chamada(QStringLiteral("cstr"), {converter(Classe::TextoData, args[0], tipos[0])}),
                               T::Texto};
    if (nome == QLatin1String("jet_isdate")) {
        // Um número só é data quando a expressão é de data.
        if (tipos[0] == T::Data)
            return ChamadaPostgres{QLatin1String("(CASE WHEN ") + entre(args[0])
                                       + QLatin1String(" IS NULL THEN 0 ELSE -1 END)::smallint"),
                                   T::Logico};
        // Any other numeric type, or Nulo, is never a date.
        if (numerico(tipos[0]) || tipos[0] == T::Nulo)
            return ChamadaPostgres{QStringLiteral("0::smallint"), T::Logico};
        // Text and variant values are checked by the server from their text form.
        return ChamadaPostgres{chamada(QStringLiteral("isdate"), {converter(Classe::TextoData, args[0], tipos[0])}), T::Logico};
    }
    if (nome == QLatin1String("jet_string")) {
        // The character argument keeps a number as a double and a text as text, so jet.string gets
        // one of its forms.
        const QString c = numerico(tipos[1]) || tipos[1] == T::Nulo ? comoDouble(args[1])
                          : tipos[1] == T::Texto                   ? comoTexto(args[1])
                                                                   : variante(args[1]);
        return ChamadaPostgres{chamada(QStringLiteral("string"), {converter(Classe::Numero, args[0], tipos[0]), c}),
                               T::Texto};
    }
    if (nome == QLatin1String("jet_instr")) {
        // With two arguments both are texts; with more the start position comes first, as in
        // "nttn".
        const char *classes = n == 2 ? "tt" : "nttn";
        return fixa({"instr", classes, T::Inteiro}, args, tipos);
    }
    if (nome == QLatin1String("jet_int") || nome == QLatin1String("jet_fix") || nome == QLatin1String("jet_abs")
        || nome == QLatin1String("jet_round"))
        return numerica(nome.mid(4), args, tipos);
    if (nome == QLatin1String("jet_first") || nome == QLatin1String("jet_last")) {
        // First and Last keep the source type in the result.
        const QString valor = tipos[0] == T::Nulo   ? QStringLiteral("NULL::text")
                              : tipos[0] == T::Texto ? comoTexto(args[0])
                                                     : variante(args[0]);
        return ChamadaPostgres{chamada(nome.mid(4), {valor}), tipos[0]};
    }
    if (nome == QLatin1String("jet_soma")) {
        auto ehTexto = [](TipoExpr t) { return t == T::Texto || t == T::Variante; };
        // A Nulo on either side gives a NULL double without a call.
        if (tipos[0] == T::Nulo || tipos[1] == T::Nulo)
            return ChamadaPostgres{QStringLiteral("NULL::double precision"), T::Duplo};
        // Only when both sides are text or variant is jet.soma called with texts, typed Texto; one
        // number on either side makes it a numeric sum typed Duplo.
        if (ehTexto(tipos[0]) && ehTexto(tipos[1]))
            return ChamadaPostgres{chamada(QStringLiteral("soma"), {converter(Classe::Texto, args[0], tipos[0]),
                                                                   converter(Classe::Texto, args[1], tipos[1])}),
                                   T::Texto};
        return ChamadaPostgres{chamada(QStringLiteral("soma"), {converter(Classe::Operando, args[0], tipos[0]),
                                                               converter(Classe::Operando, args[1], tipos[1])}),
                               T::Duplo};
    }
    // a - b e a * b com texto: jet.numero recusa o texto que não é número (3464).
    if (nome == QLatin1String("jet_sub") || nome == QLatin1String("jet_mult")) {
        // Written as the server operator between two numbers read without dates.
        const QString op = nome == QLatin1String("jet_sub") ? QStringLiteral(" - ") : QStringLiteral(" * ");
        return ChamadaPostgres{QLatin1Char('(') + converter(Classe::Operando, args[0], tipos[0]) + op
                                   + converter(Classe::Operando, args[1], tipos[1]) + QLatin1Char(')'),
                               T::Duplo};
    }
    if (nome == QLatin1String("jet_soma_moeda")) {
        const TipoExpr t = tipos[0];
        // A Moeda value goes straight to numeric; anything else passes through jet.moeda first.
        const QString valor = t == T::Moeda ? entre(args[0]) + QLatin1String("::numeric")
                                            : chamada(QStringLiteral("moeda"), {converter(Classe::Operando, args[0], t)});
        return ChamadaPostgres{chamada(QStringLiteral("soma_moeda"), {valor}), T::Moeda};
    }
    if (nome == QLatin1String("jet_format")) {
        const TipoExpr t = tipos[0];
        // Inteiro com a sua forma: o texto dele tem todos os algarismos.
        QStringList convertidos{t == T::Inteiro || t == T::Logico ? entre(args[0]) + QLatin1String("::bigint")
                                : numerico(t) || t == T::Nulo     ? comoDouble(args[0])
                                : t == T::Texto                   ? comoTexto(args[0])
                                                                  : variante(args[0])};
        // The second argument is the format text; any later ones are numbers.
        for (qsizetype i = 1; i < n; ++i)
            convertidos << converter(i == 1 ? Classe::Texto : Classe::Numero, args[i], tipo(i));
        // Uma data sem formato sai como data, não como o número que ela guarda.
        if (n == 1 && t == T::Data)
            convertidos << QStringLiteral("'General Date'");
        return ChamadaPostgres{chamada(QStringLiteral("format"), convertidos), T::Texto};
    }
    if (nome == QLatin1String("jet_conv")) {
        bool ok = false;
        // args[1] must be a literal DAO type code; anything else leaves the call untranslated.
        const int tipoDao = args[1].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        // O tipo da origem, quando vem, diz que o número é uma data.
        const bool data = args.size() > 2 && args[2].trimmed().toInt() == dbDate;
        // The optional third argument, when equal to dbDate, makes the value convert as a date
        // whatever its static type.
        return gravacao(args, data ? T::Data : tipos[0], tipoDao);
    }
    // O numeric do servidor já é exato: a conta é a dele, com a faixa do tipo.
    if (nome == QLatin1String("jet_arit")) {
        if (tipos[0] == T::Nulo || tipos[1] == T::Nulo)
            return ChamadaPostgres{QStringLiteral("NULL::numeric"), T::Decimal};
        // Operation code "1" is addition, "2" subtraction and any other code multiplication.
        const QString op = args[2].trimmed() == QLatin1String("1")   ? QStringLiteral(" + ")
                           : args[2].trimmed() == QLatin1String("2") ? QStringLiteral(" - ")
                                                                     : QStringLiteral(" * ");
        const QString conta = QLatin1Char('(') + comoNumeric(args[0], tipos[0]) + op + comoNumeric(args[1], tipos[1]) + QLatin1Char(')');
        // A currency target goes through jet.moeda; anything else is a Decimal with the 28-digit
        // limit.
        if (args[3].trimmed().toInt() == dbCurrency)
            return ChamadaPostgres{chamada(QStringLiteral("moeda"), {conta}), T::Moeda};
        return ChamadaPostgres{decimalNaFaixa(conta, erro::Estouro), T::Decimal};
    }
    if (nome == QLatin1String("jet_texto_exato"))
        return ChamadaPostgres{converter(Classe::TextoData, args[0], tipos[0]), T::Texto};
    if (nome == QLatin1String("jet_real"))
        return ChamadaPostgres{numerico(tipos[0]) ? comoDouble(args[0]) : entre(args[0]), numerico(tipos[0]) ? T::Duplo : tipos[0]};
    // The average is taken in numeric and then passed through jet.moeda.
    if (nome == QLatin1String("jet_media_moeda"))
        return ChamadaPostgres{chamada(QStringLiteral("moeda"), {QLatin1String("avg(") + comoNumeric(args[0], tipos[0]) + QLatin1Char(')')}),
                               T::Moeda};
    if (nome == QLatin1String("jet_media_decimal"))
        return ChamadaPostgres{QLatin1String("avg(") + comoNumeric(args[0], tipos[0]) + QLatin1Char(')'), T::Decimal};
    // The sum is range checked after aggregation, raising Estouro beyond 28 digits.
    if (nome == QLatin1String("jet_soma_decimal"))
        return ChamadaPostgres{decimalNaFaixa(QLatin1String("sum(") + comoNumeric(args[0], tipos[0]) + QLatin1Char(')'), erro::Estouro),
                               T::Decimal};
    // Not a type-dependent function; the caller then looks it up in assinaturas.
    return std::nullopt;
}

}  // namespace

std::optional<ChamadaPostgres> chamadaPostgres(const FuncaoJet &f, const QStringList &todos,
                                               const std::vector<TipoExpr> &todosTipos)
{
    // Too few arguments, or a type list that doesn't pair one type with each argument, leaves the
    // call untranslated.
    if (todos.size() < f.minimo || static_cast<size_t>(todos.size()) != todosTipos.size())
        return std::nullopt;
    // Os argumentos além do máximo (o tipo DAO da origem, que o tradutor do
    // SQLite acrescenta) aqui já vêm no tipo de cada argumento.
    const qsizetype n = std::min<qsizetype>(todos.size(), f.maximo);
    // n never exceeds the number of arguments, so first(n) is always in range.
    QStringList args = todos.first(n);
    // Um lógico pode ser uma condição (boolean): vira -1/0 antes de tudo.
    for (qsizetype i = 0; i < n; ++i)
        if (todosTipos[static_cast<size_t>(i)] == T::Logico)
            args[i] = QLatin1String("jet.logico_valor(") + args[i] + QLatin1Char(')');
    // The types are cut to the same n, so every later index into tipos matches args.
    const std::vector<TipoExpr> tipos(todosTipos.begin(), todosTipos.begin() + n);
    const QString nome = QLatin1String(f.nomeSqlite);
    // CStr de um Single (o tipo vem no argumento a mais): sete algarismos.
    if (nome == QLatin1String("jet_cstr") && todos.size() > 1 && todos[1].trimmed().toInt() == dbSingle)
        return ChamadaPostgres{
            chamada(QStringLiteral("cstr"), {chamada(QStringLiteral("texto_single"), {comoDouble(args[0])})}),
            T::Texto};
    // Type-dependent functions are tried before the fixed table, so a name handled there never
    // reaches assinaturas.
    if (auto e = especial(nome, args, tipos))
        return e;
    const auto it = assinaturas().constFind(nome);
    if (it == assinaturas().cend())
        return std::nullopt;
    // Operador com um lado Nulo é Nulo antes de ler o outro lado.
    const bool operador = it->classes[0] == 'o' && n == 2;
    // Only two-argument functions whose first class is 'o' count as operators: jet_div with a Nulo
    // side gives NULL::double precision, jet_mod gives NULL::integer.
    if (operador && std::find(tipos.begin(), tipos.end(), T::Nulo) != tipos.end())
        return ChamadaPostgres{QLatin1String("NULL::") + tipoPg(it->retorno), it->retorno};
    // Every other fixed function converts its arguments by the letters in its signature.
    return fixa(*it, args, tipos);
}

}  // namespace jet
