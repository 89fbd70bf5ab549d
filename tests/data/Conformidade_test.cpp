// Conformidade do motor com o SQL do Jet: uma tabela de casos guardada como
// dados em tests/data/conformidade (instrução, linhas esperadas ou erro),
// rodada num banco real. Cada caso roda numa transação desfeita no fim.
//   > instrução            (continua nas linhas que começam com "  ")
//   ! número               erro esperado
//   = n                    linhas afetadas por uma instrução de ação
//   @ t1,t2,...            tipos DAO das colunas
//   cabeçalho e linhas     separados por tabulação; Nulo, Verdadeiro, Falso
#include "Auxiliar.h"
#include "ServidorPostgres.h"
#include "data/MigracaoServidor.h"
#include "data/motor/postgres/ConexaoPostgres.h"
#include "data/motor/dao/Transacao.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

QString textoDe(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("Nulo");
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        if (d.date() == QDate(1899, 12, 30) && d.time() != QTime(0, 0))
            return d.toString(QStringLiteral("hh:mm:ss"));
        return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd/MM/yyyy")) : d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::Float: return QString::number(v.toDouble(), 'g', 7);
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 15);
    }
    default:
        return v.toString();
    }
}

struct Caso {
    QString arquivo;
    int linha = 0;
    QString sql;
    int erro = 0;
    qint64 afetadas = -1;
    QString tipos;
    QStringList linhas;
};

std::vector<Caso> lerCasos(const QString &caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << caminho.toStdString();
    std::vector<Caso> casos;
    int n = 0;
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString &l : linhas) {
        ++n;
        if (l.startsWith(QLatin1Char('#')))
            continue;
        if (l.startsWith(QLatin1String("> "))) {
            casos.push_back({QFileInfo(caminho).fileName(), n, l.mid(2), 0, -1, {}, {}});
        } else if (casos.empty() || l.trimmed().isEmpty()) {
            continue;
        } else if (l.startsWith(QLatin1String("  ")) && casos.back().linhas.isEmpty()) {
            casos.back().sql += QLatin1Char(' ') + l.trimmed();
        } else if (l.startsWith(QLatin1String("! "))) {
            casos.back().erro = l.mid(2).toInt();
        } else if (l.startsWith(QLatin1String("= "))) {
            casos.back().afetadas = l.mid(2).toLongLong();
        } else if (l.startsWith(QLatin1String("@ "))) {
            casos.back().tipos = l.mid(2).trimmed();
        } else {
            casos.back().linhas << l;
        }
    }
    return casos;
}

bool ehConsulta(const QString &sql)
{
    const QString s = sql.trimmed().toUpper();
    if (s.contains(QLatin1String(" INTO ")))
        return false;  // SELECT ... INTO e INSERT são ações
    return s.startsWith(QLatin1String("SELECT")) || s.startsWith(QLatin1Char('(')) || s.startsWith(QLatin1String("PARAMETERS"))
           || s.startsWith(QLatin1String("TRANSFORM"));
}

// Moeda e decimal aparecem exatos, como o banco os guarda.
QString textoDoCampo(const jet::Recordset &rs, int i)
{
    const int tipo = rs.FieldType(i);
    if (tipo != jet::dbCurrency && tipo != jet::dbDecimal)
        return textoDe(rs.Fields(i));
    const QByteArray exato = rs.valorExato(i);
    return exato.isNull() ? QStringLiteral("Nulo") : QString::fromLatin1(exato);
}

}  // namespace

class Conformidade : public ComPasta {
protected:
    const QDir dir{QStringLiteral(ZELTA_CONFORMIDADE)};
    jet::Database preparar()
    {
        jet::Database db = novoBanco();
        for (const Caso &c : lerCasos(dir.filePath(QStringLiteral("preparo.jet"))))
            db.Execute(c.sql);
        db.CreateQueryDef(QStringLiteral("Ativos"), QStringLiteral("SELECT Codigo, Descricao FROM Produtos WHERE Ativo"));
        db.CreateQueryDef(QStringLiteral("AcimaDe"),
                          QStringLiteral("PARAMETERS [Mínimo] Long; SELECT Codigo FROM Produtos WHERE Estoque > [Mínimo] ORDER BY Codigo"));
        db.CreateQueryDef(QStringLiteral("Zerar"), QStringLiteral("UPDATE Produtos SET Estoque = 0 WHERE Codigo = QualCodigo"));
        return db;
    }
    // O banco preparado no arquivo, levado pela migração a uma base nova do servidor.
    jet::Database noServidor()
    {
        ServidorPostgres &s = ServidorPostgres::compartilhado();
        const jet::EnderecoServidor endereco = s.enderecoDeBaseNova();
        {
            jet::Database arquivo = preparar();
            jet::ConexaoPostgres destino(endereco, 2000);
            dados::migrarParaServidor(arquivo, destino);
        }
        return jet::Workspace::padrao().abrirServidor(endereco, QStringLiteral("servidor"));
    }
    void rodarCasos(jet::Database &db);
    void conferirChaveSemNulo(jet::Database &db);
};

void Conformidade::rodarCasos(jet::Database &db)
{
    int total = 0;
    for (const QString &nome : dir.entryList({QStringLiteral("*.jet")}, QDir::Files, QDir::Name)) {
        if (nome == QLatin1String("preparo.jet"))
            continue;
        for (const Caso &c : lerCasos(dir.filePath(nome))) {
            ++total;
            SCOPED_TRACE((c.arquivo + QLatin1Char(':') + QString::number(c.linha) + QLatin1String(": ") + c.sql).toStdString());
            jet::Transacao transacao;
            int erro = 0;
            QStringList obtidas;
            QStringList tipos;
            try {
                if (ehConsulta(c.sql)) {
                    jet::Recordset rs = db.OpenRecordset(c.sql, jet::dbOpenSnapshot);
                    QStringList cabecalho;
                    for (int i = 0; i < rs.FieldCount(); ++i) {
                        cabecalho << rs.FieldName(i);
                        tipos << QString::number(rs.FieldType(i));
                    }
                    obtidas << cabecalho.join(QLatin1Char('\t'));
                    for (; !rs.EOF_(); rs.MoveNext()) {
                        QStringList linha;
                        for (int i = 0; i < rs.FieldCount(); ++i)
                            linha << textoDoCampo(rs, i);
                        obtidas << linha.join(QLatin1Char('\t'));
                    }
                } else {
                    db.Execute(c.sql, jet::dbFailOnError);
                    if (c.afetadas >= 0) {
                        EXPECT_EQ(db.RecordsAffected(), c.afetadas);
                    }
                    if (!c.linhas.isEmpty()) {
                        // Depois de uma ação, as linhas são as da consulta de conferência.
                        jet::Recordset rs = db.OpenRecordset(c.linhas.front(), jet::dbOpenSnapshot);
                        obtidas << c.linhas.front();
                        for (; !rs.EOF_(); rs.MoveNext()) {
                            QStringList linha;
                            for (int i = 0; i < rs.FieldCount(); ++i)
                                linha << textoDoCampo(rs, i);
                            obtidas << linha.join(QLatin1Char('\t'));
                        }
                    }
                }
            } catch (const jet::ErroJet &e) {
                erro = e.Number();
                obtidas << QStringLiteral("erro %1: %2").arg(e.Number()).arg(e.Description());
            }
            EXPECT_EQ(erro, c.erro) << obtidas.join(QLatin1Char('\n')).toStdString();
            if (c.erro == 0 && !c.linhas.isEmpty()) {
                EXPECT_EQ(obtidas.join(QLatin1Char('\n')), c.linhas.join(QLatin1Char('\n')));
            }
            if (!c.tipos.isEmpty()) {
                EXPECT_EQ(tipos.join(QLatin1Char(',')), c.tipos);
            }
        }
    }
    EXPECT_GT(total, 50);
}


TEST_F(Conformidade, ParametrosVemDaConsultaGravadaOuFaltam)
{
    jet::Database db = preparar();
    EXPECT_EQ(numeroDoErro([&] { db.OpenRecordset(QStringLiteral("AcimaDe")); }), jet::erro::ParametrosInsuficientes);
    jet::QueryDef acima = *db.queryDef(QStringLiteral("AcimaDe"));
    acima.setParameter(QStringLiteral("Mínimo"), 9);
    jet::Recordset rs = acima.OpenRecordset(jet::dbOpenSnapshot);
    QStringList codigos;
    for (; !rs.EOF_(); rs.MoveNext())
        codigos << rs.Fields(0).toString();
    EXPECT_EQ(codigos, QStringList({QStringLiteral("AGUA"), QStringLiteral("GAR600")}));
    jet::QueryDef zerar = *db.queryDef(QStringLiteral("Zerar"));
    EXPECT_EQ(numeroDoErro([&] { zerar.Execute(); }), jet::erro::ParametrosInsuficientes);
    zerar.setParameter(QStringLiteral("QualCodigo"), QStringLiteral("agua"));
    zerar.Execute();
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("SELECT Estoque FROM Produtos WHERE Codigo = 'AGUA'")).Fields(0).toInt(), 0);
    EXPECT_EQ(numeroDoErro([] { jet::Workspace::padrao().CommitTrans(); }), jet::erro::TransacaoInexistente);
}

TEST_F(Conformidade, TabelaDeCasosDoSqlDoJet)
{
    jet::Database db = preparar();
    rodarCasos(db);
}

// Os mesmos casos com os dados no servidor: o banco preparado no arquivo é
// levado pela migração, e as instruções vão pelo dialeto do PostgreSQL.
TEST_F(Conformidade, TabelaDeCasosNoServidor)
{
    ASSERT_TRUE(ServidorPostgres::compartilhado().pronto()) << ServidorPostgres::compartilhado().erro.toStdString();
    jet::Database db = noServidor();
    rodarCasos(db);
}

// Nulo na chave primária é 3058 pela instrução e pelo recordset: a linha não
// fica e as outras não mudam. Sem a chave, o Nulo passa.
void Conformidade::conferirChaveSemNulo(jet::Database &db)
{
    const auto umValor = [&](const char *sql) {
        return textoDe(db.OpenRecordset(QString::fromUtf8(sql), jet::dbOpenSnapshot).Fields(0));
    };
    const char *precos = "SELECT Count(*) & '|' & Sum(Valor) FROM Precos";
    EXPECT_EQ(umValor(precos), QStringLiteral("3|3,9"));
    // Fora de transação, a instrução de várias linhas não deixa nenhuma.
    EXPECT_EQ(numeroDoErro([&] {
                  db.Execute(QStringLiteral("INSERT INTO Precos (Codigo, Tabela, Valor) "
                                            "SELECT Codigo, IIf(Codigo = 'BAR30', Null, 9), 1 FROM Produtos"),
                             jet::dbFailOnError);
              }),
              jet::erro::ChaveNula);
    EXPECT_EQ(numeroDoErro([&] { db.Execute(QStringLiteral("UPDATE Precos SET Tabela = Null, Valor = 0"), jet::dbFailOnError); }),
              jet::erro::ChaveNula);
    EXPECT_EQ(umValor(precos), QStringLiteral("3|3,9"));

    jet::Recordset rs = db.OpenRecordset(QStringLiteral("Precos"), jet::dbOpenDynaset);
    rs.AddNew();
    rs.SetField(QStringLiteral("Codigo"), QStringLiteral("BAR30"));
    rs.SetField(QStringLiteral("Valor"), 7);
    EXPECT_EQ(numeroDoErro([&] { rs.Update(); }), jet::erro::ChaveNula);
    rs.CancelUpdate();
    rs.Edit();
    rs.SetField(QStringLiteral("Codigo"), QVariant());
    EXPECT_EQ(numeroDoErro([&] { rs.Update(); }), jet::erro::ChaveNula);
    rs.CancelUpdate();
    rs.Close();
    EXPECT_EQ(umValor(precos), QStringLiteral("3|3,9"));

    // O catálogo diz qual índice é a chave.
    for (const jet::Index &i : db.Indexes(QStringLiteral("Precos")))
        EXPECT_EQ(i.Primary, i.Name == QLatin1String("Chave")) << i.Name.toStdString();

    // As outras formas de criar a chave: na coluna e por CREATE INDEX.
    // Um contador fora da chave continua vindo vazio na inclusão.
    db.Execute(QStringLiteral("CREATE TABLE Contados (Id COUNTER, Nome TEXT(10) PRIMARY KEY)"));
    db.Execute(QStringLiteral("INSERT INTO Contados (Nome) VALUES ('a')"));
    EXPECT_EQ(numeroDoErro([&] { db.Execute(QStringLiteral("INSERT INTO Contados (Id) VALUES (5)")); }), jet::erro::ChaveNula);
    EXPECT_EQ(numeroDoErro([&] { db.Execute(QStringLiteral("UPDATE Contados SET Nome = Null")); }), jet::erro::ChaveNula);
    EXPECT_EQ(umValor("SELECT Id & Nome FROM Contados"), QStringLiteral("1a"));
    db.Execute(QStringLiteral("CREATE TABLE Soltos (A LONG, B TEXT(5))"));
    db.Execute(QStringLiteral("CREATE INDEX Chave ON Soltos (A, B) WITH PRIMARY"));
    EXPECT_EQ(numeroDoErro([&] { db.Execute(QStringLiteral("INSERT INTO Soltos (A) VALUES (1)")); }), jet::erro::ChaveNula);
    // Sem a chave, o índice comum aceita Nulos.
    db.Execute(QStringLiteral("DROP INDEX Chave ON Soltos"));
    db.Execute(QStringLiteral("CREATE UNIQUE INDEX Unico ON Soltos (A, B)"));
    db.Execute(QStringLiteral("INSERT INTO Soltos (A) VALUES (1)"));
    db.Execute(QStringLiteral("INSERT INTO Soltos (A) VALUES (1)"));
    EXPECT_EQ(umValor("SELECT Count(*) FROM Soltos"), QStringLiteral("2"));
    ASSERT_EQ(db.Indexes(QStringLiteral("Soltos")).size(), 1u);
    EXPECT_FALSE(db.Indexes(QStringLiteral("Soltos")).front().Primary);
}

TEST_F(Conformidade, ChavePrimariaRecusaNulo)
{
    jet::Database db = preparar();
    conferirChaveSemNulo(db);
}

TEST_F(Conformidade, ChavePrimariaRecusaNuloNoServidor)
{
    ASSERT_TRUE(ServidorPostgres::compartilhado().pronto()) << ServidorPostgres::compartilhado().erro.toStdString();
    jet::Database db = noServidor();
    conferirChaveSemNulo(db);
}
