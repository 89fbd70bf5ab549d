#pragma once
// O emissor por dentro, dividido por assunto: Emissor.cpp
// (a entrada e o SELECT), EmissorAcoes.cpp (INSERT, UPDATE e DELETE),
// EmissorConsultas.cpp (origens, consultas e pivô) e EmissorExpressoes.cpp
// (nomes, operadores, funções e agregados).
#include "data/motor/sql/ArvoreJet.h"
#include "data/motor/sql/Catalogo.h"
#include "data/motor/sql/Dialeto.h"
#include "data/motor/sql/Emissor.h"
#include "data/motor/comum/ErroJet.h"
#include "data/motor/comum/TiposDao.h"
#include "data/motor/comum/NumeroExato.h"
#include "data/motor/sql/TradutorInterno.h"

#include <QHash>
#include <QStringList>

namespace jet::emissor {

using namespace arvore;
using tradutor::aspasDuplas;
using tradutor::aspasSimples;

constexpr int kProfundidadeMaxima = 16;  // consultas gravadas dentro de consultas gravadas

struct Expr {
    QString sql;
    TipoExpr tipo = TipoExpr::Variante;
    bool colunaBase = false;  // coluna de tabela: já compara com a collation JET
    bool agregado = false;
    bool condicao = false;  // o SQL é uma condição (verdadeiro/falso), não um valor
    ColunaRs coluna;  // nome, tipo, tamanho quando é coluna
    QString qualificador;
};

struct Fonte {
    QString qualificador;
    QString tabela;  // vazio numa subconsulta
    std::vector<ColunaRs> colunas;
};

struct Escopo {
    std::vector<Fonte> fontes;
    const Escopo *pai = nullptr;
    const QHash<QString, Expr> *apelidos = nullptr;  // apelidos da lista do SELECT
};

// O que o chamador pede a mais de uma consulta.
struct Pedido {
    const std::vector<ColunaRs> *conversao = nullptr;  // colunas de destino (INSERT)
    bool rowid = false;                           // quer também a forma com rowid
    const Instrucao *transformacao = nullptr;     // TRANSFORM ... PIVOT da consulta de fora
};

struct Resultado {
    QString sql;
    QString sqlComRowid;
    QString tabelaUnica;
    std::vector<ColunaRs> colunas;
    Pivo pivo;
};

inline bool numerico(TipoExpr t)
{
    return t == TipoExpr::Inteiro || t == TipoExpr::Duplo || t == TipoExpr::Moeda || t == TipoExpr::Logico
           || t == TipoExpr::Decimal;
}

inline bool exato(TipoExpr t)
{
    return t == TipoExpr::Moeda || t == TipoExpr::Decimal;
}

class Emissor {
public:
    Emissor(Catalogo &cat, const Dialeto &dialeto, int valoresForma, const std::vector<Parametro> &declarados,
            QString original)
        : cat_(cat), dialeto_(dialeto), valoresForma_(valoresForma), original_(std::move(original))
    {
        for (const Parametro &p : declarados)
            parametro(p.nome, p.tipoDao);
    }
    Traducao instrucao(const Instrucao &ins);

private:
    [[noreturn]] void erroSintaxe() const { lancar(erro::SintaxeExpressao, original_); }

    // ------------------------------------------------------------ instruções (Emissor, EmissorAcoes)
    void selecao(const Instrucao &ins, Traducao &r);
    std::vector<ColunaRs> colunasDe(const QString &tabela);
    static const ColunaRs *acharColuna(const std::vector<ColunaRs> &colunas, const QString &nome);

    // Valor gravado numa coluna: convertido como o Jet converte.
    QString convertido(const Expr &e, const ColunaRs &coluna) const;
    void insercao(const Instrucao &ins, Traducao &r);

    // Folhas e condições de uma junção só de INNER JOIN.
    void achatar(const Origem &o, std::vector<const Origem *> &folhas, std::vector<const No *> &condicoes);
    static QString qualificadorDe(const Origem &o) { return o.apelido.isEmpty() ? o.nome : o.apelido; }
    QString tabelaComApelido(const Origem &o);
    void atualizacao(const Instrucao &ins, Traducao &r);
    void exclusao(const Instrucao &ins, Traducao &r);

    // ------------------------------------------------------------ origens e consultas (EmissorConsultas)
    void registrarOrigem(const Origem &o, Escopo &escopo);

    // Junções à esquerda escritas em sequência; à direita, entre parênteses.
    QString textoOrigem(const Origem &o, const Escopo &escopo);

    Resultado consulta(const Consulta &c, const Escopo *pai, const Pedido &pedido);

    // Nome que o Jet dá a cada coluna: o apelido, o nome do campo, ou Expr1000...
    static void nomear(std::vector<ColunaRs> &colunas, const std::vector<QString> &qualificadores,
                       const std::vector<bool> &deCampo);
    Resultado select(const Select &s, const std::vector<Ordem> *ordem, const Escopo *pai, const Pedido &pedido,
                     bool membroDeUniao);

    // TRANSFORM: uma coluna por valor do pivô, que só se conhece ao executar.
    // O agregado de cada coluna só vê as linhas com aquele valor.
    Pivo pivo(const Instrucao &ins, const Select &s, const Escopo &escopo);

    // Termo de ORDER BY ou GROUP BY: número é posição; texto na ordem do Jet.
    QString termoOrdem(const No &n, const Escopo &escopo);
    // A collation que ORDER BY e GROUP BY acrescentam ao termo (texto na ordem do Jet).
    QString sufixoDeOrdem(const Expr &e) const;

    // ------------------------------------------------------------ nomes e expressões (EmissorExpressoes)
    Expr deColuna(const Fonte &f, const ColunaRs &c) const;

    // Fonte e coluna de uma referência no escopo (sem subir); -1 se não há.
    std::pair<int, const ColunaRs *> localizar(const No &n, const Escopo &escopo) const;
    Expr coluna(const No &n, const Escopo &escopo);
    const ParametroNomeado &parametro(const QString &nome, int tipoDao);

    static Expr feito(QString sql, TipoExpr tipo, bool agregado = false);

    // Comparação: em valor dá -1 ou 0, como no Jet.
    Expr logico(const QString &sql, bool condicao, bool agregado) const;
    QString comCollation(const Expr &lado, const Expr &outro) const;
    // Chamada pelo dialeto, com o tipo de cada argumento.
    QString funcao(const char *nome, const QStringList &args, const std::vector<TipoExpr> &tipos) const;
    QString funcao(const char *nome, const std::vector<Expr> &args) const;
    static TipoExpr tipoAritmetico(TipoExpr a, TipoExpr b);
    static bool textual(TipoExpr t);
    static TipoExpr tipoComTexto(TipoExpr a, TipoExpr b);
    Expr aritmetico(const char *op, const Expr &a, const Expr &b, TipoExpr tipo) const;
    // Um valor exato onde ele não vai ficar exato (variante, real, função):
    // passa a real. Uma coluna guardada compara e ordena como está.
    Expr comoReal(const Expr &e) const;
    // Os dois lados de uma comparação, prontos para o banco comparar.
    void paraComparar(Expr &a, Expr &b) const;
    Expr expr(const No &n, const Escopo &escopo, bool condicao);
    Expr termo(const No &n, const Escopo &escopo, bool condicao);
    Expr aritmetica(const No &n, const Escopo &escopo);
    Expr logica(const No &n, const Escopo &escopo, bool condicao);
    Expr comparacao(const No &n, const Escopo &escopo, bool condicao);
    Expr chamada(const No &n, const Escopo &escopo);
    static int tipoVbDe(const Expr &e, const No &n);
    Expr agregado(const No &n, const Escopo &escopo);

    Catalogo &cat_;
    const Dialeto &dialeto_;
    int valoresForma_;
    QString original_;
    std::vector<ParametroNomeado> params_;
    QHash<QString, int> porNome_;
    QHash<const Origem *, QString> textos_;
    int subconsultas_ = 0;
    int profundidade_ = 0;
    QString condicaoPivo_;  // enquanto escreve a célula de um TRANSFORM
};

}  // namespace jet::emissor
