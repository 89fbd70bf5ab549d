#pragma once
// Tradução do SQL do Access (Jet) para o SQLite, num lugar só: literais de
// texto e de data, nomes entre colchetes, funções do Jet, & de textos,
// TRUE/FALSE, DISTINCTROW, TOP n e os tipos do Jet em CREATE/ALTER TABLE.
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace jet {

enum class Verbo { Select, Insert, Update, Delete, CreateTable, AlterTable, CreateIndex, DropIndex, DropTable, Outro };

struct Traducao {
    QString sql;              // instrução principal, já no dialeto do SQLite
    QStringList posteriores;  // índices e gatilhos que completam uma instrução DDL
    Verbo verbo = Verbo::Outro;
    QString tabela;           // tabela de DDL, ou a tabela única de um SELECT simples
    bool tabelaUnica = false; // SELECT de uma só tabela, sem junção nem agrupamento
};

// Lança ErroJet com o número de sintaxe do Jet quando o texto não se traduz.
Traducao traduzir(const QString &sqlAccess);

// Instrução de dados com os literais trocados por "?": a mesma forma com
// outros valores reaproveita a tradução e a instrução preparada. Números de
// ORDER BY/GROUP BY (posições de coluna) e de TOP ficam no texto.
struct Forma {
    QString texto;
    QVariantList valores;  // QString, qint64 ou double, na ordem dos "?"
};
Forma parametrizar(const QString &sqlAccess);

// Nome do índice no SQLite: os nomes de índice do Jet pertencem à tabela.
QString nomeIndiceSqlite(const QString &tabela, const QString &indice);

// Tipo declarado no SQLite para um tipo do Jet (LONG, TEXT(40), YESNO...).
// Vazio quando o tipo não é do Jet.
struct TipoColuna {
    QString declaracao;  // tipo + collation + verificação de tamanho
    bool contador = false;
};
TipoColuna tipoColunaJet(const QString &tipo, int tamanho, const QString &coluna);

}  // namespace jet
