#pragma once
// Uma chamada de função do Jet vista de dentro da função: os argumentos e o
// lugar do resultado. As funções não sabem qual armazenamento as chama; o do
// arquivo as registra e faz a ponte com os valores dele.
#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <cstddef>

namespace jet::funcoes {

// Um argumento como o armazenamento o tem. As conversões (inteiro de um real,
// texto de um número) são as do armazenamento.
class Valor {
public:
    enum Tipo : unsigned char { Inteiro = 1, Real, Texto, Binario, Nulo };
    virtual Tipo tipo() const = 0;
    virtual qint64 inteiro() const = 0;
    virtual double real() const = 0;
    // Vale até o fim da chamada.
    virtual QByteArrayView utf8() const = 0;
    int inteiroCurto() const { return static_cast<int>(inteiro()); }

protected:
    ~Valor() = default;
};

// Cópia de um argumento que dura além da chamada (First e Last guardam um).
class ValorGuardado final : public Valor {
public:
    explicit ValorGuardado(const Valor &v);
    Tipo tipo() const override { return tipo_; }
    qint64 inteiro() const override { return inteiro_; }
    double real() const override { return real_; }
    QByteArrayView utf8() const override { return texto_; }

private:
    Tipo tipo_;
    qint64 inteiro_;
    double real_;
    QByteArray texto_;
};

// Onde a função deixa o resultado ou o erro, e guarda o estado de um agregado.
class Contexto {
public:
    virtual void nulo() = 0;
    virtual void inteiro(qint64 v) = 0;
    virtual void real(double v) = 0;
    virtual void texto(QByteArrayView utf8) = 0;
    // O argumento como chegou, com o tipo que tinha.
    virtual void copiar(const Valor &v) = 0;
    virtual void erro(QByteArrayView mensagem) = 0;
    virtual void semMemoria() = 0;
    // Estado de um agregado, zerado na primeira vez; bytes 0 só consulta
    // (nullptr quando o grupo não teve linha).
    virtual void *estado(std::size_t bytes) = 0;
    // A entrada do registro que está sendo chamada.
    virtual const void *dados() const = 0;

protected:
    ~Contexto() = default;
};

}  // namespace jet::funcoes
