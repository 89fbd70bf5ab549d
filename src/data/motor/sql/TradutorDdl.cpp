// Leitura das instruções de estrutura para a árvore: CREATE/ALTER TABLE com os
// tipos do Jet, restrições como índices nomeados por tabela, CREATE INDEX e
// DROP. Nada de SQL de armazenamento aqui: cada um escreve o seu.
#include "data/motor/sql/TradutorInterno.h"

#include "data/motor/comum/ErroJet.h"
#include "data/motor/comum/TiposDao.h"
#include "data/motor/comum/NumeroExato.h"

namespace jet {

namespace tradutor {

namespace {

// Every parse failure for CREATE, ALTER and for the column and constraint helpers ends here with
// the SintaxeCreate code. It is marked noreturn, so the helpers that call it at their end need no
// return value.
[[noreturn]] void erroCreate()
{
    throw ErroJet(erro::SintaxeCreate, descricaoPadrao(erro::SintaxeCreate));
}

// O resto de uma coluna (NOT NULL, DEFAULT valor) só leva o que o Jet aceita ali.
QString textoPermitidoNaColuna(const Token &k)
{
    // Spaces, texts, numbers and dates pass through as their output text. Among symbols, only "-"
    // and the parentheses are kept. Among names, only NOT, NULL and DEFAULT are kept, and TRUE and
    // FALSE become the numbers -1 and 0. Any other token, such as a bracketed name, a parameter or
    // a comma, throws SintaxeCreate.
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

// These DAO types may keep a quoted DEFAULT as text. For every other type, lerColuna converts a
// quoted default into a number.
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
    // Each comma-separated part must hold exactly a name or bracketed name, optionally followed by
    // ASC or DESC. For example, "(A, B DESC)" gives colunas [A, B] and decrescente [false, true],
    // so both lists stay the same length. An empty part, a third token such as "A DESC X", or an
    // empty list throws.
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
        // The flag is appended before the word is checked. A bad word throws on the next line, so
        // a half-filled index never leaves this function.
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

// Chave ou UNIQUE: um índice único nomeado na tabela, como no Jet.
void acrescentarUnico(InstrucaoDdl &r, IndiceDdl i, bool primario)
{
    // The index is taken by value so the caller's temporary can be moved into r.indices without a
    // copy.
    i.unico = true;
    i.primario = primario;
    r.indices.push_back(std::move(i));
}

// The braces follow the field order of IndiceDdl: a one-column, ascending, unique, non-primary
// index.
IndiceDdl daColuna(const QString &nome, const QString &coluna)
{
    return {nome, {coluna}, {false}, true, false};
}

// Uma definição de coluna: nome tipo [(n)] resto.
void lerColuna(std::vector<Token> &t, int de, int ate, InstrucaoDdl &r)
{
    // The tokens run from de to ate inclusive: the column name, a type name, an optional second
    // type word, an optional parenthesised size, and then the rest. For example, "Nome TEXT(40)
    // NOT NULL" gives a dbText column of size 40 with resto " NOT NULL".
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
    // LONG TEXT, LONG BINARY, LONG CHAR and DOUBLE PRECISION are joined with one space, because
    // colunaDoTipoJet matches the whole string.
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
        // Only the part before the first comma is read as the size, and toInt gives 0 for a
        // missing or non-numeric size. For example, TEXT(40) gives 40, while TEXT() falls back to
        // the default of 255 in colunaDoTipoJet.
        tamanho = dentro.section(QLatin1Char(','), 0, 0).toInt();
        // DECIMAL(10, 2) has precision 10 and scale 2. The precision must be between 1 and
        // kAlgarismos, and the scale between 0 and the precision. Both are then packed into one
        // size by tamanhoDecimal.
        if (tipo.compare(QLatin1String("DECIMAL"), Qt::CaseInsensitive) == 0) {
            const int escala = dentro.section(QLatin1Char(','), 1, 1).trimmed().toInt();
            if (tamanho < 1 || tamanho > NumeroExato::kAlgarismos || escala < 0 || escala > tamanho)
                erroCreate();
            tamanho = tamanhoDecimal(tamanho, escala);
        }
        // The type now ends at the closing parenthesis, so the loop below starts after the size.
        fimTipo = fecha;
    }
    const std::optional<ColunaRs> jet = colunaDoTipoJet(tipo, tamanho, coluna);
    if (!jet)
        erroCreate();
    ColunaDdl definicao;
    definicao.coluna = *jet;
    // O resto (NOT NULL, DEFAULT, CONSTRAINT x PRIMARY KEY) segue traduzido.
    for (int q = fimTipo + 1; q <= ate; ++q) {
        if (ehNome(t[q], "CONSTRAINT")) {
            const int nome = proximo(t, q);
            const int chave = proximo(t, nome);
            // "CONSTRAINT pk PRIMARY KEY" becomes the unique primary index "pk" on this column. q
            // is left on KEY (or on UNIQUE), so the loop's ++q moves past the clause.
            if (nome <= ate && chave <= ate && (ehNome(t[chave], "PRIMARY") || ehNome(t[chave], "UNIQUE"))) {
                acrescentarUnico(r, daColuna(t[nome].valor, coluna), ehNome(t[chave], "PRIMARY"));
                q = ehNome(t[chave], "PRIMARY") ? proximo(t, chave) : chave;
                continue;
            }
        }
        if (ehNome(t[q], "PRIMARY")) {
            // An unnamed primary key takes the name PrimaryKey, and q skips the KEY word.
            acrescentarUnico(r, daColuna(QStringLiteral("PrimaryKey"), coluna), true);
            q = proximo(t, q);
            continue;
        }
        if (ehNome(t[q], "UNIQUE")) {
            // An unnamed UNIQUE creates an index named after the column itself.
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
            // For example, DEFAULT '3' on a LONG column is written as 3. Seventeen significant
            // digits keep the double exact. Non-numeric text throws TipoIncompativel rather than a
            // syntax error.
            const double valor = t[q].valor.trimmed().toDouble(&numero);
            if (!numero)
                throw ErroJet(erro::TipoIncompativel, descricaoPadrao(erro::TipoIncompativel));
            definicao.resto += QString::number(valor, 'g', 17);
            continue;
        }
        definicao.resto += textoPermitidoNaColuna(t[q]);
    }
    r.colunas.push_back(definicao);
}

// Restrição de tabela: CONSTRAINT nome PRIMARY KEY|UNIQUE (colunas).
bool lerRestricao(std::vector<Token> &t, int de, int ate, InstrucaoDdl &r)
{
    // This returns false only when the part starts with none of CONSTRAINT, PRIMARY or UNIQUE, and
    // the caller then reads the part as a column. Once CONSTRAINT has been seen, the part either
    // yields an index or throws.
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

// posTabela points at the table name, and the column list opens at the next token. Each
// comma-separated part is tried first as a table constraint and otherwise read as a column, so
// constraints and columns may appear in any order.
InstrucaoDdl lerCreateTable(std::vector<Token> &t, int posTabela)
{
    InstrucaoDdl r;
    r.verbo = Verbo::CreateTable;
    if (nomeTabela(t, posTabela, r.tabela) < 0)
        erroCreate();
    const int abre = proximo(t, posTabela);
    const int fecha = abre < static_cast<int>(t.size()) ? fechamento(t, abre) : -1;
    if (fecha < 0)
        erroCreate();
    std::vector<std::pair<int, int>> partes;
    separarPorVirgulas(t, abre, fecha, partes);
    for (const auto &[de, ate] : partes) {
        if (!lerRestricao(t, de, ate, r))
            lerColuna(t, de, ate, r);
    }
    return r;
}

// ADD CONSTRAINT/PRIMARY fills indices, and ADD [COLUMN] fills colunas. DROP CONSTRAINT sets
// indice, and DROP [COLUMN] sets coluna. Whoever writes the storage SQL tells the forms apart by
// which of these fields is filled.
InstrucaoDdl lerAlterTable(std::vector<Token> &t, int posTabela)
{
    InstrucaoDdl r;
    r.verbo = Verbo::AlterTable;
    const int n = static_cast<int>(t.size());
    if (nomeTabela(t, posTabela, r.tabela) < 0)
        erroCreate();
    int i = proximo(t, posTabela);
    if (i < n && ehNome(t[i], "ADD")) {
        i = proximo(t, i);
        if (i < n && (ehNome(t[i], "CONSTRAINT") || ehNome(t[i], "PRIMARY"))) {
            // The result of lerRestricao can be ignored here, because a part starting with
            // CONSTRAINT or PRIMARY either yields an index or throws.
            lerRestricao(t, i, n - 1, r);
            return r;
        }
        if (i < n && ehNome(t[i], "COLUMN"))
            i = proximo(t, i);
        lerColuna(t, i, n - 1, r);
        return r;
    }
    if (i < n && ehNome(t[i], "DROP")) {
        i = proximo(t, i);
        if (i < n && ehNome(t[i], "CONSTRAINT")) {
            const int nome = proximo(t, i);
            if (nome >= n)
                erroCreate();
            r.indice = t[nome].valor;
            return r;
        }
        if (i < n && ehNome(t[i], "COLUMN"))
            i = proximo(t, i);
        if (i >= n || !ehNomeOuColchete(t[i]))
            erroCreate();
        r.coluna = t[i].valor;
        return r;
    }
    erroCreate();
}

// pos is the token of the index name, followed by ON and the table. Of the WITH options, only the
// word PRIMARY has an effect. Any PRIMARY after the closing parenthesis makes the index both
// unique and primary, while DISALLOW NULL and IGNORE NULL are passed over.
InstrucaoDdl lerCreateIndex(std::vector<Token> &t, int pos, bool unico)
{
    // CREATE [UNIQUE] INDEX nome ON tabela (colunas) [WITH PRIMARY|DISALLOW NULL|IGNORE NULL]
    InstrucaoDdl r;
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
    r.indices.push_back(std::move(indice));
    return r;
}

// i0, i1 and i2 are the first three non-space tokens. For CREATE UNIQUE INDEX, the index name is
// the token after INDEX, so it is found one token further on. The DROP forms and unknown verbs
// report SintaxeInstrucao instead of SintaxeCreate.
InstrucaoDdl lerEstrutura(std::vector<Token> &t, int i0, int i1, int i2)
{
    const int n = static_cast<int>(t.size());
    if (ehNome(t[i0], "CREATE") && i1 < n) {
        if (ehNome(t[i1], "TABLE"))
            return lerCreateTable(t, i2);
        if (ehNome(t[i1], "INDEX"))
            return lerCreateIndex(t, i2, false);
        if (ehNome(t[i1], "UNIQUE") && i2 < n && ehNome(t[i2], "INDEX"))
            return lerCreateIndex(t, proximo(t, i2), true);
    }
    if (ehNome(t[i0], "ALTER") && i1 < n && ehNome(t[i1], "TABLE"))
        return lerAlterTable(t, i2);
    if (ehNome(t[i0], "DROP") && i1 < n && ehNome(t[i1], "INDEX")) {
        // DROP INDEX nome ON tabela
        InstrucaoDdl r;
        r.verbo = Verbo::DropIndex;
        const int on = proximo(t, i2);
        const int tab = proximo(t, on);
        if (on >= n || !ehNome(t[on], "ON") || nomeTabela(t, tab, r.tabela) < 0)
            throw ErroJet(erro::SintaxeInstrucao, descricaoPadrao(erro::SintaxeInstrucao));
        r.indice = t[i2].valor;
        return r;
    }
    if (ehNome(t[i0], "DROP") && i1 < n && ehNome(t[i1], "TABLE")) {
        InstrucaoDdl r;
        r.verbo = Verbo::DropTable;
        if (nomeTabela(t, i2, r.tabela) < 0)
            throw ErroJet(erro::SintaxeInstrucao, descricaoPadrao(erro::SintaxeInstrucao));
        return r;
    }
    throw ErroJet(erro::SintaxeInstrucao, descricaoPadrao(erro::SintaxeInstrucao));
}

}  // namespace tradutor

// For example, table Clientes with index PrimaryKey gives "Clientes__PrimaryKey".
QString nomeIndiceSqlite(const QString &tabela, const QString &indice)
{
    return tabela + QLatin1String("__") + indice;
}

// The type is upper-cased, so matching ignores case, but the whole string must equal an entry,
// including the single space of the two-word types. Only TEXT and DECIMAL use tamanho. TEXT
// without a size defaults to 255, COUNTER becomes dbLong with autoNumero, and every binary type
// maps to dbLongBinary. An unknown type gives nullopt, which lerColuna turns into a syntax error.
std::optional<ColunaRs> colunaDoTipoJet(const QString &tipo, int tamanho, const QString &coluna)
{
    const QString t = tipo.toUpper();
    const auto eh = [&t](std::initializer_list<const char *> nomes) {
        return std::any_of(nomes.begin(), nomes.end(), [&t](const char *n) { return t == QLatin1String(n); });
    };
    ColunaRs c;
    c.nome = coluna;
    if (eh({"TEXT", "CHAR", "VARCHAR", "STRING", "NVARCHAR", "ALPHANUMERIC"})) {
        c.tipo = dbText;
        c.tamanho = tamanho > 0 ? tamanho : 255;
    } else if (eh({"MEMO", "LONGTEXT", "LONG TEXT", "LONGCHAR", "NOTE", "NTEXT"})) {
        c.tipo = dbMemo;
    } else if (eh({"LONG", "INTEGER", "INT", "INTEGER4"})) {
        c.tipo = dbLong;
    } else if (eh({"SHORT", "SMALLINT", "INTEGER2"})) {
        c.tipo = dbInteger;
    } else if (eh({"BYTE", "TINYINT", "INTEGER1"})) {
        c.tipo = dbByte;
    } else if (eh({"COUNTER", "AUTOINCREMENT", "IDENTITY"})) {
        c.tipo = dbLong;
        c.autoNumero = true;
    } else if (eh({"DOUBLE", "FLOAT", "FLOAT8", "NUMBER", "NUMERIC", "DOUBLE PRECISION"})) {
        c.tipo = dbDouble;
    } else if (eh({"SINGLE", "REAL", "FLOAT4", "IEEESINGLE"})) {
        c.tipo = dbSingle;
    } else if (eh({"CURRENCY", "MONEY"})) {
        c.tipo = dbCurrency;
    } else if (eh({"DECIMAL"})) {
        // Sem precisão, a do Jet: DECIMAL(18, 0).
        c.tipo = dbDecimal;
        c.tamanho = tamanho > 0 ? tamanho : tamanhoDecimal(18, 0);
    } else if (eh({"DATE", "DATETIME", "TIME", "TIMESTAMP"})) {
        c.tipo = dbDate;
    } else if (eh({"YESNO", "BIT", "LOGICAL", "LOGICAL1", "BOOLEAN"})) {
        c.tipo = dbBoolean;
    } else if (eh({"BINARY", "VARBINARY", "LONGBINARY", "LONG BINARY", "OLEOBJECT", "GENERAL", "IMAGE"})) {
        c.tipo = dbLongBinary;
    } else if (eh({"GUID", "UNIQUEIDENTIFIER"})) {
        c.tipo = dbGUID;
    } else {
        return std::nullopt;
    }
    return c;
}

}  // namespace jet
