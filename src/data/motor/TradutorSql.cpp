#include "TradutorSql.h"

#include "ErroJet.h"
#include "util/DataJet.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace jet {

namespace {

enum class Tipo { Espaco, Texto, Data, Nome, Colchete, Numero, Simbolo };

struct Token {
    Tipo tipo;
    QString texto;  // texto de saída (já traduzido)
    QString valor;  // conteúdo: nome sem colchetes, texto sem aspas
};

bool ehLetraNome(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

QString aspasSimples(const QString &v)
{
    QString s = v;
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

QString aspasDuplas(const QString &v)
{
    QString s = v;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

[[noreturn]] void erroSintaxe(const QString &sql)
{
    throw ErroJet(erro::SintaxeExpressao, descricaoPadrao(erro::SintaxeExpressao, sql));
}

std::vector<Token> tokenizar(const QString &sql)
{
    std::vector<Token> tokens;
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            int j = i;
            while (j < n && sql[j].isSpace())
                ++j;
            tokens.push_back({Tipo::Espaco, sql.mid(i, j - i), {}});
            i = j;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString valor;
            int j = i + 1;
            bool fechou = false;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        valor += c;
                        j += 2;
                        continue;
                    }
                    fechou = true;
                    ++j;
                    break;
                }
                valor += sql[j++];
            }
            if (!fechou)
                erroSintaxe(sql);
            tokens.push_back({Tipo::Texto, aspasSimples(valor), valor});
            i = j;
        } else if (c == QLatin1Char('[')) {
            const int fim = sql.indexOf(QLatin1Char(']'), i + 1);
            if (fim < 0)
                erroSintaxe(sql);
            const QString nome = sql.mid(i + 1, fim - i - 1);
            tokens.push_back({Tipo::Colchete, aspasDuplas(nome), nome});
            i = fim + 1;
        } else if (c == QLatin1Char('#')) {
            const int fim = sql.indexOf(QLatin1Char('#'), i + 1);
            if (fim < 0)
                erroSintaxe(sql);
            const QString conteudo = sql.mid(i + 1, fim - i - 1);
            const auto data = util::lerDataAmericana(conteudo);
            if (!data)
                erroSintaxe(sql);
            tokens.push_back({Tipo::Data, QString::number(util::paraNumeroJet(*data), 'f', 10), conteudo});
            i = fim + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit()
                                   && (tokens.empty() || tokens.back().tipo != Tipo::Nome))) {
            int j = i;
            while (j < n && (sql[j].isDigit() || sql[j] == QLatin1Char('.')))
                ++j;
            if (j < n && (sql[j] == QLatin1Char('e') || sql[j] == QLatin1Char('E'))) {
                int k = j + 1;
                if (k < n && (sql[k] == QLatin1Char('+') || sql[k] == QLatin1Char('-')))
                    ++k;
                if (k < n && sql[k].isDigit()) {
                    j = k;
                    while (j < n && sql[j].isDigit())
                        ++j;
                }
            }
            // Um número colado a letras é um nome (ex.: 2Via).
            if (j < n && ehLetraNome(sql[j])) {
                while (j < n && ehLetraNome(sql[j]))
                    ++j;
                const QString nome = sql.mid(i, j - i);
                tokens.push_back({Tipo::Nome, aspasDuplas(nome), nome});
            } else {
                const QString num = sql.mid(i, j - i);
                tokens.push_back({Tipo::Numero, num, num});
            }
            i = j;
        } else if (ehLetraNome(c)) {
            int j = i;
            while (j < n && ehLetraNome(sql[j]))
                ++j;
            const QString nome = sql.mid(i, j - i);
            tokens.push_back({Tipo::Nome, nome, nome});
            i = j;
        } else {
            // Símbolos de dois caracteres que o SQLite também conhece.
            QString s(c);
            if (i + 1 < n) {
                const QString dois = sql.mid(i, 2);
                if (dois == QLatin1String("<>") || dois == QLatin1String("<=") || dois == QLatin1String(">="))
                    s = dois;
            }
            tokens.push_back({Tipo::Simbolo, s, s});
            i += s.size();
        }
    }
    return tokens;
}

const QSet<QString> &funcoesJet()
{
    static const QSet<QString> f = {
        QStringLiteral("CDBL"), QStringLiteral("CVDATE"), QStringLiteral("CDATE"), QStringLiteral("CVAR"),
        QStringLiteral("ISNULL"), QStringLiteral("IIF"), QStringLiteral("NZ"), QStringLiteral("UCASE"),
        QStringLiteral("LCASE"), QStringLiteral("LEN"), QStringLiteral("MID"), QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"), QStringLiteral("TRIM"), QStringLiteral("LTRIM"), QStringLiteral("RTRIM"),
        QStringLiteral("VAL"), QStringLiteral("CSTR"), QStringLiteral("CLNG"), QStringLiteral("CINT"),
        QStringLiteral("INT"), QStringLiteral("FIX"), QStringLiteral("NOW"), QStringLiteral("DATE"),
        QStringLiteral("TIME"), QStringLiteral("DATEVALUE"), QStringLiteral("FORMAT"), QStringLiteral("YEAR"),
        QStringLiteral("MONTH"), QStringLiteral("DAY"), QStringLiteral("CCUR"), QStringLiteral("CSNG"),
        QStringLiteral("CBOOL"), QStringLiteral("INSTR"), QStringLiteral("SPACE"), QStringLiteral("STRING"),
    };
    return f;
}

bool ehNome(const Token &t, const char *palavra)
{
    return t.tipo == Tipo::Nome && t.valor.compare(QLatin1String(palavra), Qt::CaseInsensitive) == 0;
}

// Índices dos tokens que não são espaço.
int proximo(const std::vector<Token> &t, int i)
{
    ++i;
    while (i < static_cast<int>(t.size()) && t[i].tipo == Tipo::Espaco)
        ++i;
    return i;
}

int anterior(const std::vector<Token> &t, int i)
{
    --i;
    while (i >= 0 && t[i].tipo == Tipo::Espaco)
        --i;
    return i;
}

int fechamento(const std::vector<Token> &t, int abre)
{
    int nivel = 0;
    for (int i = abre; i < static_cast<int>(t.size()); ++i) {
        if (t[i].tipo != Tipo::Simbolo)
            continue;
        if (t[i].valor == QLatin1String("("))
            ++nivel;
        else if (t[i].valor == QLatin1String(")") && --nivel == 0)
            return i;
    }
    return -1;
}

int abertura(const std::vector<Token> &t, int fecha)
{
    int nivel = 0;
    for (int i = fecha; i >= 0; --i) {
        if (t[i].tipo != Tipo::Simbolo)
            continue;
        if (t[i].valor == QLatin1String(")"))
            ++nivel;
        else if (t[i].valor == QLatin1String("(") && --nivel == 0)
            return i;
    }
    return -1;
}

bool ehPonto(const std::vector<Token> &t, int i)
{
    return i >= 0 && i < static_cast<int>(t.size()) && t[i].tipo == Tipo::Simbolo && t[i].valor == QLatin1String(".");
}

bool ehNomeOuColchete(const Token &t)
{
    return t.tipo == Tipo::Nome || t.tipo == Tipo::Colchete;
}

// Operando à esquerda de um operador, terminando em fim: [inicio, fim].
int inicioOperando(const std::vector<Token> &t, int fim)
{
    int i = fim;
    if (t[i].tipo == Tipo::Simbolo && t[i].valor == QLatin1String(")")) {
        i = abertura(t, i);
        if (i < 0)
            return fim;
        const int antes = anterior(t, i);
        if (antes >= 0 && t[antes].tipo == Tipo::Nome)
            i = antes;
        return i;
    }
    while (ehNomeOuColchete(t[i]) && ehPonto(t, i - 1) && i >= 2 && ehNomeOuColchete(t[i - 2]))
        i -= 2;
    return i;
}

int fimOperando(const std::vector<Token> &t, int inicio)
{
    int i = inicio;
    const int n = static_cast<int>(t.size());
    if (t[i].tipo == Tipo::Simbolo && t[i].valor == QLatin1String("(")) {
        const int f = fechamento(t, i);
        return f < 0 ? inicio : f;
    }
    if (ehNomeOuColchete(t[i])) {
        while (i + 2 < n && ehPonto(t, i + 1) && ehNomeOuColchete(t[i + 2]))
            i += 2;
        const int depois = proximo(t, i);
        if (depois < n && t[depois].tipo == Tipo::Simbolo && t[depois].valor == QLatin1String("(")) {
            const int f = fechamento(t, depois);
            if (f >= 0)
                return f;
        }
    }
    return i;
}

QString juntar(const std::vector<Token> &t, int de, int ate)
{
    QString s;
    for (int i = de; i <= ate && i < static_cast<int>(t.size()); ++i)
        s += t[i].texto;
    return s;
}

// Tradução de expressões: vale para DML e para as partes de DDL (DEFAULT).
void traduzirExpressoes(std::vector<Token> &t)
{
    const int n = static_cast<int>(t.size());
    // Funções do Jet, TRUE/FALSE, MOD.
    for (int i = 0; i < n; ++i) {
        if (t[i].tipo != Tipo::Nome)
            continue;
        const QString maiusculo = t[i].valor.toUpper();
        const int depois = proximo(t, i);
        const bool chamada = depois < n && t[depois].tipo == Tipo::Simbolo && t[depois].valor == QLatin1String("(");
        const bool qualificado = ehPonto(t, i - 1);
        if (chamada && !qualificado && funcoesJet().contains(maiusculo))
            t[i].texto = QLatin1String("jet_") + maiusculo.toLower();
        else if (!qualificado && maiusculo == QLatin1String("TRUE"))
            t[i].texto = QStringLiteral("-1");
        else if (!qualificado && maiusculo == QLatin1String("FALSE"))
            t[i].texto = QStringLiteral("0");
        else if (maiusculo == QLatin1String("MOD"))
            t[i].texto = QStringLiteral("%");
    }
    // & concatena e trata Nulo como texto vazio.
    std::vector<bool> embrulhado(t.size(), false);
    auto embrulhar = [&](int de, int ate) {
        if (embrulhado[de])
            return;
        embrulhado[de] = true;
        t[de].texto = QLatin1String("IFNULL(") + t[de].texto;
        t[ate].texto += QLatin1String(",'')");
    };
    for (int i = 0; i < n; ++i) {
        if (t[i].tipo != Tipo::Simbolo || t[i].valor != QLatin1String("&"))
            continue;
        const int fimEsq = anterior(t, i);
        const int iniDir = proximo(t, i);
        if (fimEsq < 0 || iniDir >= n)
            erroSintaxe(juntar(t, 0, n - 1));
        const int iniEsq = inicioOperando(t, fimEsq);
        const int fimDir = fimOperando(t, iniDir);
        embrulhar(iniEsq, fimEsq);
        embrulhar(iniDir, fimDir);
        t[i].texto = QStringLiteral("||");
    }
}

// DISTINCTROW e TOP n do SELECT; o LIMIT vai para o fim do seu nível.
void traduzirSelect(std::vector<Token> &t)
{
    const int n = static_cast<int>(t.size());
    QHash<int, QString> limites;  // nível de parênteses -> n
    int nivel = 0;
    for (int i = 0; i < n; ++i) {
        if (t[i].tipo == Tipo::Simbolo && t[i].valor == QLatin1String("(")) {
            ++nivel;
        } else if (t[i].tipo == Tipo::Simbolo && t[i].valor == QLatin1String(")")) {
            if (limites.contains(nivel))
                t[i].texto = QLatin1String(" LIMIT ") + limites.take(nivel) + t[i].texto;
            --nivel;
        } else if (ehNome(t[i], "SELECT")) {
            int j = proximo(t, i);
            if (j < n && (ehNome(t[j], "DISTINCTROW"))) {
                t[j].texto.clear();
                j = proximo(t, j);
            }
            if (j < n && ehNome(t[j], "DISTINCT"))
                j = proximo(t, j);
            if (j < n && ehNome(t[j], "TOP")) {
                const int k = proximo(t, j);
                if (k >= n || t[k].tipo != Tipo::Numero)
                    erroSintaxe(juntar(t, 0, n - 1));
                limites.insert(nivel, t[k].valor);
                t[j].texto.clear();
                t[k].texto.clear();
            }
        }
    }
    if (limites.contains(0))
        t.push_back({Tipo::Espaco, QLatin1String(" LIMIT ") + limites.take(0), {}});
}

bool ehAgregado(const std::vector<Token> &t, int i)
{
    static const QSet<QString> agregados = {QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("MAX"),
                                            QStringLiteral("MIN"), QStringLiteral("AVG"), QStringLiteral("FIRST"),
                                            QStringLiteral("LAST")};
    const int depois = proximo(t, i);
    return t[i].tipo == Tipo::Nome && agregados.contains(t[i].valor.toUpper()) && depois < static_cast<int>(t.size())
           && t[depois].valor == QLatin1String("(");
}

// Posição depois do nome de tabela de uma instrução; -1 quando não há.
int nomeTabela(const std::vector<Token> &t, int i, QString &tabela)
{
    if (i >= static_cast<int>(t.size()) || !ehNomeOuColchete(t[i]))
        return -1;
    tabela = t[i].valor;
    return i;
}

void separarPorVirgulas(const std::vector<Token> &t, int abre, int fecha, std::vector<std::pair<int, int>> &partes)
{
    int nivel = 0;
    int inicio = abre + 1;
    for (int i = abre + 1; i < fecha; ++i) {
        if (t[i].tipo != Tipo::Simbolo)
            continue;
        if (t[i].valor == QLatin1String("("))
            ++nivel;
        else if (t[i].valor == QLatin1String(")"))
            --nivel;
        else if (t[i].valor == QLatin1String(",") && nivel == 0) {
            partes.push_back({inicio, i - 1});
            inicio = i + 1;
        }
    }
    partes.push_back({inicio, fecha - 1});
}

QStringList nomesEntreParenteses(const std::vector<Token> &t, int abre, int fecha)
{
    QStringList nomes;
    for (int i = abre + 1; i < fecha; ++i)
        if (ehNomeOuColchete(t[i]))
            nomes << aspasDuplas(t[i].valor);
    return nomes;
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
        resto += t[r].texto;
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
    traduzirExpressoes(t);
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
        traduzirExpressoes(t);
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
    for (int i = fecha + 1; i < n; ++i)
        if (ehNome(t[i], "PRIMARY"))
            unico = true;
    r.sql = QStringLiteral("CREATE %1INDEX %2 ON %3 %4")
                .arg(unico ? QStringLiteral("UNIQUE ") : QString(),
                     aspasDuplas(nomeIndiceSqlite(r.tabela, t[pos].valor)), aspasDuplas(r.tabela), juntar(t, abre, fecha));
    return r;
}

}  // namespace

Forma parametrizar(const QString &sqlAccess)
{
    std::vector<Token> t = tokenizar(sqlAccess);
    const int i0 = proximo(t, -1);
    const bool dados = i0 < static_cast<int>(t.size())
                       && (ehNome(t[i0], "SELECT") || ehNome(t[i0], "INSERT") || ehNome(t[i0], "UPDATE")
                           || ehNome(t[i0], "DELETE"));
    if (!dados)
        return {sqlAccess, {}};
    Forma f;
    bool listaDeColunas = false;  // depois de ORDER BY / GROUP BY
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
        const Token &k = t[i];
        if (k.tipo == Tipo::Nome) {
            const QString m = k.valor.toUpper();
            if (m == QLatin1String("BY")) {
                const int a = anterior(t, i);
                listaDeColunas = a >= 0 && (ehNome(t[a], "ORDER") || ehNome(t[a], "GROUP"));
            } else if (m == QLatin1String("HAVING") || m == QLatin1String("UNION") || m == QLatin1String("FROM")
                       || m == QLatin1String("WHERE")) {
                listaDeColunas = false;
            }
        } else if (k.tipo == Tipo::Simbolo && k.valor == QLatin1String(")")) {
            listaDeColunas = false;
        }
        const int a = anterior(t, i);
        const bool posicional = k.tipo == Tipo::Numero && (listaDeColunas || (a >= 0 && ehNome(t[a], "TOP")));
        if (k.tipo == Tipo::Texto) {
            f.texto += QLatin1Char('?');
            f.valores << k.valor;
        } else if (k.tipo == Tipo::Data) {
            f.texto += QLatin1Char('?');
            f.valores << k.texto.toDouble();
        } else if (k.tipo == Tipo::Numero && !posicional) {
            bool inteiro = false;
            const qint64 n = k.valor.toLongLong(&inteiro);
            f.texto += QLatin1Char('?');
            if (inteiro)
                f.valores << n;
            else
                f.valores << k.valor.toDouble();
        } else if (k.tipo == Tipo::Colchete) {
            f.texto += QLatin1Char('[') + k.valor + QLatin1Char(']');
        } else {
            f.texto += k.valor.isEmpty() ? k.texto : k.valor;
        }
    }
    return f;
}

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

Traducao traduzir(const QString &sqlAccess)
{
    std::vector<Token> t = tokenizar(sqlAccess);
    // Um ";" final é aceito, como no Access; outra instrução depois dele não.
    while (!t.empty() && (t.back().tipo == Tipo::Espaco || (t.back().tipo == Tipo::Simbolo && t.back().valor == QLatin1String(";"))))
        t.pop_back();
    for (const Token &tk : t)
        if (tk.tipo == Tipo::Simbolo && tk.valor == QLatin1String(";"))
            throw ErroJet(3142, QStringLiteral("Caracteres encontrados após o fim da instrução SQL."));
    const int n = static_cast<int>(t.size());
    const int i0 = proximo(t, -1);
    if (i0 >= n)
        throw ErroJet(erro::SintaxeInstrucao, descricaoPadrao(erro::SintaxeInstrucao));
    const int i1 = proximo(t, i0);
    const int i2 = proximo(t, i1);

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

    Traducao r;
    if (ehNome(t[i0], "SELECT") || (t[i0].tipo == Tipo::Simbolo && t[i0].valor == QLatin1String("(")))
        r.verbo = Verbo::Select;
    else if (ehNome(t[i0], "INSERT"))
        r.verbo = Verbo::Insert;
    else if (ehNome(t[i0], "UPDATE"))
        r.verbo = Verbo::Update;
    else if (ehNome(t[i0], "DELETE")) {
        r.verbo = Verbo::Delete;
        // DELETE * FROM e DELETE T.* FROM: o SQLite só aceita DELETE FROM.
        for (int i = i1; i < n && !ehNome(t[i], "FROM"); ++i)
            t[i].texto.clear();
    } else if (ehNome(t[i0], "TRANSFORM") || ehNome(t[i0], "PARAMETERS") || ehNome(t[i0], "PROCEDURE"))
        throw ErroJet(erro::OperacaoNaoSuportada, descricaoPadrao(erro::OperacaoNaoSuportada));
    else
        throw ErroJet(erro::SintaxeInstrucao, descricaoPadrao(erro::SintaxeInstrucao));

    traduzirExpressoes(t);
    if (r.verbo == Verbo::Select) {
        traduzirSelect(t);
        // SELECT de uma tabela só: o conjunto pode ser atualizável.
        int nivel = 0, froms = 0, posFrom = -1;
        bool complexo = false;
        for (int i = 0; i < static_cast<int>(t.size()); ++i) {
            if (t[i].tipo == Tipo::Simbolo && t[i].valor == QLatin1String("(")) ++nivel;
            else if (t[i].tipo == Tipo::Simbolo && t[i].valor == QLatin1String(")")) --nivel;
            else if (nivel == 0 && ehNome(t[i], "FROM")) { ++froms; posFrom = i; }
            else if (nivel == 0 && (ehNome(t[i], "JOIN") || ehNome(t[i], "GROUP") || ehNome(t[i], "UNION")
                                    || ehNome(t[i], "DISTINCT") || ehNome(t[i], "HAVING") || ehAgregado(t, i)))
                complexo = true;
            else if (nivel == 0 && posFrom >= 0 && t[i].tipo == Tipo::Simbolo && t[i].valor == QLatin1String(",")
                     && !complexo) {
                // vírgula depois do FROM antes de WHERE/ORDER: junção implícita
                bool antesDeWhere = true;
                for (int k = posFrom; k < i; ++k)
                    if (ehNome(t[k], "WHERE") || ehNome(t[k], "ORDER"))
                        antesDeWhere = false;
                if (antesDeWhere)
                    complexo = true;
            }
        }
        const int posTab = posFrom >= 0 ? proximo(t, posFrom) : -1;
        if (!complexo && froms == 1 && ehNome(t[i0], "SELECT") && posTab < static_cast<int>(t.size())
            && ehNomeOuColchete(t[posTab])) {
            const int depois = proximo(t, posTab);
            if (depois >= static_cast<int>(t.size()) || ehNome(t[depois], "WHERE") || ehNome(t[depois], "ORDER")) {
                r.tabela = t[posTab].valor;
                r.tabelaUnica = true;
            }
        }
    }
    r.sql = juntar(t, 0, static_cast<int>(t.size()) - 1).trimmed();
    return r;
}

}  // namespace jet
