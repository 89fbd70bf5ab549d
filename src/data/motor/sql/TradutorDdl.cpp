// Tradução das instruções de estrutura: CREATE/ALTER TABLE com os tipos do
// Jet, restrições como índices nomeados por tabela, CREATE INDEX e contadores.
#include "data/motor/sql/TradutorInterno.h"

#include "data/motor/comum/ErroJet.h"
#include "data/motor/vba/FuncoesJet.h"
#include "data/motor/comum/TiposDao.h"
#include "data/motor/comum/NumeroExato.h"

namespace jet {

namespace tradutor {

namespace {

[[noreturn]] void erroCreate()
{
    throw ErroJet(erro::SintaxeCreate, descricaoPadrao(erro::SintaxeCreate));
}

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
    erroCreate();
}

bool guardaTexto(int tipoDao)
{
    return tipoDao == dbText || tipoDao == dbMemo || tipoDao == dbGUID || tipoDao == dbBinary || tipoDao == dbLongBinary;
}

bool ehSinal(const Token &k)
{
    return k.tipo == Tipo::Simbolo && k.valor == QLatin1String("-");
}

// Colunas de um índice ou de uma chave: nome [ASC|DESC], separados por vírgulas.
IndiceDdl lerIndice(const std::vector<Token> &t, int abre, int fecha, const QString &nome)
{
    IndiceDdl i;
    i.nome = nome;
    std::vector<std::pair<int, int>> partes;
    separarPorVirgulas(t, abre, fecha, partes);
    for (const auto &[de, ate] : partes) {
        int k = de;
        while (k <= ate && t[k].tipo == Tipo::Espaco)
            ++k;
        if (k > ate || !ehNomeOuColchete(t[k]))
            erroCreate();
        i.colunas << t[k].valor;
        const int ordem = proximo(t, k);
        i.decrescente << (ordem <= ate && ehNome(t[ordem], "DESC"));
        if (ordem <= ate && !ehNome(t[ordem], "DESC") && !ehNome(t[ordem], "ASC"))
            erroCreate();
        if (ordem <= ate && proximo(t, ordem) <= ate)
            erroCreate();
    }
    if (i.colunas.isEmpty())
        erroCreate();
    return i;
}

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

// Chave ou UNIQUE: um índice único nomeado na tabela, como no Jet.
void acrescentarUnico(Traducao &r, IndiceDdl i, bool primario)
{
    i.unico = true;
    i.primario = primario;
    r.posteriores << indiceSqlite(r.tabela, i);
    if (primario)
        r.posteriores << gatilhosChave(r.tabela, i);
    r.estrutura.indices.push_back(std::move(i));
}

IndiceDdl daColuna(const QString &nome, const QString &coluna)
{
    return {nome, {coluna}, {false}, true, false};
}

// DROP INDEX ou DROP CONSTRAINT: os gatilhos da chave saem com o índice.
void soltarIndice(Traducao &r, const QString &indice)
{
    r.estrutura.indice = indice;
    r.sql = QStringLiteral("DROP INDEX %1").arg(aspasDuplas(nomeIndiceSqlite(r.tabela, indice)));
    for (const bool inclusao : {true, false})
        r.posteriores << QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(aspasDuplas(gatilhoChaveSqlite(r.tabela, indice, inclusao)));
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

// Uma definição de coluna: nome tipo [(n)] resto.
QString traduzirColuna(std::vector<Token> &t, int de, int ate, Traducao &r)
{
    int i = de;
    while (i <= ate && t[i].tipo == Tipo::Espaco)
        ++i;
    if (i > ate || !ehNomeOuColchete(t[i]))
        erroCreate();
    const QString coluna = t[i].valor;
    int j = proximo(t, i);
    if (j > ate || t[j].tipo != Tipo::Nome)
        erroCreate();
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
            erroCreate();
        const QString dentro = juntar(t, abre + 1, fecha - 1).trimmed();
        tamanho = dentro.section(QLatin1Char(','), 0, 0).toInt();
        if (tipo.compare(QLatin1String("DECIMAL"), Qt::CaseInsensitive) == 0) {
            const int escala = dentro.section(QLatin1Char(','), 1, 1).trimmed().toInt();
            if (tamanho < 1 || tamanho > NumeroExato::kAlgarismos || escala < 0 || escala > tamanho)
                erroCreate();
            tamanho = tamanhoDecimal(tamanho, escala);
        }
        fimTipo = fecha;
    }
    const TipoColuna tc = tipoColunaJet(tipo, tamanho, coluna);
    if (tc.declaracao.isEmpty())
        erroCreate();
    if (tc.contador)
        r.posteriores << gatilhosContador(r.tabela, coluna);
    ColunaDdl definicao;
    definicao.coluna.nome = coluna;
    definicao.coluna.tipo = tipoDaoDeclarado(tc.declaracao, &definicao.coluna.tamanho, &definicao.coluna.autoNumero);
    // O resto (NOT NULL, DEFAULT, CONSTRAINT x PRIMARY KEY) segue traduzido.
    for (int q = fimTipo + 1; q <= ate; ++q) {
        if (ehNome(t[q], "CONSTRAINT")) {
            const int nome = proximo(t, q);
            const int chave = proximo(t, nome);
            if (nome <= ate && chave <= ate && (ehNome(t[chave], "PRIMARY") || ehNome(t[chave], "UNIQUE"))) {
                acrescentarUnico(r, daColuna(t[nome].valor, coluna), ehNome(t[chave], "PRIMARY"));
                q = ehNome(t[chave], "PRIMARY") ? proximo(t, chave) : chave;
                continue;
            }
        }
        if (ehNome(t[q], "PRIMARY")) {
            acrescentarUnico(r, daColuna(QStringLiteral("PrimaryKey"), coluna), true);
            q = proximo(t, q);
            continue;
        }
        if (ehNome(t[q], "UNIQUE")) {
            acrescentarUnico(r, daColuna(coluna, coluna), false);
            continue;
        }
        // Um sinal só antes do número do DEFAULT.
        if (ehSinal(t[q]) && q > fimTipo + 1 && ehSinal(t[anterior(t, q)]))
            erroCreate();
        // O padrão de um campo numérico, de data ou sim/não é um número: um
        // texto que não é número não serve em nenhum dos armazenamentos.
        if (t[q].tipo == Tipo::Texto && !guardaTexto(definicao.coluna.tipo)) {
            bool numero = false;
            const double valor = t[q].valor.trimmed().toDouble(&numero);
            if (!numero)
                throw ErroJet(erro::TipoIncompativel, descricaoPadrao(erro::TipoIncompativel));
            definicao.resto += QString::number(valor, 'g', 17);
            continue;
        }
        definicao.resto += textoPermitidoNaColuna(t[q]);
    }
    r.estrutura.colunas.push_back(definicao);
    return aspasDuplas(coluna) + QLatin1Char(' ') + tc.declaracao + definicao.resto;
}

// Restrição de tabela: CONSTRAINT nome PRIMARY KEY|UNIQUE (colunas).
bool traduzirRestricao(std::vector<Token> &t, int de, int ate, Traducao &r)
{
    int i = de;
    while (i <= ate && t[i].tipo == Tipo::Espaco)
        ++i;
    QString nome = QStringLiteral("PrimaryKey");
    if (i <= ate && ehNome(t[i], "CONSTRAINT")) {
        const int n = proximo(t, i);
        if (n > ate)
            erroCreate();
        nome = t[n].valor;
        i = proximo(t, n);
    } else if (!(i <= ate && (ehNome(t[i], "PRIMARY") || ehNome(t[i], "UNIQUE")))) {
        return false;
    }
    if (i > ate || !(ehNome(t[i], "PRIMARY") || ehNome(t[i], "UNIQUE")))
        erroCreate();
    const bool primario = ehNome(t[i], "PRIMARY");
    if (primario)
        i = proximo(t, i);  // KEY
    const int abre = proximo(t, i);
    const int fecha = abre <= ate ? fechamento(t, abre) : -1;
    if (fecha < 0 || fecha > ate)
        erroCreate();
    acrescentarUnico(r, lerIndice(t, abre, fecha, nome), primario);
    return true;
}

}  // namespace

Traducao traduzirCreateTable(std::vector<Token> &t, int posTabela)
{
    Traducao r;
    r.verbo = Verbo::CreateTable;
    if (nomeTabela(t, posTabela, r.tabela) < 0)
        erroCreate();
    const int abre = proximo(t, posTabela);
    const int fecha = abre < static_cast<int>(t.size()) ? fechamento(t, abre) : -1;
    if (fecha < 0)
        erroCreate();
    std::vector<std::pair<int, int>> partes;
    separarPorVirgulas(t, abre, fecha, partes);
    QStringList colunas;
    for (const auto &[de, ate] : partes) {
        if (!traduzirRestricao(t, de, ate, r))
            colunas << traduzirColuna(t, de, ate, r);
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
        erroCreate();
    int i = proximo(t, posTabela);
    if (i < n && ehNome(t[i], "ADD")) {
        i = proximo(t, i);
        if (i < n && (ehNome(t[i], "CONSTRAINT") || ehNome(t[i], "PRIMARY"))) {
            traduzirRestricao(t, i, n - 1, r);
            r.sql = r.posteriores.takeFirst();
            return r;
        }
        if (i < n && ehNome(t[i], "COLUMN"))
            i = proximo(t, i);
        const QString coluna = traduzirColuna(t, i, n - 1, r);
        r.sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(aspasDuplas(r.tabela), coluna);
        return r;
    }
    if (i < n && ehNome(t[i], "DROP")) {
        i = proximo(t, i);
        if (i < n && ehNome(t[i], "CONSTRAINT")) {
            const int nome = proximo(t, i);
            if (nome >= n)
                erroCreate();
            soltarIndice(r, t[nome].valor);
            return r;
        }
        if (i < n && ehNome(t[i], "COLUMN"))
            i = proximo(t, i);
        if (i >= n || !ehNomeOuColchete(t[i]))
            erroCreate();
        r.estrutura.coluna = t[i].valor;
        r.sql = QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(aspasDuplas(r.tabela), aspasDuplas(r.estrutura.coluna));
        return r;
    }
    erroCreate();
}

Traducao traduzirCreateIndex(std::vector<Token> &t, int pos, bool unico)
{
    // CREATE [UNIQUE] INDEX nome ON tabela (colunas) [WITH PRIMARY|DISALLOW NULL|IGNORE NULL]
    Traducao r;
    r.verbo = Verbo::CreateIndex;
    const int n = static_cast<int>(t.size());
    const int on = proximo(t, pos);
    if (pos >= n || on >= n || !ehNome(t[on], "ON"))
        erroCreate();
    const int posTabela = proximo(t, on);
    if (nomeTabela(t, posTabela, r.tabela) < 0)
        erroCreate();
    const int abre = proximo(t, posTabela);
    const int fecha = abre < n ? fechamento(t, abre) : -1;
    if (fecha < 0)
        erroCreate();
    // Só nomes de colunas, com ASC ou DESC: nada de expressões do SQLite.
    IndiceDdl indice = lerIndice(t, abre, fecha, t[pos].valor);
    indice.unico = unico;
    for (int i = fecha + 1; i < n; ++i)
        if (ehNome(t[i], "PRIMARY"))
            indice.unico = indice.primario = true;
    r.sql = indiceSqlite(r.tabela, indice);
    if (indice.primario)
        r.posteriores << gatilhosChave(r.tabela, indice);
    r.estrutura.indices.push_back(std::move(indice));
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
        soltarIndice(r, t[i2].valor);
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

QString gatilhoChaveSqlite(const QString &tabela, const QString &indice, bool inclusao)
{
    return nomeIndiceSqlite(tabela, indice) + (inclusao ? QLatin1String("__inclusao") : QLatin1String("__alteracao"));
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
    // CURRENCY e DECIMAL guardam o texto exato ("-12.5"), que a collation
    // JETNUM compara como número: comparações com números (a afinidade TEXT
    // da coluna faz do número um texto), ORDER BY, índices únicos, Min e Max
    // ficam certos sem passar por double. Arquivos antigos têm "CURRENCY REAL"
    // e "DECIMAL REAL": seguem reais, e as funções exatas aceitam os dois.
    if (t == QLatin1String("CURRENCY") || t == QLatin1String("MONEY"))
        return {QStringLiteral("CURRENCY TEXT COLLATE \"JETNUM\""), false};
    if (t == QLatin1String("DECIMAL")) {
        // Sem precisão, a do Jet: DECIMAL(18, 0).
        const int p = tamanho > 0 ? precisaoDecimal(tamanho) : 18, e = tamanho > 0 ? escalaDecimal(tamanho) : 0;
        return {QStringLiteral("DECIMAL TEXT(%1,%2) COLLATE \"JETNUM\"").arg(p).arg(e), false};
    }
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
