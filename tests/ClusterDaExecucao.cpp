// Sobe (ou derruba) o cluster PostgreSQL que os testes de uma execução do
// ctest dividem: um initdb por execução, não um por processo de teste.
#include "ServidorPostgres.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != QLatin1String("subir") && args[1] != QLatin1String("descer"))) {
        std::fputs("Uso: zelta-cluster-testes subir|descer PASTA\n", stderr);
        return 2;
    }
    if (args[1] == QLatin1String("descer")) {
        ServidorPostgres::descerDaExecucao(args[2]);
        return 0;
    }
    QString erro;
    if (!ServidorPostgres::subirDaExecucao(args[2], erro)) {
        std::fputs(qPrintable(erro), stderr);
        return 1;
    }
    return 0;
}
