#include "Preparo.h"

#include "data/TratamentoErro.h"
#include "data/motor/comum/ErroJet.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

bool garantirDemo(const QString &pasta, const QStringList &extra)
{
    if (QFileInfo::exists(QDir(pasta).filePath(QStringLiteral("Zelta.mdb"))))
        return true;
    std::printf("criando %s/Zelta.mdb com demo %s...\n", qPrintable(pasta), qPrintable(extra.join(QLatin1Char(' '))));
    std::fflush(stdout);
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
