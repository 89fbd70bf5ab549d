#include "TradutorSql.h"
#include "TradutorInterno.h"

#include "ErroJet.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace jet {

using namespace tradutor;

namespace {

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

}  // namespace

namespace tradutor {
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
}  // namespace tradutor

namespace {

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
