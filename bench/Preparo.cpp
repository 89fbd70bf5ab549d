/*
 * Prepares and measures the benchmark runs. garantirDemo builds the demo database through the CLI
 * when it is absent, and relatandoErros turns engine errors into exit code 1. medirZeltaCli forks
 * and execs the CLI, timing the run and reading the child's peak memory from wait4. melhorProcesso
 * repeats that and keeps the best time and the worst peak.
 */
#include "Preparo.h"

#include "data/TratamentoErro.h"
#include "data/motor/comum/ErroJet.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

bool garantirDemo(const QString &pasta, const QStringList &extra)
{
    if (QFileInfo::exists(QDir(pasta).filePath(QStringLiteral("Zelta.mdb"))))
        return true;
    std::printf("criando %s/Zelta.mdb com demo %s...\n", qPrintable(pasta), qPrintable(extra.join(QLatin1Char(' '))));
    std::fflush(stdout);
    // QProcess::execute returns the exit code, or a negative value when the program can't start or
    // crashes, so only an exit code of 0 counts as created.
    if (QProcess::execute(QStringLiteral(ZELTA_CLI), QStringList{QStringLiteral("demo")} + extra + QStringList{pasta}) == 0)
        return true;
    std::fprintf(stderr, "o banco de demonstração em %s não pôde ser criado\n", qPrintable(pasta));
    return false;
}

int relatandoErros(const std::function<int()> &medidas)
{
    try {
        return medidas();
    } catch (const jet::ErroJet &e) {
        std::fprintf(stderr, "%s\n", qPrintable(textoErro(e.Number(), e.Description())));
        return 1;
    }
}

MedidaProcesso medirZeltaCli(const QStringList &argumentos)
{
    // textos is filled completely before argv points into its buffers, which stay valid while
    // textos lives.
    std::vector<QByteArray> textos{QByteArray(ZELTA_CLI)};
    for (const QString &a : argumentos)
        textos.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &t : textos)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    QElapsedTimer relogio;
    relogio.start();
    const pid_t filho = ::fork();
    if (filho == 0) {
        // In the child, stdout goes to /dev/null; if execv fails, the child exits with code 127.
        const int nulo = ::open("/dev/null", O_WRONLY);
        ::dup2(nulo, STDOUT_FILENO);
        ::execv(ZELTA_CLI, argv.data());
        ::_exit(127);
    }
    MedidaProcesso m;
    int estado = 0;
    rusage uso{};
    if (filho < 0 || ::wait4(filho, &estado, 0, &uso) != filho)
        return m;
    m.ms = relogio.nsecsElapsed() / 1e6;
    m.picoMb = uso.ru_maxrss / 1024.0;  // só deste filho
    m.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    return m;
}

MedidaProcesso melhorProcesso(int vezes, const QStringList &argumentos)
{
    MedidaProcesso melhor;
    melhor.ms = 1e300;
    for (int i = 0; i < vezes; ++i) {
        const MedidaProcesso m = medirZeltaCli(argumentos);
        melhor.ms = std::min(melhor.ms, m.ms);
        melhor.picoMb = std::max(melhor.picoMb, m.picoMb);
        // The largest exit code is kept, so a positive failure code from any run survives a later
        // success.
        melhor.codigo = std::max(melhor.codigo, m.codigo);
    }
    return melhor;
}
