// As funções do Jet no servidor dão o mesmo valor e o mesmo erro que as do
// motor local. Cada chamada vai ao servidor como chamadaPostgres a escreve,
// com os argumentos tipados como o tradutor os deduz, e volta comparada com o
// que o motor sobre o arquivo SQLite dá.
#include "ServidorPostgres.h"
#include "Auxiliar.h"
#include "data/CasosFuncoesJet.h"
#include "data/motor/ConexaoPostgres.h"
#include "data/motor/EsquemaJetPostgres.h"
#include "data/motor/FuncoesPostgres.h"
#include "data/motor/ParserJet.h"
#include "util/DataJet.h"

#include <QFile>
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
    if (n.op != arvore::Op::Funcao && n.op != arvore::Op::Agregado)
        return std::nullopt;
    Chamada c;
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
        con = std::make_unique<ConexaoPostgres>(
            EnderecoServidor{s.pastaSocket(), s.porta(), s.novaBase(), ServidorPostgres::usuario()}, 300);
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
    QString noMotor(Database &db, const QString &expressao)
    {
        try {
            Recordset rs = db.OpenRecordset(QStringLiteral("SELECT %1 AS X").arg(expressao), dbOpenSnapshot);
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
        std::span<const BancoFuncoes::Caso> (*tabela)();
        int minimo;  // as que não são uma chamada só ficam de fora
    } tabelas[] = {
        {casos::textos, 40},  {casos::conversoesNumerosEEscolhas, 50}, {casos::datas, 50},
        {casos::operadores, 35}, {casos::gravacao, 25},
    };
    for (const auto &t : tabelas)
        EXPECT_GE(conferir(t.tabela()), t.minimo);
}
