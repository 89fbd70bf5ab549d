#pragma once
// Inclusão de muitas linhas numa tabela com uma só instrução preparada, para
// trazer um banco inteiro de fora: os valores chegam crus (inteiro, real,
// texto UTF-8 ou binário), sem passar por QVariant, e nada fica guardado em
// memória entre uma linha e outra.
#include "data/motor/comum/TiposDao.h"
#include "data/motor/sql/Armazenamento.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <memory>

namespace jet {

class Comando;

class InclusaoEmLote {
public:
    // banco: o de Database::conexao().
    InclusaoEmLote(const std::shared_ptr<Armazenamento> &banco, const QString &tabela, const QStringList &colunas);
    ~InclusaoEmLote();
    InclusaoEmLote(const InclusaoEmLote &) = delete;
    InclusaoEmLote &operator=(const InclusaoEmLote &) = delete;

    // coluna: posição na lista dada, a partir de 0. Sem valor, a coluna vai nula.
    void inteiro(int coluna, qint64 valor);
    void real(int coluna, double valor);
    void texto(int coluna, QByteArrayView utf8);
    void binario(int coluna, QByteArrayView bytes);
    // CURRENCY como o Jet guarda: inteiro em décimos de milésimo.
    void moeda(int coluna, qint64 decimosDeMilesimo);
    // DECIMAL exato: texto com ponto e sinal opcional ("-123.45"); outro
    // texto é 3464. Grava como veio: o Access já o guarda na escala da coluna.
    void decimal(int coluna, const QByteArray &texto);
    // Grava a linha (erros com os números do Jet) e começa outra, toda nula.
    void incluir();

private:
    std::shared_ptr<Conexao> con_;
    std::unique_ptr<Comando> comando_;
};

}  // namespace jet
