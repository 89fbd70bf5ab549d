#pragma once
// Peças internas do tradutor: os tokens do SQL do Access e a tradução de
// expressões, compartilhadas pela parte de dados e pela de estrutura (DDL).
#include "data/motor/sql/TradutorSql.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace jet::tradutor {

enum class Tipo { Espaco, Texto, Data, Nome, Colchete, Numero, Simbolo, Parametro };

struct Token {
    Tipo tipo;
    QString texto;  // texto de saída (já traduzido)
    QString valor;  // conteúdo: nome sem colchetes, texto sem aspas
};

QString aspasSimples(const QString &v);
QString aspasDuplas(const QString &v);
[[noreturn]] void erroSintaxe(const QString &sql);
// forma: aceita as marcas ?t ?n ?r ?d que parametrizar deixa no lugar dos literais.
std::vector<Token> tokenizar(const QString &sql, bool forma = false);
bool ehNome(const Token &t, const char *palavra);
int proximo(const std::vector<Token> &t, int i);
int anterior(const std::vector<Token> &t, int i);
int fechamento(const std::vector<Token> &t, int abre);
bool ehNomeOuColchete(const Token &t);
QString juntar(const std::vector<Token> &t, int de, int ate);
int nomeTabela(const std::vector<Token> &t, int i, QString &tabela);
void separarPorVirgulas(const std::vector<Token> &t, int abre, int fecha, std::vector<std::pair<int, int>> &partes);

Traducao traduzirCreateTable(std::vector<Token> &t, int posTabela);
Traducao traduzirAlterTable(std::vector<Token> &t, int posTabela);
Traducao traduzirCreateIndex(std::vector<Token> &t, int pos, bool unico);
// CREATE, ALTER e DROP; i0..i2 são as três primeiras palavras.
InstrucaoDdl lerEstrutura(std::vector<Token> &t, int i0, int i1, int i2);

}  // namespace jet::tradutor
