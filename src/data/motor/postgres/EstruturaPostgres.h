#pragma once
// A estrutura de uma tabela do Jet no servidor, a mesma para a migração e
// para a DDL do Jet: colunas com os domínios do schema jet, a identidade
// escondida de cada linha e os índices com o nome que têm na tabela.
#include "data/motor/comum/TiposDao.h"

#include <QString>
#include <QStringList>

namespace jet {

// "nome" tipo, como a coluna é declarada no servidor.
QString colunaPostgres(const Campo &campo);
// A identidade de cada linha para os recordsets editarem (o rowid do arquivo).
QString colunaDaLinhaPostgres();
// CREATE TABLE com as colunas já declaradas e a identidade da linha.
QString criarTabelaPostgres(const QString &tabela, const QStringList &colunas);
// CREATE [UNIQUE] INDEX "tabela__indice"; colunas já citadas (com DESC, se for).
QString criarIndicePostgres(const QString &tabela, const QString &indice, const QStringList &colunas, bool unico);
// A chave primária sobre o índice já criado: Nulo em qualquer coluna dela é
// 3058, na inclusão, na alteração e nas linhas que já estão na tabela.
QStringList chavePrimariaPostgres(const QString &tabela, const QString &indice, const QStringList &colunas);

}  // namespace jet
