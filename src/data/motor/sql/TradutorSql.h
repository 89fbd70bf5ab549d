#pragma once
// Tradução do SQL do Access (Jet) para o SQL de um armazenamento, num lugar
// só: instruções de dados pelo parser e pelo emissor (no dialeto pedido), e as
// de estrutura (CREATE/ALTER/DROP) lidas para uma InstrucaoDdl, que cada
// armazenamento escreve no seu SQL depois de vinculá-la ao catálogo.
#include "data/motor/sql/Dialeto.h"
#include "data/motor/comum/Linhas.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

namespace jet {

class Catalogo;

enum class Verbo {
    Select, Insert, Update, Delete, SelectInto, CreateTable, AlterTable, CreateIndex, DropIndex, DropTable, Outro
};
// CREATE, ALTER e DROP: a instrução muda a estrutura.
bool ehEstrutura(Verbo v);

// Parâmetro com nome (PARAMETERS, ou um nome que não existe no banco): o
// valor vem de quem executa; sem ele, erro 3061.
struct ParametroNomeado {
    QString nome;
    int tipoDao = 0;
    int indice = 0;  // posição do "?" na instrução traduzida
};

// TRANSFORM ... PIVOT: as colunas do pivô entram em sql no lugar de kColunas,
// uma por linha de valores, com kValor trocado pelo valor (ver Pivo.h).
struct Pivo {
    static constexpr const char *kColunas = "\x01PIVO\x01";
    static constexpr const char *kValor = "\x01VALOR\x01";
    QString valores;  // consulta dos valores do pivô, com os mesmos "?"
    QString coluna;   // expressão de cada coluna
    int tipoDao = 0;  // das colunas
    int tipoPivo = 0; // do pivô, para o nome da coluna
    bool ativo() const { return !valores.isEmpty(); }
};

// O que uma instrução de estrutura pede, nos termos do Jet.
struct ColunaDdl {
    ColunaRs coluna;  // nome, tipo DAO, tamanho, autonumeração
    QString resto;    // NOT NULL e DEFAULT, já traduzidos (o mesmo nos dois armazenamentos)
};
struct IndiceDdl {
    QString nome;  // o nome que o índice tem na tabela
    QStringList colunas;
    QList<bool> decrescente;  // por coluna
    bool unico = false;
    bool primario = false;  // chave primária: nenhuma coluna aceita Nulo
};
struct InstrucaoDdl {
    Verbo verbo = Verbo::Outro;      // CreateTable, AlterTable, CreateIndex, DropIndex ou DropTable
    QString tabela;
    std::vector<ColunaDdl> colunas;  // CREATE TABLE, ADD COLUMN
    std::vector<IndiceDdl> indices;  // chaves, UNIQUE e CREATE INDEX
    QString coluna;                  // DROP COLUMN
    QString indice;                  // DROP INDEX, DROP CONSTRAINT
};

struct Traducao {
    QString sql;              // a instrução no dialeto pedido (SELECT ... INTO: a tabela nova)
    QString insercao;         // SELECT ... INTO: as linhas da tabela nova
    std::optional<InstrucaoDdl> estrutura;  // CREATE, ALTER, DROP: no lugar de sql
    Verbo verbo = Verbo::Outro;
    QString tabela;           // tabela de DDL, ou a tabela única de um SELECT simples
    bool tabelaUnica = false; // SELECT de uma só tabela, sem junção nem agrupamento
    QString sqlComRowid;      // o mesmo SELECT com o rowid na primeira coluna (tabelaUnica)
    std::vector<ColunaRs> colunas;  // nomes e tipos DAO das colunas de um SELECT
    std::vector<ParametroNomeado> parametros;
    Pivo pivo;
};

// Lança ErroJet com o número do Jet quando o texto não se traduz. Os nomes são
// conferidos no catálogo; nada do SQLite passa adiante sem tradução.
Traducao traduzir(const QString &sqlAccess, Catalogo &catalogo, const Dialeto &dialeto);
// O mesmo para a forma de parametrizar (literais como "?").
Traducao traduzirForma(const QString &forma, Catalogo &catalogo, const Dialeto &dialeto);
// Acrescenta aos literais os valores dos parâmetros com nome; um que falte é o
// erro 3061, como no Jet: nunca vira texto nem Nulo.
void completarParametros(const Traducao &t, QVariantList &valores, const Parametros *parametros);

// Instrução de dados com os literais trocados por "?": a mesma forma com
// outros valores reaproveita a tradução e a instrução preparada. Números de
// ORDER BY/GROUP BY (posições de coluna) e de TOP ficam no texto.
struct Forma {
    QString texto;
    QVariantList valores;  // QString, qint64 ou double, na ordem dos "?"
};
Forma parametrizar(const QString &sqlAccess);

// Nome de um índice do Jet no armazenamento ("tabela__indice"): no Jet os
// nomes de índice pertencem à tabela.
QString nomeIndiceSqlite(const QString &tabela, const QString &indice);

// Um tipo do Jet (LONG, TEXT(40), COUNTER, DECIMAL(p, s)...) nos termos do
// DAO; tamanho: o do texto, ou a precisão e a escala do DECIMAL juntas
// (tamanhoDecimal). nullopt quando o tipo não é do Jet.
std::optional<ColunaRs> colunaDoTipoJet(const QString &tipo, int tamanho, const QString &coluna);

}  // namespace jet
