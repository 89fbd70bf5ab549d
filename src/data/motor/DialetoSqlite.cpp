// O SQL do SQLite: as funções do Jet registradas na conexão e a collation JET.
#include "Dialeto.h"

#include "Motor.h"
#include "TradutorSql.h"

namespace jet {

namespace {

QString tipoJet(int tipoDao)
{
    switch (tipoDao) {
    case dbText: return QStringLiteral("TEXT");
    case dbMemo: return QStringLiteral("MEMO");
    case dbBoolean: return QStringLiteral("YESNO");
    case dbByte: return QStringLiteral("BYTE");
    case dbInteger: return QStringLiteral("SHORT");
    case dbLong: return QStringLiteral("LONG");
    case dbCurrency: return QStringLiteral("CURRENCY");
    case dbSingle: return QStringLiteral("SINGLE");
    case dbDouble:
    case dbDecimal: return QStringLiteral("DOUBLE");
    case dbDate: return QStringLiteral("DATETIME");
    default: return QStringLiteral("TEXT");
    }
}

class DialetoSqlite : public Dialeto {
public:
    QString collation() const override { return QStringLiteral(" COLLATE \"JET\""); }
    QString linha() const override { return QStringLiteral("rowid"); }
    QString marcador(int n, TipoExpr) const override { return QStringLiteral("?%1").arg(n); }
    QString chamada(const char *nome, const QStringList &args, const std::vector<TipoExpr> &) const override
    {
        return QLatin1String(nome) + QLatin1Char('(') + args.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    QString como(const QString &texto, const QString &padrao, bool negado) const override
    {
        return QLatin1Char('(') + texto + (negado ? QLatin1String(" NOT LIKE ") : QLatin1String(" LIKE ")) + padrao
               + QLatin1Char(')');
    }
    QString menor(const QString &a, const QString &b) const override { return QStringLiteral("min(%1, %2)").arg(a, b); }
    QString maior(const QString &a, const QString &b) const override { return QStringLiteral("max(%1, %2)").arg(a, b); }
    QString mesmoValor(const QString &a, const QString &b) const override { return a + QLatin1String(" IS ") + b; }
    QString identidade() const override { return QStringLiteral("jet_identidade()"); }
    QString declaracao(int tipoDao, int tamanho, const QString &coluna) const override
    {
        // Texto sem tamanho conhecido (e expressão sem tipo) fica TEXT(255).
        const QString tipo = tipoJet(tipoDao);
        const int n = tipo == QLatin1String("TEXT") ? (tipoDao == dbText && tamanho > 0 ? tamanho : 255) : 0;
        return tipoColunaJet(tipo, n, coluna).declaracao;
    }
};

}  // namespace

const Dialeto &dialetoSqlite()
{
    static const DialetoSqlite d;
    return d;
}

}  // namespace jet
