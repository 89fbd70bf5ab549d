#pragma once
// Árvore de uma instrução de dados do SQL do Access, como o parser a lê.
// Ela não sabe nada do SQLite: o emissor é que a escreve num dialeto.
#include "data/motor/vba/RegistroFuncoes.h"

#include <QString>
#include <memory>
#include <vector>

namespace jet::arvore {

struct Consulta;

enum class Op {
    // expressões
    Literal, Parametro, Nulo, Coluna, Estrela, Funcao, Agregado, Identidade,
    Neg, Nao, Pot, Mult, Div, DivInteira, Resto, Soma, Sub, Concat,
    Igual, Diferente, Menor, MenorIgual, Maior, MaiorIgual,
    Como, EhNulo, Entre, Em, EmSub, Existe, SubEscalar,
    E, Ou, Xor, Eqv, Imp,
};

struct No {
    Op op;
    QString texto;         // nome (coluna, função), literal já lido, ou * da contagem
    QString qualificador;  // tabela ou apelido de uma coluna ou de T.*
    TipoExpr tipo = TipoExpr::Variante;  // dos literais e parâmetros
    int indice = 0;        // parâmetro da forma: posição do valor (1, 2, ...)
    bool negado = false;   // NOT LIKE, IS NOT NULL, NOT BETWEEN, NOT IN
    std::vector<std::unique_ptr<No>> filhos;
    std::unique_ptr<Consulta> sub;
};
using NoP = std::unique_ptr<No>;

struct Item {
    NoP expr;
    QString apelido;  // vazio: o nome que o Jet daria
};

struct Origem {
    enum Tipo { Tabela, Sub, Juncao } tipo = Tabela;
    QString nome;     // tabela ou consulta gravada
    QString apelido;
    std::unique_ptr<Consulta> sub;
    QString juncao;   // INNER, LEFT ou RIGHT
    std::unique_ptr<Origem> esquerda, direita;
    NoP condicao;
};

struct Ordem {
    NoP expr;
    bool decrescente = false;
};

struct Select {
    bool distinto = false;
    NoP top;             // número de TOP n
    bool percentual = false;
    std::vector<Item> itens;
    QString into;        // SELECT ... INTO tabela
    std::vector<std::unique_ptr<Origem>> origens;  // separadas por vírgula
    NoP onde;
    std::vector<NoP> grupo;
    NoP tendo;
};

struct Consulta {
    std::vector<Select> partes;  // ligadas por UNION
    std::vector<bool> unionAll;  // entre partes[i] e partes[i + 1]
    std::vector<Ordem> ordem;
};

struct Atribuicao {
    NoP coluna;
    NoP valor;
};

struct Parametro {
    QString nome;
    int tipoDao = 0;
};

struct Instrucao {
    enum Tipo { Selecao, Insercao, Atualizacao, Exclusao } tipo = Selecao;
    std::vector<Parametro> parametros;  // PARAMETERS ...;
    std::unique_ptr<Consulta> consulta; // SELECT, ou a origem de INSERT ... SELECT
    // INSERT
    QString tabela;
    std::vector<QString> colunas;
    std::vector<NoP> valores;
    // UPDATE e DELETE
    std::unique_ptr<Origem> alvo;
    std::vector<Atribuicao> atribuicoes;
    QString tabelaExcluir;  // DELETE T.* FROM ...
    NoP onde;
    // TRANSFORM agregado SELECT ... PIVOT expr [IN (...)]
    NoP transformar;
    NoP pivo;
    std::vector<NoP> pivoValores;
};

}  // namespace jet::arvore
