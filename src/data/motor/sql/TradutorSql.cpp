#include "data/motor/sql/TradutorSql.h"
#include "data/motor/sql/TradutorInterno.h"

#include "data/motor/sql/Catalogo.h"
#include "data/motor/sql/Emissor.h"
#include "data/motor/comum/ErroJet.h"
#include "data/motor/comum/NumeroExato.h"
#include "data/motor/sql/ParserJet.h"

#include <vector>

namespace jet {

using namespace tradutor;

namespace {

bool ehDados(const std::vector<Token> &t, int i0)
{
    return i0 < static_cast<int>(t.size())
           && (ehNome(t[i0], "SELECT") || ehNome(t[i0], "INSERT") || ehNome(t[i0], "UPDATE") || ehNome(t[i0], "DELETE"));
}

int contarParametros(const std::vector<Token> &t)
{
    int n = 0;
    for (const Token &k : t)
        if (k.tipo == Tipo::Parametro)
            ++n;
    return n;
}

Traducao traduzirTokens(std::vector<Token> t, const QString &original, Catalogo &catalogo, const Dialeto &dialeto)
{
    const int n = static_cast<int>(t.size());
    const int i0 = proximo(t, -1);
    if (i0 >= n)
        throw ErroJet(erro::SintaxeInstrucao, descricaoPadrao(erro::SintaxeInstrucao));
    const int i1 = proximo(t, i0);
    const int i2 = proximo(t, i1);
    if (ehNome(t[i0], "CREATE") || ehNome(t[i0], "ALTER") || ehNome(t[i0], "DROP")) {
        // Estrutura: só sobre tabelas do usuário.
        while (!t.empty() && (t.back().tipo == Tipo::Espaco || (t.back().tipo == Tipo::Simbolo && t.back().valor == QLatin1String(";"))))
            t.pop_back();
        for (const Token &k : t) {
            if (k.tipo == Tipo::Simbolo && k.valor == QLatin1String(";"))
                throw ErroJet(erro::CaracteresAposFim, descricaoPadrao(erro::CaracteresAposFim));
            if ((k.tipo == Tipo::Nome || k.tipo == Tipo::Colchete) && ehNomeInterno(k.valor))
                throw ErroJet(erro::OperacaoNaoSuportada, descricaoPadrao(erro::OperacaoNaoSuportada));
        }
        Traducao r;
        r.estrutura = lerEstrutura(t, i0, i1, i2);
        r.verbo = r.estrutura->verbo;
        r.tabela = r.estrutura->tabela;
        return r;
    }
    const arvore::Instrucao instrucao = lerInstrucao(t, original);
    return emitir(instrucao, catalogo, dialeto, contarParametros(t), original);
}

}  // namespace

bool ehEstrutura(Verbo v)
{
    return v == Verbo::CreateTable || v == Verbo::AlterTable || v == Verbo::CreateIndex || v == Verbo::DropIndex
           || v == Verbo::DropTable;
}

Forma parametrizar(const QString &sqlAccess)
{
    std::vector<Token> t = tokenizar(sqlAccess);
    if (!ehDados(t, proximo(t, -1)))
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
            f.texto += QLatin1String(" ?t ");
            f.valores << k.valor;
        } else if (k.tipo == Tipo::Data) {
            f.texto += QLatin1String(" ?d ");
            f.valores << k.texto.toDouble();
        } else if (k.tipo == Tipo::Numero && !posicional) {
            bool inteiro = false;
            const qint64 n = k.valor.toLongLong(&inteiro);
            if (inteiro) {
                f.texto += QLatin1String(" ?n ");
                f.valores << n;
            } else if (literalExato(k.valor)) {
                f.texto += QLatin1String(" ?x ");
                f.valores << NumeroExato::deTexto(k.valor.toLatin1())->texto();
            } else {
                f.texto += QLatin1String(" ?r ");
                f.valores << k.valor.toDouble();
            }
        } else if (k.tipo == Tipo::Colchete) {
            f.texto += QLatin1Char('[') + k.valor + QLatin1Char(']');
        } else {
            f.texto += k.valor.isEmpty() ? k.texto : k.valor;
        }
    }
    return f;
}

Traducao traduzir(const QString &sqlAccess, Catalogo &catalogo, const Dialeto &dialeto)
{
    return traduzirTokens(tokenizar(sqlAccess), sqlAccess, catalogo, dialeto);
}

void completarParametros(const Traducao &t, QVariantList &valores, const Parametros *parametros)
{
    int faltando = 0;
    for (const ParametroNomeado &p : t.parametros)
        if (!parametros || !parametros->contains(p.nome.toUpper()))
            ++faltando;
    if (faltando > 0)
        lancar(erro::ParametrosInsuficientes, QString::number(faltando));
    for (const ParametroNomeado &p : t.parametros) {
        while (valores.size() < p.indice - 1)
            valores << QVariant();
        valores << parametros->value(p.nome.toUpper());
    }
}

Traducao traduzirForma(const QString &forma, Catalogo &catalogo, const Dialeto &dialeto)
{
    return traduzirTokens(tokenizar(forma, true), forma, catalogo, dialeto);
}

}  // namespace jet
