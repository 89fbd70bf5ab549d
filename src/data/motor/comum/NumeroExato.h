#pragma once
// Número decimal exato de CURRENCY e DECIMAL: até 28 algarismos e 28 casas,
// como o Decimal do Access. O texto é a forma guardada no arquivo e a que
// circula nas instruções: sinal opcional, ponto como separador, sem zeros
// sobrando ("-12.5", "0.0001", "922337203685477.5807").
#include "util/Inteiro128.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace jet {

// 128 bits cabem 38 algarismos: a conta de dois números de 28 não estoura no caminho.
struct NumeroExato {
    Inteiro128 mantissa = 0;
    int escala = 0;  // casas depois do ponto

    static constexpr int kAlgarismos = 28;

    // Texto com ponto (também com expoente, como o SQLite escreve um real); nullopt se não é número.
    static std::optional<NumeroExato> deTexto(const char *p, int n);
    static std::optional<NumeroExato> deTexto(const QByteArray &texto) { return deTexto(texto.constData(), static_cast<int>(texto.size())); }
    // Real com quinze algarismos significativos, como o VB converte um Double.
    static std::optional<NumeroExato> deReal(double v);
    static NumeroExato deInteiro(qint64 v) { return {v, 0}; }
    // Inteiro em décimos de milésimo, como o Jet guarda CURRENCY.
    static NumeroExato deMoeda(qint64 decimosDeMilesimo) { return NumeroExato{decimosDeMilesimo, 4}.normalizado(); }

    QByteArray texto() const;
    double real() const;
    // Sem zeros à direita da fração.
    NumeroExato normalizado() const;
    // Arredondado (metade para o par) a no máximo casas casas.
    NumeroExato arredondado(int casas) const;
    // Quantos algarismos tem a parte inteira.
    int algarismosInteiros() const;
    // Cabe no CURRENCY do Jet (depois de arredondar a quatro casas)?
    bool cabeNaMoeda() const;

    // Operações; nullopt quando o resultado não cabe em 28 algarismos.
    static std::optional<NumeroExato> somar(NumeroExato a, NumeroExato b);
    static std::optional<NumeroExato> multiplicar(NumeroExato a, NumeroExato b);
    // a / n (n > 0), com as casas que couberem em 28 algarismos.
    static std::optional<NumeroExato> dividir(NumeroExato a, qint64 n);
    static int comparar(NumeroExato a, NumeroExato b);
};

// Um literal numérico do SQL com mais algarismos do que o double guarda (mais
// de quinze): entra exato, como DECIMAL, e não como Double.
bool literalExato(const QString &numero);

// Precisão e escala de uma coluna DECIMAL, guardadas juntas no tamanho do
// campo (precisão * 100 + escala); 0 é a coluna de um arquivo antigo, sem elas.
inline int tamanhoDecimal(int precisao, int escala) { return precisao * 100 + escala; }
inline int precisaoDecimal(int tamanho) { return tamanho / 100; }
inline int escalaDecimal(int tamanho) { return tamanho % 100; }

}  // namespace jet
