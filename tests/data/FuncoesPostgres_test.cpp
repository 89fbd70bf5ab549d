// As funções do Jet no servidor dão o mesmo valor e o mesmo erro que as do
// motor local. Cada chamada vai ao servidor como chamadaPostgres a escreve,
// com os argumentos tipados como o tradutor os deduz, e volta comparada com o
// que o motor sobre o arquivo SQLite dá.
#include "ServidorPostgres.h"
#include "Auxiliar.h"
#include "data/CasosFuncoesJet.h"
#include "data/motor/postgres/ConexaoPostgres.h"
#include "data/motor/postgres/EsquemaJetPostgres.h"
#include "data/motor/postgres/FuncoesPostgres.h"
#include "data/motor/sql/ParserJet.h"
#include "util/DataJet.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <cmath>

using namespace jet;

namespace {

// Número escrito como o banco de funções do motor local o escreve (1.0, 3.5).
QString numeroEscrito(double v)
{
    QString r = QString::number(v, 'g', QLocale::FloatingPointShortest);
    if (!r.contains(QLatin1Char('.')) && !r.contains(QLatin1Char('e')) && !r.contains(QLatin1Char('n')))
        r += QStringLiteral(".0");
    return r;
}

// Mesmo valor: números com a mesma grandeza (inteiro ou real, Double ou
// moeda), textos iguais, o mesmo erro; "@" pede o número lido como data.
bool mesmoValor(const QString &esperado, const QString &obtido)
{
    bool a = false, b = false;
    const double x = QString(esperado).remove(QLatin1Char('@')).toDouble(&a);
    const double y = obtido.toDouble(&b);
    if (esperado.startsWith(QLatin1Char('@')))
        return b && QLatin1Char('@') + util::textoDataBrasileira(y) == esperado;
    if (a && b)
        return x == y || std::fabs(x - y) <= 1e-12 * std::max(std::fabs(x), std::fabs(y));
    return esperado == obtido;
}

struct Literal {
    QString sql;
    TipoExpr tipo;
};

// Um argumento literal como o parser do Access o lê; nullopt se não é literal.
std::optional<Literal> literal(const arvore::No &n)
{
    using arvore::Op;
    if (n.op == Op::Nulo)
        return Literal{QStringLiteral("NULL"), TipoExpr::Nulo};
    if (n.op == Op::Neg && n.filhos.size() == 1)
        if (auto l = literal(*n.filhos.front()))
            return Literal{QStringLiteral("(-") + l->sql + QLatin1Char(')'), l->tipo};
    if (n.op != Op::Literal)
        return std::nullopt;
    return Literal{n.tipo == TipoExpr::Texto ? tradutor::aspasSimples(n.texto) : n.texto, n.tipo};
}

struct Chamada {
    const FuncaoJet *funcao = nullptr;
    QStringList args;
    std::vector<TipoExpr> tipos;
};

// F(literais...) lido pelo parser do Access; F pelo nome do Jet ou pelo
// registrado no SQLite (jet_mid). Os argumentos além do máximo são, como no
// motor local, o tipo DAO dos primeiros: 8 faz do argumento uma data.
std::optional<Chamada> lerChamada(const QString &expressao)
{
    const QString sql = QStringLiteral("SELECT ") + expressao;
    arvore::Instrucao instrucao;
    try {
        instrucao = lerInstrucao(tradutor::tokenizar(sql), sql);
    } catch (const ErroJet &) {
        return std::nullopt;
    }
    const auto &partes = instrucao.consulta->partes;
    if (partes.size() != 1 || partes[0].itens.size() != 1 || !partes[0].origens.empty())
        return std::nullopt;
    const arvore::No &n = *partes[0].itens[0].expr;
    // Os operadores que o tradutor escreve como funções internas.
    static const QHash<int, const char *> operadores = {
        {int(arvore::Op::Div), interna::Dividir},   {int(arvore::Op::DivInteira), interna::DividirInteiro},
        {int(arvore::Op::Resto), interna::Resto},   {int(arvore::Op::Pot), interna::Potencia},
        {int(arvore::Op::Concat), interna::Concatenar}, {int(arvore::Op::Soma), interna::Somar},
    };
    Chamada c;
    if (operadores.contains(int(n.op)))
        c.funcao = funcaoRegistrada(QLatin1String(operadores.value(int(n.op))));
    else if (n.op == arvore::Op::Funcao || n.op == arvore::Op::Agregado)
        c.funcao = n.texto.startsWith(QLatin1String("JET_")) ? funcaoRegistrada(n.texto.toLower()) : funcaoJet(n.texto);
    if (!c.funcao)
        return std::nullopt;
    for (const auto &filho : n.filhos) {
        auto l = literal(*filho);
        if (!l)
            return std::nullopt;
        c.args << l->sql;
        c.tipos.push_back(l->tipo);
    }
    for (qsizetype extra = c.funcao->maximo, alvo = 0; extra < c.args.size(); ++extra, ++alvo)
        if (c.args[extra] == QLatin1String("8"))
            c.tipos[static_cast<size_t>(alvo)] = TipoExpr::Data;
    while (c.args.size() > c.funcao->maximo) {
        c.args.removeLast();
        c.tipos.pop_back();
    }
    return c;
}

}  // namespace

class FuncoesPostgres : public ComPasta {
protected:
    void SetUp() override
    {
        if (!QFile::exists(QStringLiteral("/usr/lib/postgresql/15/bin/initdb")))
            GTEST_SKIP() << "PostgreSQL 15 não instalado";
        ServidorPostgres &s = ServidorPostgres::compartilhado();
        if (!s.pronto())
            GTEST_SKIP() << "servidor de teste indisponível: " << s.erro.toStdString();
        con = std::make_unique<ConexaoPostgres>(s.enderecoDeBaseNova(), 300);
        instalarEsquemaJet(*con);
    }

    // Valor de uma chamada no servidor, escrito como no banco de funções:
    // Nulo, 5, 3.5, 'texto' ou #número do erro. de: o resto da instrução.
    QString noServidor(const ChamadaPostgres &c, const QString &de = {})
    {
        const QString sql = QStringLiteral("SELECT v::text, pg_typeof(v)::text FROM (SELECT %1 AS v %2) s").arg(c.sql, de);
        try {
            const ResultadoPg r = con->executar(sql);
            if (r.nulo(0, 0))
                return QStringLiteral("Nulo");
            const QString tipo = r.texto(0, 1), v = r.texto(0, 0);
            if (tipo == QLatin1String("text") || tipo.startsWith(QLatin1String("character")))
                return QLatin1Char('\'') + v + QLatin1Char('\'');
            if (tipo == QLatin1String("double precision") || tipo == QLatin1String("numeric"))
                return numeroEscrito(v.toDouble());
            return v;
        } catch (const ErroJet &e) {
            return QStringLiteral("#%1").arg(e.Number());
        }
    }

    // Valor de uma expressão do Access no motor local, escrito do mesmo jeito.
    QString noMotor(Database &db, const QString &expressao, const QString &de = {})
    {
        try {
            Recordset rs = db.OpenRecordset(QStringLiteral("SELECT %1 AS X %2").arg(expressao, de), dbOpenSnapshot);
            const QVariant v = rs.Fields(0);
            if (v.isNull())
                return QStringLiteral("Nulo");
            switch (v.typeId()) {
            case QMetaType::QString: return QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
            case QMetaType::Bool: return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
            case QMetaType::QDateTime: return numeroEscrito(util::paraNumeroJet(v.toDateTime()));
            case QMetaType::QDate: return numeroEscrito(util::paraNumeroJet(v.toDate()));
            default: return numeroEscrito(v.toDouble());
            }
        } catch (const ErroJet &e) {
            return QStringLiteral("#%1").arg(e.Number());
        }
    }

    // Confere no servidor uma tabela de casos do motor local; devolve quantos
    // couberam (chamadas de uma função só, com argumentos literais).
    int conferir(std::span<const BancoFuncoes::Caso> tabela)
    {
        int conferidos = 0;
        for (const BancoFuncoes::Caso &caso : tabela) {
            const auto c = lerChamada(QString::fromUtf8(caso.expressao));
            if (!c)
                continue;
            const auto pg = chamadaPostgres(*c->funcao, c->args, c->tipos);
            if (!pg)
                continue;
            ++conferidos;
            const QString obtido = noServidor(*pg);
            EXPECT_TRUE(mesmoValor(QString::fromUtf8(caso.esperado), obtido))
                << caso.expressao << "\n  servidor: " << pg->sql.toStdString() << "\n  esperado " << caso.esperado
                << ", veio " << obtido.toStdString();
        }
        return conferidos;
    }

    std::unique_ptr<ConexaoPostgres> con;
};

TEST_F(FuncoesPostgres, TabelasDoMotorLocalDaoOMesmoNoServidor)
{
    const struct {
        std::span<const BancoFuncoes::Caso> tabela;
        int minimo;  // as que não são uma chamada só ficam de fora
    } tabelas[] = {
        {casos::textos, 40},     {casos::conversoesNumerosEEscolhas, 50},
        {casos::datas, 50},      {casos::format, 60},
        {casos::operadores, 33}, {casos::gravacao, 25},
        {casos::funcoesVb, 85},
    };
    for (const auto &t : tabelas)
        EXPECT_GE(conferir(t.tabela), t.minimo);
}

// Argumentos de todos os tipos que o tradutor deduz: datas (#...#), lógicos,
// inteiros, reais, textos e Nulo, e os operadores escritos como funções.
TEST_F(FuncoesPostgres, ExpressoesDoAccessDaoOMesmoQueNoMotorLocal)
{
    Database db = novoBanco();
    const char *expressoes[] = {
        // Datas: CStr e & escrevem a data; as outras funções de texto, o número.
        "CStr(#5/1/2024 6:00:00 AM#)", "CStr(#5/1/2024#)", "CStr(True)", "CStr(1.5)", "CStr(65309951160483128)", "'d=' & #5/1/2024 12:00#",
        "#5/1/2024# & ''", "Len(#5/1/2024#)", "Left(#5/1/2024#, 2)", "UCase(Null)", "IsDate(#5/1/2024#)",
        "IsDate(45413)", "IsDate('31/12/2024')", "IsNumeric(#5/1/2024#)", "IsNull(Null)", "IsNull('')",
        "Year(#12/31/2024#)", "Month(#5/1/2024#)", "Day(#5/1/2024#)", "Hour(#5/1/2024 1:05 PM#)",
        "Minute('01/05/2024 10:35:20')", "Second(#5/1/2024 1:05:09 PM#)", "Weekday(#5/1/2024#)",
        "Weekday(#5/1/2024#, 2)", "DateAdd('m', 1, #1/31/2024#)", "DateAdd('h', 30, '01/05/2024')",
        "DateDiff('d', #1/1/2024#, #3/1/2024#)", "DateDiff('ww', 45413, 45418)", "DatePart('ww', #12/31/2024#)",
        "DatePart('q', #5/1/2024#)", "DateValue(#5/1/2024 1:05 PM#)", "TimeValue(#5/1/2024 1:05 PM#)",
        "DateSerial(2024, 2, 30)", "TimeSerial(25, 0, 0)", "CDate(45413)", "CVDate('01/05/2024')", "CVDate(Null)",
        "CDbl(#5/1/2024#)", "Year(Null)", "DateAdd('x', 1, #5/1/2024#)", "MonthName(3, True)", "WeekdayName(1, True)",
        "WeekdayName(1, False, 2)",
        // Números que guardam o tipo.
        "Int(True)", "Int(-2.5)", "Int(7)", "Int('2,5')", "Fix(-2.5)", "Abs(-2)", "Abs(-2.5)", "Abs(Null)",
        "Round(2.5)", "Round(3)", "Round(3, 30)", "Round(1.125, 2)", "Sgn(-0.5)", "Sqr(16)", "Exp(1)", "Log(10)",
        "Atn(1)", "Sin(1)", "Cos(1)", "Tan(1)", "Exp(1000)",
        // Conversões.
        "CLng('1.234,5')", "CInt(True)", "CByte(300)", "CCur(1.23456)", "CSng(0.1)", "CBool('Sim')",
        "CBool(#5/1/2024#)", "CBool(Null)", "CDbl('x')", "Val('12abc')", "Str(True)", "Str(-2.5)",
        // Escolhas (com valores de um tipo só: o servidor não mistura tipos numa coluna).
        "IIf(True, 'a', 'b')", "IIf(Null, 1, 2)", "IIf(5, 1.5, 2)", "Nz(Null, 5)", "Nz(Null)", "Nz('a', 'b')",
        "Nz(Null, 'x')", "Switch(False, 'a', True, 'b')", "Switch(False, 1)", "Choose(2, 'a', 'b')", "Choose(3, 1, 2)",
        "CVar(1.5)",
        // Textos.
        "Mid('abcdef', True)", "Mid('abcdef', 2.5)", "StrComp('a', 'B')", "InStr('abc', 'C')", "InStr(2, 'abcabc', 'A', 0)",
        "Replace('aXa', 'x', 'y')", "Trim('  a ')", "Chr(65)", "Asc('a')", "Space(2)", "String(3, 'x')",
        "String(2, 65)", "InStrRev('abcabc', 'b')", "Len(Null)", "LCase('ÁGUA')", "Format(#5/1/2024 1:05 PM#)",
        "Format(#5/1/2024#, 'dd/mm/yy')", "Format(True, 'Yes/No')", "Format(1234.5)", "Format(Null)", "Format(0.5, 'x')",
        // Operadores.
        "7 / 2", "1 / 0", "0 / 0", "7 \\ 2", "-7 \\ 2", "7 Mod 3", "11.5 Mod 3", "2 ^ 10", "(-8) ^ 0.5", "'a' & 1",
        "Null & Null", "'n=' & 1.5", "'1' + '2'", "'1,5' + 1", "'x' + 1", "Null + 'a'", "#5/1/2024# / 2",
    };
    for (const char *e : expressoes) {
        const QString expressao = QString::fromUtf8(e);
        const auto c = lerChamada(expressao);
        ASSERT_TRUE(c.has_value()) << e;
        const auto pg = chamadaPostgres(*c->funcao, c->args, c->tipos);
        ASSERT_TRUE(pg.has_value()) << e;
        const QString local = noMotor(db, expressao), servidor = noServidor(*pg);
        EXPECT_TRUE(mesmoValor(local, servidor))
            << e << "\n  servidor: " << pg->sql.toStdString() << "\n  motor local " << local.toStdString() << ", servidor "
            << servidor.toStdString();
    }
}

// First, Last, StDev... e a soma exata de moeda sobre uma tabela igual nos dois.
TEST_F(FuncoesPostgres, AgregadosDaoOMesmoQueNoMotorLocal)
{
    Database db = novoBanco();
    db.Execute(QStringLiteral("CREATE TABLE d (v DOUBLE, m CURRENCY, t TEXT(10))"));
    con->executar(QStringLiteral("CREATE TABLE d (v jet.double, m jet.currency, t varchar(10) COLLATE jet.jet)"));
    const char *linhas[] = {"NULL, 0.1, 'x'", "2, 0.1, 'b'", "4, 0.1, NULL", "4, 0.1, 'a'", "5, 0.1, 'c'", "9, 0.1, 'z'"};
    for (const char *l : linhas) {
        const QString sql = QStringLiteral("INSERT INTO d (v, m, t) VALUES (%1)").arg(QString::fromUtf8(l));
        db.Execute(sql);
        con->executar(sql);
    }
    const struct {
        const char *expressao;
        const char *nomeSqlite;
        const char *argumento;
        TipoExpr tipo;
        const char *de;
    } casos[] = {
        {"First(v)", "jet_first", "v", TipoExpr::Duplo, "FROM d"},
        {"Last(v)", "jet_last", "v", TipoExpr::Duplo, "FROM d"},
        {"First(t)", "jet_first", "t", TipoExpr::Texto, "FROM d"},
        {"Last(t)", "jet_last", "t", TipoExpr::Texto, "FROM d"},
        {"First(v)", "jet_first", "v", TipoExpr::Duplo, "FROM d WHERE v > 100"},
        {"StDev(v)", "jet_stdev", "v", TipoExpr::Duplo, "FROM d"},
        {"StDevP(v)", "jet_stdevp", "v", TipoExpr::Duplo, "FROM d"},
        {"Var(v)", "jet_var", "v", TipoExpr::Duplo, "FROM d"},
        {"VarP(v)", "jet_varp", "v", TipoExpr::Duplo, "FROM d"},
        {"StDev(v)", "jet_stdev", "v", TipoExpr::Duplo, "FROM d WHERE v = 9"},
        {"StDevP(v)", "jet_stdevp", "v", TipoExpr::Duplo, "FROM d WHERE v = 9"},
        {"Var(t)", "jet_var", "t", TipoExpr::Texto, "FROM d"},
        {"Sum(m)", "jet_soma_moeda", "m", TipoExpr::Moeda, "FROM d"},
        {"Sum(m)", "jet_soma_moeda", "m", TipoExpr::Moeda, "FROM d WHERE v > 100"},
    };
    for (const auto &c : casos) {
        const auto pg = chamadaPostgres(*funcaoRegistrada(QLatin1String(c.nomeSqlite)), {QLatin1String(c.argumento)}, {c.tipo});
        ASSERT_TRUE(pg.has_value()) << c.expressao;
        const QString de = QString::fromUtf8(c.de);
        const QString local = noMotor(db, QString::fromUtf8(c.expressao), de), servidor = noServidor(*pg, de);
        EXPECT_TRUE(mesmoValor(local, servidor)) << c.expressao << " " << c.de << "\n  servidor: " << pg->sql.toStdString()
                                                 << "\n  motor local " << local.toStdString() << ", servidor "
                                                 << servidor.toStdString();
    }
    // A soma de moeda é exata: seis vezes 0,1 é 0,6.
    EXPECT_EQ(noServidor(*chamadaPostgres(*funcaoRegistrada(QStringLiteral("jet_soma_moeda")), {"m"}, {TipoExpr::Moeda}),
                         QStringLiteral("FROM d")),
              QStringLiteral("0.6"));
}

// Parâmetro sem tipo e valor de tipo que só o servidor sabe: a conversão
// certa é escolhida lá, pelo tipo do valor. Um lógico pode ser uma condição.
TEST_F(FuncoesPostgres, ParametroValorVarianteECondicaoComoArgumento)
{
    const auto iif = chamadaPostgres(*funcaoJet(QStringLiteral("IIF")), {"(2 > 1)", "'sim'", "'não'"},
                                     {TipoExpr::Logico, TipoExpr::Texto, TipoExpr::Texto});
    EXPECT_EQ(noServidor(*iif), QStringLiteral("'sim'"));
    const auto cstr = chamadaPostgres(*funcaoJet(QStringLiteral("CSTR")), {"(2 < 1)"}, {TipoExpr::Logico});
    EXPECT_EQ(noServidor(*cstr), QStringLiteral("'0'"));
    const FuncaoJet &mid = *funcaoJet(QStringLiteral("MID"));
    const auto p = chamadaPostgres(mid, {"$1", "$2"}, {TipoExpr::Variante, TipoExpr::Variante});
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(con->executar(QStringLiteral("SELECT ") + p->sql, {QStringLiteral("abcdef"), 3}).texto(0, 0),
              QStringLiteral("cdef"));
    const FuncaoJet &len = *funcaoJet(QStringLiteral("LEN"));
    for (const char *valor : {"2.5::double precision", "'2,5'::text", "25::integer", "2.5::numeric"}) {
        const auto c = chamadaPostgres(len, {QLatin1String(valor)}, {TipoExpr::Variante});
        EXPECT_EQ(noServidor(*c), QLatin1String(QByteArray(valor).startsWith("25") ? "2" : "3")) << valor;
    }
}

// Com argumentos de menos não há chamada; os a mais (o tipo DAO que o
// tradutor do SQLite acrescenta) ficam de fora, porque o tipo já diz.
TEST_F(FuncoesPostgres, ArgumentosDeMenosNaoTemChamadaEOsAMaisFicamDeFora)
{
    EXPECT_FALSE(chamadaPostgres(*funcaoJet(QStringLiteral("MID")), {"'abc'"}, {TipoExpr::Texto}).has_value());
    EXPECT_FALSE(chamadaPostgres(*funcaoJet(QStringLiteral("DATEADD")), {"'d'", "1"}, {TipoExpr::Texto, TipoExpr::Inteiro})
                     .has_value());
    const auto c = chamadaPostgres(*funcaoJet(QStringLiteral("CSTR")), {"45413.25", "8"}, {TipoExpr::Data, TipoExpr::Inteiro});
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(noServidor(*c), QStringLiteral("'01/05/2024 06:00:00'"));
    const auto iif = chamadaPostgres(*funcaoJet(QStringLiteral("IIF")), {"-1", "'a'", "'b'", "'c'"},
                                     {TipoExpr::Logico, TipoExpr::Texto, TipoExpr::Texto, TipoExpr::Texto});
    ASSERT_TRUE(iif.has_value());
    EXPECT_EQ(noServidor(*iif), QStringLiteral("'a'"));
}

// Toda função do registro tem a sua no servidor, com qualquer tipo de
// argumento: o servidor pode dar um erro do Jet, nunca "função não existe".
TEST_F(FuncoesPostgres, TodaFuncaoDoRegistroExisteNoServidorParaTodoTipo)
{
    const struct {
        TipoExpr tipo;
        const char *valor;
    } exemplos[] = {
        {TipoExpr::Texto, "'1'"},   {TipoExpr::Inteiro, "1"},           {TipoExpr::Duplo, "1.5"},
        {TipoExpr::Moeda, "1.5::numeric(19,4)"}, {TipoExpr::Data, "45413.5"}, {TipoExpr::Logico, "-1::smallint"},
        {TipoExpr::Logico, "(1 = 1)"}, {TipoExpr::Nulo, "NULL"},        {TipoExpr::Variante, "'1'"},
        {TipoExpr::Variante, "$1"},
    };
    int chamadas = 0;
    for (const FuncaoJet &f : funcoesRegistradas()) {
        for (int n = f.minimo; n <= std::min(f.maximo, 6); ++n) {
            for (const auto &e : exemplos) {
                QStringList args;
                for (int i = 0; i < n; ++i)
                    args << QLatin1String(e.valor);
                std::vector<TipoExpr> tipos(static_cast<size_t>(n), e.tipo);
                // O tipo DAO da coluna de destino é sempre um inteiro escrito.
                if (f.nomeSqlite == std::string_view(interna::Converter)) {
                    args[1] = QStringLiteral("4");
                    tipos[1] = TipoExpr::Inteiro;
                }
                const auto c = chamadaPostgres(f, args, tipos);
                ASSERT_TRUE(c.has_value()) << f.nomeSqlite << " com " << n << " argumentos " << e.valor;
                const QVariantList valores = args.contains(QStringLiteral("$1")) ? QVariantList{QStringLiteral("1")}
                                                                                  : QVariantList{};
                const int numero = numeroDoErro([&] { con->executar(QStringLiteral("SELECT ") + c->sql, valores); });
                EXPECT_NE(numero, erro::FuncaoIndefinida) << c->sql.toStdString();
                EXPECT_NE(numero, erro::FalhaOdbc) << c->sql.toStdString();
                ++chamadas;
            }
        }
    }
    EXPECT_GT(chamadas, 700);
}
