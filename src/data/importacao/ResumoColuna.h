#pragma once
// O resumo de uma coluna para conferir a origem com o banco novo sem
// depender da ordem das linhas: quantos valores não nulos, a soma exata dos
// números (inteiros, moeda e decimal na escala da coluna) e, de reais,
// textos e binários, a soma dos tamanhos e dos hashes de cada valor.
#include "OrigemAccess.h"


#include "data/motor/dao/Recordset.h"
#include "util/Inteiro128.h"

namespace importacao {

class ResumoColuna {
public:
    explicit ResumoColuna(const ColunaAccess &coluna);

    void somar(const ValorAccess &valor);             // lido da origem
    void somar(const jet::Recordset &rs, int coluna);  // lido de volta do banco novo

    bool operator==(const ResumoColuna &outro) const;
    // Para o operador: a soma exata, ou a quantidade de bytes e o resumo.
    QString texto() const;

private:
    enum class Forma { Numero, Real, Bytes };
    void somarNumero(const std::optional<Inteiro128> &escalado);
    void somarBytes(QByteArrayView bytes);
    void somarReal(double valor);

    Forma forma_;
    int escala_ = 0;
    bool exata_ = false;  // moeda e decimal: lidos pelo texto exato
    qint64 naoNulos_ = 0;
    Inteiro128 soma_ = 0;
    double somaReal_ = 0;  // só para mostrar; a conferência é pelo resumo dos bits
    qint64 bytes_ = 0;
    quint64 hashes_ = 0;
    bool ilegivel_ = false;  // um valor que não se converte na escala da coluna
};

}  // namespace importacao
