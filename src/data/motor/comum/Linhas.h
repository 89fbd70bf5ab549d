#pragma once
// Os valores que o motor leva de um lado a outro: células como o armazenamento
// as guarda, linhas lidas de forma compacta, a descrição das colunas e as
// conversões entre QVariant e células pelo tipo DAO.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <variant>
#include <vector>

namespace jet {

// Valores dos parâmetros com nome de uma consulta, pelo nome em maiúsculas.
using Parametros = QHash<QString, QVariant>;

// Valor como o SQLite o guarda; convertido para QVariant só quando lido.
using Celula = std::variant<std::monostate, qint64, double, QByteArray>;

struct ColunaRs {
    QString nome;
    int tipo = 0;     // tipo DAO; 0 = conforme o valor
    int tamanho = 0;
    bool autoNumero = false;
};

struct MetadadosRs {
    std::vector<ColunaRs> colunas;
    QHash<QString, int> porNome;
};

// Valor lido sem cópia: aponta para o texto guardado.
struct ValorBruto {
    // Exato: texto de um número decimal com ponto (o numeric do servidor).
    enum Tipo : quint8 { Nulo, Inteiro, Real, Texto, Exato } tipo = Nulo;
    qint64 i = 0;
    double d = 0;
    const char *p = nullptr;
    int n = 0;
};

// Linhas guardadas de forma compacta: células de 16 bytes e os textos num só
// bloco, para que ler meio milhão de linhas não custe meio milhão de alocações.
class DadosRs {
public:
    std::vector<ColunaRs> colunas;
    std::vector<qint64> rowids;   // vazio quando não atualizável
    QHash<QString, int> porNome;  // nome em maiúsculas -> coluna

    long nLinhas() const { return colunas.empty() ? 0 : static_cast<long>(total_ / colunas.size()); }
    ValorBruto bruto(long linha, int coluna) const;
    void acrescentar(const std::vector<Celula> &linha);
    void acrescentarBruto(const ValorBruto &v);  // uma célula por vez, linha a linha
    void definir(long linha, int coluna, const Celula &c);
    void remover(long linha);

private:
    struct CelulaCompacta {
        ValorBruto::Tipo tipo;
        quint32 tamanho;
        union {
            qint64 i;
            double d;
            const char *texto;
        };
    };
    static constexpr size_t kBitsBloco = 10;  // 1024 células (16 KB) por bloco
    static constexpr size_t kTextosMaximo = 1 << 20;
    CelulaCompacta compactar(const ValorBruto &v);
    CelulaCompacta &celula(size_t indice) const
    {
        return blocos_[indice >> kBitsBloco][indice & ((size_t(1) << kBitsBloco) - 1)];
    }
    // Blocos que nunca se movem: crescer não copia o que já foi lido.
    std::vector<std::unique_ptr<CelulaCompacta[]>> blocos_;
    std::vector<std::unique_ptr<char[]>> textos_;
    size_t total_ = 0;
    char *cursorTextos_ = nullptr;
    size_t proximoTextos_ = 4096;  // blocos de texto crescem até 1 MB
    size_t livreTextos_ = 0;
};

// Conversões entre QVariant e o valor guardado, pelo tipo DAO da coluna.
// tamanho: o da coluna (a precisão e a escala de um DECIMAL, que arredondam o valor).
Celula paraCelula(const QVariant &valor, int tipoDao, int tamanho = 0);
QVariant deCelula(const Celula &celula, int tipoDao);
ValorBruto brutoDaCelula(const Celula &celula);
QVariant deBruto(const ValorBruto &valor, int tipoDao);
int tipoDaoDeclarado(const QString &declarado, int *tamanho = nullptr, bool *autoNumero = nullptr);
// O nome do tipo do Jet (LONG, TEXT, DATETIME...) de um tipo DAO; TEXT se não há.
QString nomeTipoJet(int tipoDao);

// Tipo DAO de uma expressão sem tipo declarado, pelo valor.
int tipoPorValor(const ValorBruto &v);

}  // namespace jet
