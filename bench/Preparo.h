#pragma once
// O que os dois benchmarks fazem antes e em volta das medidas: criar o banco
// de demonstração quando falta e relatar erros em vez de abortar.
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <vector>

// Cria PASTA/Zelta.mdb com o zelta-cli quando falta. Falso, com o motivo na
// saída de erros, quando o banco não pôde ser criado.
bool garantirDemo(const QString &pasta, const QStringList &extra = {});

// Roda as medidas; um erro do motor sai como "Ocorreu o erro N - ..." e
// código 1.
int relatandoErros(const std::function<int()> &medidas);

// Um processo do zelta-cli medido inteiro: do fork ao fim, com o pico de
// memória dele (a saída vai para /dev/null).
struct MedidaProcesso {
    double ms = 0;
    double picoMb = 0;
    int codigo = -1;
};
MedidaProcesso medirZeltaCli(const QStringList &argumentos);
// O melhor tempo e o maior pico de algumas execuções.
MedidaProcesso melhorProcesso(int vezes, const QStringList &argumentos);

// O menor tempo, em ms, de algumas execuções.
template <typename F>
double melhorDe(int vezes, F &&f)
{
    double melhor = 1e300;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        melhor = std::min(melhor, t.nsecsElapsed() / 1e6);
    }
    return melhor;
}

// A mediana, em ms, de algumas execuções (postagens: o meio, não o melhor caso).
template <typename F>
double medianaMs(int vezes, F &&f)
{
    std::vector<double> t;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer r;
        r.start();
        f();
        t.push_back(r.nsecsElapsed() / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}
