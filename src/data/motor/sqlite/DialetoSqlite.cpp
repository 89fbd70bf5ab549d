// O SQL do SQLite: as funções do Jet registradas na conexão e a collation JET.
#include "data/motor/sqlite/DialetoSqlite.h"
#include "data/motor/sqlite/DdlSqlite.h"

#include "data/motor/comum/TiposDao.h"
#include "data/motor/comum/NumeroExato.h"
#include "data/motor/sql/TradutorSql.h"

namespace jet {

namespace {

// Stateless dialect that writes SQL for SQLite, which is why dialetoSqlite can hand out one shared
// instance; the collation names it emits only work on connections where registrarFuncoesJet has
// registered them.
class DialetoSqlite : public Dialeto {
public:
    QString collation() const override { return QStringLiteral(" COLLATE \"JET\""); }
    // JETNUM is registered with colacaoNumerica, so exact values kept as text are ordered as
    // numbers.
    QString collationExata() const override { return QStringLiteral(" COLLATE \"JETNUM\""); }
    QString linha() const override { return QStringLiteral("rowid"); }
    // Exact numbers go in as quoted text, so 12.50 becomes '12.50' and keeps every digit instead
    // of being turned into a double by SQLite.
    QString literalExato(const QString &numero) const override { return QLatin1Char('\'') + numero + QLatin1Char('\''); }
    // Numbered placeholders whatever the type: n = 3 gives ?3, so the same bound value can be used
    // in more than one place.
    QString marcador(int n, TipoExpr) const override { return QStringLiteral("?%1").arg(n); }
    QString chamada(const char *nome, const QStringList &args, const std::vector<TipoExpr> &tipos) const override
    {
        // Um valor exato (texto com ponto) só entra como texto nas funções que
        // o sabem ler; nas outras, o texto seria lido como o Windows brasileiro.
        static const QStringList exatas = {interna::Converter, interna::Aritmetica, interna::SomaMoeda,
                                           interna::SomaDecimal, interna::MediaMoeda, interna::MediaDecimal,
                                           interna::Real, QStringLiteral("min"),
                                           QStringLiteral("max"), QStringLiteral("count"), QStringLiteral("jet_first"),
                                           QStringLiteral("jet_last")};
        // Only functions in this list receive Moeda or Decimal arguments as they are; every other
        // function gets them wrapped.
        const bool leExato = exatas.contains(QLatin1String(nome));
        // CStr e & escrevem todos os algarismos, como o VB.
        const bool escreve = QLatin1String(nome) == QLatin1String(interna::Concatenar)
                             || QLatin1String(nome) == QLatin1String("jet_cstr");
        // Concatenation and jet_cstr wrap exact arguments in interna::TextoExato, so the text
        // keeps all digits; all other functions wrap them in interna::Real.
        const QString conversao = QLatin1String(escreve ? interna::TextoExato : interna::Real);
        QStringList convertidos;
        for (qsizetype i = 0; i < args.size(); ++i) {
            // If there are fewer types than arguments, the extra arguments count as Variante and
            // are never wrapped.
            const TipoExpr t = static_cast<size_t>(i) < tipos.size() ? tipos[static_cast<size_t>(i)] : TipoExpr::Variante;
            const bool exato = t == TipoExpr::Moeda || t == TipoExpr::Decimal;
            // Example: jet_cstr with arguments a and b typed Moeda and Texto gives
            // jet_cstr(<TextoExato>(a), b); the same call to a listed function such as max leaves
            // both arguments bare.
            convertidos << (exato && !leExato ? conversao + QLatin1Char('(') + args[i] + QLatin1Char(')') : args[i]);
        }
        return QLatin1String(nome) + QLatin1Char('(') + convertidos.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    QString como(const QString &texto, const QString &padrao, bool negado) const override
    {
        // The parentheses keep the test a single operand inside a larger expression; SQLite runs
        // its LIKE operator through the like function, which registrarFuncoesJet replaces.
        return QLatin1Char('(') + texto + (negado ? QLatin1String(" NOT LIKE ") : QLatin1String(" LIKE ")) + padrao
               + QLatin1Char(')');
    }
    QString menor(const QString &a, const QString &b) const override { return QStringLiteral("min(%1, %2)").arg(a, b); }
    QString maior(const QString &a, const QString &b) const override { return QStringLiteral("max(%1, %2)").arg(a, b); }
    // IS treats two NULLs as equal, where = would give NULL.
    QString mesmoValor(const QString &a, const QString &b) const override { return a + QLatin1String(" IS ") + b; }
    // Ascending is SQLite's default, so nothing is written.
    QString sentido(bool decrescente) const override { return decrescente ? QStringLiteral(" DESC") : QString(); }
    // SQLite gives 1 for a true comparison; negating it gives -1, the Jet True, while 0 stays 0.
    QString valorLogico(const QString &condicao) const override { return QLatin1String("(-") + condicao + QLatin1Char(')'); }
    // SQLite accepts any number as a condition, so the value needs no test.
    QString comoCondicao(const QString &valor) const override { return valor; }
    QString identidade() const override { return QStringLiteral("jet_identidade()"); }
    QString declaracao(int tipoDao, int tamanho, const QString &coluna) const override
    {
        // Texto sem tamanho conhecido (e expressão sem tipo) fica TEXT(255).
        const bool texto = nomeTipoJet(tipoDao) == QLatin1String("TEXT");
        ColunaRs c;
        c.nome = coluna;
        c.tipo = texto ? dbText : tipoDao;
        // Uma expressão DECIMAL sem coluna de origem guarda 28 algarismos, 10 deles casas.
        c.tamanho = texto                ? (tipoDao == dbText && tamanho > 0 ? tamanho : 255)
                    : tipoDao == dbDecimal ? (tamanho > 0 ? tamanho : tamanhoDecimal(NumeroExato::kAlgarismos, 10))
                                           : 0;
        return declaracaoSqlite(c);
    }
};

}  // namespace

const Dialeto &dialetoSqlite()
{
    // The function-local static is built once, on the first call; C++ makes that start
    // thread-safe.
    static const DialetoSqlite d;
    return d;
}

}  // namespace jet
