#pragma once
// O que muda no SQL emitido de um armazenamento para outro; o resto da
// tradução (nomes, tipos, semântica do Jet) é a mesma para os dois.
#include "data/motor/vba/RegistroFuncoes.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace jet {

class Dialeto {
public:
    virtual ~Dialeto() = default;
    // Sufixo que compara e ordena textos como o Jet.
    virtual QString collation() const = 0;
    // Sufixo que compara e ordena valores exatos (CURRENCY, DECIMAL) fora das colunas.
    virtual QString collationExata() const = 0;
    // Coluna que identifica a linha de uma tabela.
    virtual QString linha() const = 0;
    // O n-ésimo valor ligado à instrução, a partir de 1.
    virtual QString marcador(int n, TipoExpr tipo) const = 0;
    // Um número exato escrito na instrução (texto com ponto, já conferido).
    virtual QString literalExato(const QString &numero) const = 0;
    // Chamada de uma função do registro (pelo nome registrado) ou de um
    // agregado do SQL; tipos: o de cada argumento, como o tradutor o deduz.
    virtual QString chamada(const char *nome, const QStringList &args, const std::vector<TipoExpr> &tipos) const = 0;
    virtual QString como(const QString &texto, const QString &padrao, bool negado) const = 0;
    // O menor e o maior de dois valores (limites de BETWEEN em qualquer ordem).
    virtual QString menor(const QString &a, const QString &b) const = 0;
    virtual QString maior(const QString &a, const QString &b) const = 0;
    // a igual a b, com Nulo igual a Nulo.
    virtual QString mesmoValor(const QString &a, const QString &b) const = 0;
    // Sentido de um termo de ORDER BY: o Nulo vem antes de tudo, como no Jet.
    virtual QString sentido(bool decrescente) const = 0;
    // Uma condição como o valor lógico do Jet (-1 ou 0), e um valor como condição.
    virtual QString valorLogico(const QString &condicao) const = 0;
    virtual QString comoCondicao(const QString &valor) const = 0;
    // @@IDENTITY.
    virtual QString identidade() const = 0;
    // Declaração de uma coluna criada por SELECT ... INTO.
    virtual QString declaracao(int tipoDao, int tamanho, const QString &coluna) const = 0;
};

}  // namespace jet
