// O SQL do PostgreSQL: as funções do Jet no schema jet, a collation jet.jet,
// valores ligados como $n e a identidade da linha na coluna zelta_linha.
#include "data/motor/postgres/DialetoPostgres.h"

#include "data/motor/comum/ErroJet.h"
#include "data/motor/postgres/FuncoesPostgres.h"
#include "data/motor/comum/TiposDao.h"
#include "data/motor/postgres/TiposPostgres.h"

namespace jet {

namespace {

// Os agregados do SQL têm o mesmo nome nos dois.
bool agregadoDoSql(const QLatin1String &nome)
{
    return nome == QLatin1String("count") || nome == QLatin1String("sum") || nome == QLatin1String("avg")
           || nome == QLatin1String("min") || nome == QLatin1String("max");
}

class DialetoPostgres : public Dialeto {
public:
    QString collation() const override { return QStringLiteral(" COLLATE jet.jet"); }
    QString collationExata() const override { return {}; }
    QString linha() const override { return QStringLiteral("zelta_linha"); }
    QString literalExato(const QString &numero) const override { return numero + QLatin1String("::numeric"); }
    QString marcador(int n, TipoExpr tipo) const override
    {
        // O servidor deduz o tipo de um valor sem tipo pelo contexto; números
        // vão com o tipo que têm, para "x + 2.5" não virar inteiro.
        switch (tipo) {
        case TipoExpr::Inteiro: return QStringLiteral("$%1::int8").arg(n);
        case TipoExpr::Duplo:
        case TipoExpr::Data: return QStringLiteral("$%1::float8").arg(n);
        case TipoExpr::Moeda:
        case TipoExpr::Decimal: return QStringLiteral("$%1::numeric").arg(n);
        default: return QStringLiteral("$%1").arg(n);
        }
    }
    QString chamada(const char *nome, const QStringList &args, const std::vector<TipoExpr> &tipos) const override
    {
        const QLatin1String n(nome);
        if (agregadoDoSql(n))
            return n + QLatin1Char('(') + args.join(QLatin1String(", ")) + QLatin1Char(')');
        const FuncaoJet *f = funcaoRegistrada(n);
        const auto c = f ? chamadaPostgres(*f, args, tipos) : std::nullopt;
        if (!c)
            throw ErroJet(erro::FuncaoIndefinida, descricaoPadrao(erro::FuncaoIndefinida, f && f->nome ? QString::fromLatin1(f->nome) : QString(n)));
        return c->sql;
    }
    QString como(const QString &texto, const QString &padrao, bool negado) const override
    {
        return QStringLiteral("(%1jet.like(%2, %3))").arg(negado ? QStringLiteral("NOT ") : QString(), texto, padrao);
    }
    QString menor(const QString &a, const QString &b) const override { return QStringLiteral("least(%1, %2)").arg(a, b); }
    QString maior(const QString &a, const QString &b) const override
    {
        return QStringLiteral("greatest(%1, %2)").arg(a, b);
    }
    QString mesmoValor(const QString &a, const QString &b) const override
    {
        return a + QLatin1String(" IS NOT DISTINCT FROM ") + b;
    }
    // O servidor põe o Nulo no fim das ordens crescentes.
    QString sentido(bool decrescente) const override
    {
        return decrescente ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS FIRST");
    }
    QString valorLogico(const QString &condicao) const override
    {
        return QLatin1String("(-(") + condicao + QLatin1String(")::int)");
    }
    QString comoCondicao(const QString &valor) const override { return QLatin1String("((") + valor + QLatin1String(") <> 0)"); }
    // O armazenamento guarda o último contador incluído na sessão.
    QString identidade() const override
    {
        return QStringLiteral("coalesce(nullif(current_setting('zelta.identidade', true), ''), '0')::int8");
    }
    QString declaracao(int tipoDao, int tamanho, const QString &coluna) const override
    {
        Campo c;
        c.Name = coluna;
        c.Type = tipoDao == 0 ? dbText : tipoDao;
        c.Size = tamanho;
        return tipoPostgres(c);
    }
};

}  // namespace

const Dialeto &dialetoPostgres()
{
    static const DialetoPostgres d;
    return d;
}

}  // namespace jet
