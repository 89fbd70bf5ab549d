#pragma once
// A definição de uma tabela lida das páginas do próprio arquivo (Jet 3, Jet 4
// e ACE): a libmdb perde índices cujas entradas não estão na ordem que ela
// espera e não conhece a coluna calculada nem as propriedades dos índices.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace importacao {

struct ColunaDefinida {
    int numero = 0;  // número interno, que os índices usam (conta as colunas apagadas)
    QString nome;
    bool calculada = false;       // Access 2010+: o valor vem embrulhado num cabeçalho
    bool guidAutomatico = false;  // Código de replicação gerado pelo Access
};

struct ChaveDefinida {
    QString coluna;
    bool decrescente = false;
};

struct IndiceDefinido {
    QString nome;
    bool primario = false, unico = false, ignoraNulos = false, obrigatorio = false;
    std::vector<ChaveDefinida> chaves;
};

struct DefinicaoTabela {
    long linhas = 0;  // o que o cabeçalho diz: pode estar atrasado
    std::vector<ColunaDefinida> colunas;
    std::vector<IndiceDefinido> indices;  // sem os lados estrangeiros dos relacionamentos
};

// Lê uma página inteira do arquivo; vazio quando ela não existe.
using LerPagina = std::function<QByteArray(quint32)>;

// Nulo quando a definição não cabe nas páginas ou se contradiz (arquivo danificado).
std::optional<DefinicaoTabela> lerDefinicaoTabela(const LerPagina &pagina, quint32 primeira, bool jet3);

}  // namespace importacao
