#pragma once
// O que os dois benchmarks fazem antes e em volta das medidas: criar o banco
// de demonstração quando falta e relatar erros em vez de abortar.
#include <QStringList>
#include <functional>

// Cria PASTA/Zelta.mdb com o zelta-cli quando falta. Falso, com o motivo na
// saída de erros, quando o banco não pôde ser criado.
bool garantirDemo(const QString &pasta, const QStringList &extra = {});

// Roda as medidas; um erro do motor sai como "Ocorreu o erro N - ..." e
// código 1.
int relatandoErros(const std::function<int()> &medidas);
