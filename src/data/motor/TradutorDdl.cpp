// Tradução das instruções de estrutura: CREATE/ALTER TABLE com os tipos do
// Jet, restrições como índices nomeados por tabela, CREATE INDEX e contadores.
#include "TradutorInterno.h"

#include "ErroJet.h"

namespace jet {

namespace tradutor {

namespace {
// O resto de uma coluna (NOT NULL, DEFAULT valor) só leva o que o Jet aceita ali.
QString textoPermitidoNaColuna(const Token &k)
{
    switch (k.tipo) {
    case Tipo::Espaco:
    case Tipo::Texto:
    case Tipo::Numero:
    case Tipo::Data:
        return k.texto;
    case Tipo::Simbolo:
        // O sinal sai com espaço: dois sinais colados seriam comentário no SQLite.
        if (k.valor == QLatin1String("-"))
            return QStringLiteral("- ");
        if (k.valor == QLatin1String("(") || k.valor == QLatin1String(")"))
            return k.texto;
        break;
    case Tipo::Nome:
        if (ehNome(k, "NOT") || ehNome(k, "NULL") || ehNome(k, "DEFAULT"))
            return k.texto;
        if (ehNome(k, "TRUE"))
            return QStringLiteral("-1");
        if (ehNome(k, "FALSE"))
            return QStringLiteral("0");
        break;
    default:
        break;
    }
    throw ErroJet(erro::SintaxeCreate, descricaoPadrao(erro::SintaxeCreate));
}

bool ehSinal(const Token &k)
{
    return k.tipo == Tipo::Simbolo && k.valor == QLatin1String("-");
}

QString indiceUnico(const QString &tabela, const QString &nome, const QStringList &colunas)
{
    return QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
        .arg(aspasDuplas(nomeIndiceSqlite(tabela, nome)), aspasDuplas(tabela), colunas.join(QLatin1String(", ")));
}

QStringList gatilhosContador(const QString &tabela, const QString &coluna)
{
    // O próximo número sai de MSysAutoNumero; um valor dado explicitamente
    // empurra a semente, como no Jet.
    const QString t = aspasDuplas(tabela), c = aspasDuplas(coluna);
    const QString chave = QStringLiteral("Tabela = %1 AND Campo = %2").arg(aspasSimples(tabela.toUpper()), aspasSimples(coluna.toUpper()));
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

// Uma definição de coluna: nome tipo [(n)] resto.
QString traduzirColuna(std::vector<Token> &t, int de, int ate, const QString &tabela, QStringList &posteriores)
{
    int i = de;
    while (i <= ate && t[i].tipo == Tipo::Espaco)
        ++i;
    if (i > ate || !ehNomeOuColchete(t[i]))
        throw ErroJet(erro::SintaxeCreate, descricaoPadrao(erro::SintaxeCreate));
    const QString coluna = t[i].valor;
    int j = proximo(t, i);
    if (j > ate || t[j].tipo != Tipo::Nome)
        throw ErroJet(erro::SintaxeCreate, descricaoPadrao(erro::SintaxeCreate));
    QString tipo = t[j].valor;
    int fimTipo = j;
    int tamanho = 0;
    // Tipos de duas palavras do Jet.
    const int k = proximo(t, j);
    if (k <= ate && t[k].tipo == Tipo::Nome
        && ((tipo.compare(QLatin1String("LONG"), Qt::CaseInsensitive) == 0
             && (ehNome(t[k], "TEXT") || ehNome(t[k], "BINARY") || ehNome(t[k], "CHAR")))
            || (tipo.compare(QLatin1String("DOUBLE"), Qt::CaseInsensitive) == 0 && ehNome(t[k], "PRECISION")))) {
        tipo += QLatin1Char(' ') + t[k].valor;
        fimTipo = k;
    }
    const int abre = proximo(t, fimTipo);
    if (abre <= ate && t[abre].tipo == Tipo::Simbolo && t[abre].valor == QLatin1String("(")) {
        const int fecha = fechamento(t, abre);
        if (fecha < 0 || fecha > ate)
            throw ErroJet(erro::SintaxeCreate, descricaoPadrao(erro::SintaxeCreate));
        tamanho = juntar(t, abre + 1, fecha - 1).trimmed().section(QLatin1Char(','), 0, 0).toInt();
        fimTipo = fecha;
    }
    const TipoColuna tc = tipoColunaJet(tipo, tamanho, coluna);
    if (tc.declaracao.isEmpty())
        throw ErroJet(erro::SintaxeCreate, descricaoPadrao(erro::SintaxeCreate));
    if (tc.contador)
        posteriores << gatilhosContador(tabela, coluna);
    // O resto (NOT NULL, DEFAULT, CONSTRAINT x PRIMARY KEY) segue traduzido.
    QString resto;
    for (int r = fimTipo + 1; r <= ate; ++r) {
        if (ehNome(t[r], "CONSTRAINT")) {
            const int nome = proximo(t, r);
            const int chave = proximo(t, nome);
            if (nome <= ate && chave <= ate && (ehNome(t[chave], "PRIMARY") || ehNome(t[chave], "UNIQUE"))) {
                posteriores << indiceUnico(tabela, t[nome].valor, {aspasDuplas(coluna)});
                r = ehNome(t[chave], "PRIMARY") ? proximo(t, chave) : chave;
                continue;
            }
        }
        if (ehNome(t[r], "PRIMARY")) {
            posteriores << indiceUnico(tabela, QStringLiteral("PrimaryKey"), {aspasDuplas(coluna)});
            r = proximo(t, r);
            continue;
        }
        if (ehNome(t[r], "UNIQUE")) {
            posteriores << indiceUnico(tabela, coluna, {aspasDuplas(coluna)});
            continue;
        }
        // Um sinal só antes do número do DEFAULT.
        if (ehSinal(t[r]) && r > fimTipo + 1 && ehSinal(t[anterior(t, r)]))
            throw ErroJet(erro::SintaxeCreate, descricaoPadrao(erro::SintaxeCreate));
        resto += textoPermitidoNaColuna(t[r]);
    }
    return aspasDuplas(coluna) + QLatin1Char(' ') + tc.declaracao + resto;
}

// Restrição de tabela: CONSTRAINT nome PRIMARY KEY|UNIQUE (colunas).
bool traduzirRestricao(std::vector<Token> &t, int de, int ate, const QString &tabela, QStringList &posteriores)
{
    int i = de;
    while (i <= ate && t[i].tipo == Tipo::Espaco)
        ++i;
    QString nome = QStringLiteral("PrimaryKey");
    if (i <= ate && ehNome(t[i], "CONSTRAINT")) {
        const int n = proximo(t, i);
        if (n > ate)
            throw ErroJet(erro::SintaxeCreate, descricaoPadrao(erro::SintaxeCreate));
        nome = t[n].valor;
        i = proximo(t, n);
    } else if (!(i <= ate && (ehNome(t[i], "PRIMARY") || ehNome(t[i], "UNIQUE")))) {
        return false;
    }
    if (i > ate || !(ehNome(t[i], "PRIMARY") || ehNome(t[i], "UNIQUE")))
        throw ErroJet(erro::SintaxeCreate, descricaoPadrao(erro::SintaxeCreate));
    if (ehNome(t[i], "PRIMARY"))
        i = proximo(t, i);  // KEY
    const int abre = proximo(t, i);
    const int fecha = abre <= ate ? fechamento(t, abre) : -1;
    if (fecha < 0 || fecha > ate)
        throw ErroJet(erro::SintaxeCreate, descricaoPadrao(erro::SintaxeCreate));
    posteriores << indiceUnico(tabela, nome, nomesEntreParenteses(t, abre, fecha));
    return true;
}

}  // namespace

Traducao traduzirCreateTable(std::vector<Token> &t, int posTabela)
{
    Traducao r;
    r.verbo = Verbo::CreateTable;
    if (nomeTabela(t, posTabela, r.tabela) < 0)
        throw ErroJet(erro::SintaxeCreate, descricaoPadrao(erro::SintaxeCreate));
    const int abre = proximo(t, posTabela);
    const int fecha = abre < static_cast<int>(t.size()) ? fechamento(t, abre) : -1;
    if (fecha < 0)
        throw ErroJet(erro::SintaxeCreate, descricaoPadrao(erro::SintaxeCreate));
    std::vector<std::pair<int, int>> partes;
    separarPorVirgulas(t, abre, fecha, partes);
    QStringList colunas;
    for (const auto &[de, ate] : partes) {
        if (!traduzirRestricao(t, de, ate, r.tabela, r.posteriores))
            colunas << traduzirColuna(t, de, ate, r.tabela, r.posteriores);
    }
    r.sql = QStringLiteral("CREATE TABLE %1 (%2)").arg(aspasDuplas(r.tabela), colunas.join(QLatin1String(", ")));
    return r;
}

Traducao traduzirAlterTable(std::vector<Token> &t, int posTabela)
{
    Traducao r;
    r.verbo = Verbo::AlterTable;
    const int n = static_cast<int>(t.size());
    if (nomeTabela(t, posTabela, r.tabela) < 0)
        throw ErroJet(erro::SintaxeCreate, descricaoPadrao(erro::SintaxeCreate));
    int i = proximo(t, posTabela);
    if (i < n && ehNome(t[i], "ADD")) {
        i = proximo(t, i);
        if (i < n && (ehNome(t[i], "CONSTRAINT") || ehNome(t[i], "PRIMARY"))) {
            traduzirRestricao(t, i, n - 1, r.tabela, r.posteriores);
            r.sql = r.posteriores.takeFirst();
            return r;
        }
        if (i < n && ehNome(t[i], "COLUMN"))
            i = proximo(t, i);
        const QString coluna = traduzirColuna(t, i, n - 1, r.tabela, r.posteriores);
        r.sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(aspasDuplas(r.tabela), coluna);
        return r;
    }
    if (i < n && ehNome(t[i], "DROP")) {
        i = proximo(t, i);
        if (i < n && ehNome(t[i], "CONSTRAINT")) {
            const int nome = proximo(t, i);
            if (nome >= n)
                throw ErroJet(erro::SintaxeCreate, descricaoPadrao(erro::SintaxeCreate));
            r.sql = QStringLiteral("DROP INDEX %1").arg(aspasDuplas(nomeIndiceSqlite(r.tabela, t[nome].valor)));
            return r;
        }
        if (i < n && ehNome(t[i], "COLUMN"))
            i = proximo(t, i);
        if (i >= n || !ehNomeOuColchete(t[i]))
            throw ErroJet(erro::SintaxeCreate, descricaoPadrao(erro::SintaxeCreate));
        r.sql = QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(aspasDuplas(r.tabela), aspasDuplas(t[i].valor));
        return r;
    }
    throw ErroJet(erro::SintaxeCreate, descricaoPadrao(erro::SintaxeCreate));
}

Traducao traduzirCreateIndex(std::vector<Token> &t, int pos, bool unico)
{
    // CREATE [UNIQUE] INDEX nome ON tabela (colunas) [WITH PRIMARY|DISALLOW NULL|IGNORE NULL]
    Traducao r;
    r.verbo = Verbo::CreateIndex;
    const int n = static_cast<int>(t.size());
    const int on = proximo(t, pos);
    if (pos >= n || on >= n || !ehNome(t[on], "ON"))
        throw ErroJet(erro::SintaxeCreate, descricaoPadrao(erro::SintaxeCreate));
    const int posTabela = proximo(t, on);
    if (nomeTabela(t, posTabela, r.tabela) < 0)
        throw ErroJet(erro::SintaxeCreate, descricaoPadrao(erro::SintaxeCreate));
    const int abre = proximo(t, posTabela);
    const int fecha = abre < n ? fechamento(t, abre) : -1;
    if (fecha < 0)
        throw ErroJet(erro::SintaxeCreate, descricaoPadrao(erro::SintaxeCreate));
    // Só nomes de colunas, com ASC ou DESC: nada de expressões do SQLite.
    for (int i = abre + 1; i < fecha; ++i)
        if (!(t[i].tipo == Tipo::Espaco || t[i].tipo == Tipo::Colchete || t[i].tipo == Tipo::Nome
              || (t[i].tipo == Tipo::Simbolo && t[i].valor == QLatin1String(","))))
            throw ErroJet(erro::SintaxeCreate, descricaoPadrao(erro::SintaxeCreate));
    for (int i = fecha + 1; i < n; ++i)
        if (ehNome(t[i], "PRIMARY"))
            unico = true;
    r.sql = QStringLiteral("CREATE %1INDEX %2 ON %3 %4")
                .arg(unico ? QStringLiteral("UNIQUE ") : QString(),
                     aspasDuplas(nomeIndiceSqlite(r.tabela, t[pos].valor)), aspasDuplas(r.tabela), juntar(t, abre, fecha));
    return r;
}

Traducao traduzirEstrutura(std::vector<Token> &t, int i0, int i1, int i2)
{
    const int n = static_cast<int>(t.size());
    if (ehNome(t[i0], "CREATE") && i1 < n) {
        if (ehNome(t[i1], "TABLE"))
            return traduzirCreateTable(t, i2);
        if (ehNome(t[i1], "INDEX"))
            return traduzirCreateIndex(t, i2, false);
        if (ehNome(t[i1], "UNIQUE") && i2 < n && ehNome(t[i2], "INDEX"))
            return traduzirCreateIndex(t, proximo(t, i2), true);
    }
    if (ehNome(t[i0], "ALTER") && i1 < n && ehNome(t[i1], "TABLE"))
        return traduzirAlterTable(t, i2);
    if (ehNome(t[i0], "DROP") && i1 < n && ehNome(t[i1], "INDEX")) {
        // DROP INDEX nome ON tabela
        Traducao r;
        r.verbo = Verbo::DropIndex;
        const int on = proximo(t, i2);
        const int tab = proximo(t, on);
        if (on >= n || !ehNome(t[on], "ON") || nomeTabela(t, tab, r.tabela) < 0)
            throw ErroJet(erro::SintaxeInstrucao, descricaoPadrao(erro::SintaxeInstrucao));
        r.sql = QStringLiteral("DROP INDEX %1").arg(aspasDuplas(nomeIndiceSqlite(r.tabela, t[i2].valor)));
        return r;
    }
    if (ehNome(t[i0], "DROP") && i1 < n && ehNome(t[i1], "TABLE")) {
        Traducao r;
        r.verbo = Verbo::DropTable;
        if (nomeTabela(t, i2, r.tabela) < 0)
            throw ErroJet(erro::SintaxeInstrucao, descricaoPadrao(erro::SintaxeInstrucao));
        r.sql = QStringLiteral("DROP TABLE %1").arg(aspasDuplas(r.tabela));
        r.posteriores << QStringLiteral("DELETE FROM MSysAutoNumero WHERE Tabela = %1").arg(aspasSimples(r.tabela.toUpper()));
        return r;
    }
    throw ErroJet(erro::SintaxeInstrucao, descricaoPadrao(erro::SintaxeInstrucao));
}

}  // namespace tradutor

using tradutor::aspasDuplas;

QString nomeIndiceSqlite(const QString &tabela, const QString &indice)
{
    return tabela + QLatin1String("__") + indice;
}

TipoColuna tipoColunaJet(const QString &tipo, int tamanho, const QString &coluna)
{
    const QString t = tipo.toUpper();
    const QString texto = QStringLiteral("TEXT(%1) COLLATE JET CONSTRAINT %2 CHECK (length(%3) <= %4)");
    const QString verificacao = aspasDuplas(QLatin1String("zelta_tamanho_") + coluna);
    if (t == QLatin1String("TEXT") || t == QLatin1String("CHAR") || t == QLatin1String("VARCHAR")
        || t == QLatin1String("STRING") || t == QLatin1String("NVARCHAR") || t == QLatin1String("ALPHANUMERIC")) {
        const int n = tamanho > 0 ? tamanho : 255;
        return {texto.arg(n).arg(verificacao, aspasDuplas(coluna)).arg(n), false};
    }
    if (t == QLatin1String("MEMO") || t == QLatin1String("LONGTEXT") || t == QLatin1String("LONG TEXT")
        || t == QLatin1String("LONGCHAR") || t == QLatin1String("NOTE") || t == QLatin1String("NTEXT"))
        return {QStringLiteral("MEMO TEXT COLLATE JET"), false};
    if (t == QLatin1String("LONG") || t == QLatin1String("INTEGER") || t == QLatin1String("INT")
        || t == QLatin1String("INTEGER4"))
        return {QStringLiteral("LONG INTEGER"), false};
    if (t == QLatin1String("SHORT") || t == QLatin1String("SMALLINT") || t == QLatin1String("INTEGER2"))
        return {QStringLiteral("SHORT INTEGER"), false};
    if (t == QLatin1String("BYTE") || t == QLatin1String("TINYINT") || t == QLatin1String("INTEGER1"))
        return {QStringLiteral("BYTE INTEGER"), false};
    if (t == QLatin1String("COUNTER") || t == QLatin1String("AUTOINCREMENT") || t == QLatin1String("IDENTITY"))
        return {QStringLiteral("COUNTER INTEGER"), true};
    if (t == QLatin1String("DOUBLE") || t == QLatin1String("FLOAT") || t == QLatin1String("FLOAT8")
        || t == QLatin1String("NUMBER") || t == QLatin1String("NUMERIC") || t == QLatin1String("DOUBLE PRECISION"))
        return {QStringLiteral("DOUBLE"), false};
    if (t == QLatin1String("SINGLE") || t == QLatin1String("REAL") || t == QLatin1String("FLOAT4")
        || t == QLatin1String("IEEESINGLE"))
        return {QStringLiteral("SINGLE REAL"), false};
    if (t == QLatin1String("CURRENCY") || t == QLatin1String("MONEY"))
        return {QStringLiteral("CURRENCY REAL"), false};
    if (t == QLatin1String("DECIMAL"))
        return {QStringLiteral("DECIMAL REAL"), false};
    if (t == QLatin1String("DATE") || t == QLatin1String("DATETIME") || t == QLatin1String("TIME")
        || t == QLatin1String("TIMESTAMP"))
        return {QStringLiteral("DATETIME REAL"), false};
    if (t == QLatin1String("YESNO") || t == QLatin1String("BIT") || t == QLatin1String("LOGICAL")
        || t == QLatin1String("LOGICAL1") || t == QLatin1String("BOOLEAN"))
        return {QStringLiteral("YESNO INTEGER"), false};
    if (t == QLatin1String("BINARY") || t == QLatin1String("VARBINARY") || t == QLatin1String("LONGBINARY")
        || t == QLatin1String("LONG BINARY") || t == QLatin1String("OLEOBJECT") || t == QLatin1String("GENERAL")
        || t == QLatin1String("IMAGE"))
        return {QStringLiteral("LONGBINARY BLOB"), false};
    if (t == QLatin1String("GUID") || t == QLatin1String("UNIQUEIDENTIFIER"))
        return {QStringLiteral("GUID TEXT"), false};
    return {};
}

}  // namespace jet
