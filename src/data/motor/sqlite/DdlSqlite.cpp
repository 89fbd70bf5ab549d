#include "data/motor/sqlite/DdlSqlite.h"

#include "data/motor/comum/ErroJet.h"
#include "data/motor/comum/NumeroExato.h"
#include "data/motor/comum/TiposDao.h"
#include "data/motor/sql/TradutorInterno.h"
#include "data/motor/vba/FuncoesJet.h"

namespace jet {

using tradutor::aspasDuplas;
using tradutor::aspasSimples;

namespace {

QString indiceSqlite(const QString &tabela, const IndiceDdl &i)
{
    QStringList colunas;
    for (int k = 0; k < i.colunas.size(); ++k)
        colunas << aspasDuplas(i.colunas[k]) + (i.decrescente[k] ? QLatin1String(" DESC") : QLatin1String(""));
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(i.unico ? QStringLiteral("UNIQUE ") : QString(), aspasDuplas(nomeIndiceSqlite(tabela, i.nome)),
             aspasDuplas(tabela), colunas.join(QLatin1String(", ")));
}

// A linha de MSysAutoNumero de um contador.
QString chaveAutoNumero(const QString &tabela, const QString &coluna)
{
    return QStringLiteral("Tabela = %1 AND Campo = %2").arg(aspasSimples(tabela.toUpper()), aspasSimples(coluna.toUpper()));
}

// O índice único do SQLite aceita Nulos; a chave primária do Jet recusa com
// 3058. Um contador vazio na inclusão não conta: o gatilho dele o preenche
// logo depois. As linhas que já estão na tabela passam pela mesma conferência.
QStringList gatilhosChave(const QString &tabela, const IndiceDdl &i)
{
    const QString t = aspasDuplas(tabela);
    const QString recusa = QStringLiteral("BEGIN SELECT RAISE(ABORT, %1); END")
                               .arg(aspasSimples(mensagemErroFuncao(erro::ChaveNula, descricaoPadrao(erro::ChaveNula))));
    QStringList colunas, nulasNaInclusao, nulasNaAlteracao, nulasGravadas;
    for (const QString &c : i.colunas) {
        const QString n = aspasDuplas(c);
        colunas << n;
        nulasNaInclusao << QStringLiteral("(NEW.%1 IS NULL AND NOT EXISTS (SELECT 1 FROM MSysAutoNumero WHERE %2))")
                               .arg(n, chaveAutoNumero(tabela, c));
        nulasNaAlteracao << QStringLiteral("NEW.%1 IS NULL").arg(n);
        nulasGravadas << QStringLiteral("%1 IS NULL").arg(n);
    }
    const QString ou = QStringLiteral(" OR ");
    return {
        QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 WHEN %3 %4")
            .arg(aspasDuplas(gatilhoChaveSqlite(tabela, i.nome, true)), t, nulasNaInclusao.join(ou), recusa),
        QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3 WHEN %4 %5")
            .arg(aspasDuplas(gatilhoChaveSqlite(tabela, i.nome, false)), colunas.join(QLatin1String(", ")), t,
                 nulasNaAlteracao.join(ou), recusa),
        QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3").arg(t, colunas.front(), nulasGravadas.join(ou)),
    };
}

QStringList gatilhosContador(const QString &tabela, const QString &coluna)
{
    // O próximo número sai de MSysAutoNumero; um valor dado explicitamente
    // empurra a semente, como no Jet.
    const QString t = aspasDuplas(tabela), c = aspasDuplas(coluna);
    const QString chave = chaveAutoNumero(tabela, coluna);
    const QString base = nomeIndiceSqlite(tabela, coluna);
    return {
        QStringLiteral("INSERT OR IGNORE INTO MSysAutoNumero (Tabela, Campo, Ultimo) VALUES (%1, %2, 0)")
            .arg(aspasSimples(tabela.toUpper()), aspasSimples(coluna.toUpper())),
        QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN NEW.%3 IS NULL BEGIN "
                       "UPDATE MSysAutoNumero SET Ultimo = Ultimo + 1 WHERE %4; "
                       "UPDATE %2 SET %3 = (SELECT Ultimo FROM MSysAutoNumero WHERE %4) WHERE rowid = NEW.rowid; END")
            .arg(aspasDuplas(base + QLatin1String("__auto")), t, c, chave),
        QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN NEW.%3 IS NOT NULL BEGIN "
                       "UPDATE MSysAutoNumero SET Ultimo = MAX(Ultimo, NEW.%3) WHERE %4; END")
            .arg(aspasDuplas(base + QLatin1String("__semente")), t, c, chave),
    };
}

QString colunaSqlite(const ColunaDdl &c)
{
    return aspasDuplas(c.coluna.nome) + QLatin1Char(' ') + declaracaoSqlite(c.coluna) + c.resto;
}

}  // namespace

QString gatilhoChaveSqlite(const QString &tabela, const QString &indice, bool inclusao)
{
    return nomeIndiceSqlite(tabela, indice) + (inclusao ? QLatin1String("__inclusao") : QLatin1String("__alteracao"));
}

QString declaracaoSqlite(const ColunaRs &c)
{
    switch (c.tipo) {
    case dbText:
        return QStringLiteral("TEXT(%1) COLLATE JET CONSTRAINT %2 CHECK (length(%3) <= %1)")
            .arg(c.tamanho > 0 ? c.tamanho : 255)
            .arg(aspasDuplas(QLatin1String("zelta_tamanho_") + c.nome), aspasDuplas(c.nome));
    case dbMemo: return QStringLiteral("MEMO TEXT COLLATE JET");
    case dbLong: return c.autoNumero ? QStringLiteral("COUNTER INTEGER") : QStringLiteral("LONG INTEGER");
    case dbInteger: return QStringLiteral("SHORT INTEGER");
    case dbByte: return QStringLiteral("BYTE INTEGER");
    case dbDouble: return QStringLiteral("DOUBLE");
    case dbSingle: return QStringLiteral("SINGLE REAL");
    // CURRENCY e DECIMAL guardam o texto exato ("-12.5"), que a collation
    // JETNUM compara como número: comparações com números (a afinidade TEXT
    // da coluna faz do número um texto), ORDER BY, índices únicos, Min e Max
    // ficam certos sem passar por double. Arquivos antigos têm "CURRENCY REAL"
    // e "DECIMAL REAL": seguem reais, e as funções exatas aceitam os dois.
    case dbCurrency: return QStringLiteral("CURRENCY TEXT COLLATE \"JETNUM\"");
    case dbDecimal:
        return QStringLiteral("DECIMAL TEXT(%1,%2) COLLATE \"JETNUM\"")
            .arg(precisaoDecimal(c.tamanho))
            .arg(escalaDecimal(c.tamanho));
    case dbDate: return QStringLiteral("DATETIME REAL");
    case dbBoolean: return QStringLiteral("YESNO INTEGER");
    case dbBinary:
    case dbLongBinary: return QStringLiteral("LONGBINARY BLOB");
    case dbGUID: return QStringLiteral("GUID TEXT");
    default: throw ErroJet(erro::SintaxeCreate, descricaoPadrao(erro::SintaxeCreate));
    }
}

QStringList instrucoesSqlite(const InstrucaoDdl &e)
{
    const QString tabela = aspasDuplas(e.tabela);
    if (e.verbo == Verbo::DropTable)
        return {QStringLiteral("DROP TABLE %1").arg(tabela),
                QStringLiteral("DELETE FROM MSysAutoNumero WHERE Tabela = %1").arg(aspasSimples(e.tabela.toUpper()))};
    // DROP INDEX ou DROP CONSTRAINT: os gatilhos da chave saem com o índice.
    if (!e.indice.isEmpty()) {
        QStringList sql{QStringLiteral("DROP INDEX %1").arg(aspasDuplas(nomeIndiceSqlite(e.tabela, e.indice)))};
        for (const bool inclusao : {true, false})
            sql << QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(aspasDuplas(gatilhoChaveSqlite(e.tabela, e.indice, inclusao)));
        return sql;
    }
    if (!e.coluna.isEmpty())
        return {QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(tabela, aspasDuplas(e.coluna))};
    QStringList sql;
    if (e.verbo == Verbo::CreateTable) {
        QStringList colunas;
        for (const ColunaDdl &c : e.colunas)
            colunas << colunaSqlite(c);
        sql << QStringLiteral("CREATE TABLE %1 (%2)").arg(tabela, colunas.join(QLatin1String(", ")));
    } else {
        for (const ColunaDdl &c : e.colunas)
            sql << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(tabela, colunaSqlite(c));
    }
    for (const ColunaDdl &c : e.colunas)
        if (c.coluna.autoNumero)
            sql << gatilhosContador(e.tabela, c.coluna.nome);
    for (const IndiceDdl &i : e.indices) {
        sql << indiceSqlite(e.tabela, i);
        if (i.primario)
            sql << gatilhosChave(e.tabela, i);
    }
    return sql;
}

}  // namespace jet
