#include "Planilha.h"

#include "FalhaExportacao.h"
#include "util/Arquivos.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <csignal>
#include <unistd.h>

namespace exportacao {

namespace {
// O Python do sistema: é nele que o Debian instala a ponte UNO.
const char *kPython = "/usr/bin/python3";
constexpr int kEsperaTrava = 10 * 60 * 1000;
constexpr int kEsperaCalc = 10 * 60 * 1000;
constexpr int kSaidaSemCalc = 2;  // o script não achou o LibreOffice ou a UNO

QByteArray scriptPlanilha()
{
    QFile f(QStringLiteral(":/exportacao/planilha.py"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
}  // namespace

QString perfilCalcPadrao()
{
    return util::fPastaTemp() + QStringLiteral("Zelta/LibreOffice");
}

void gerarPlanilha(const QString &pagina, const QString &planilha, const std::vector<ColunaPlanilha> &colunas,
                   const QString &perfil)
{
    QDir().mkpath(perfil);
    QLockFile trava(perfil + QStringLiteral(".lock"));
    trava.setStaleLockTime(0);
    if (!trava.tryLock(kEsperaTrava))
        throw FalhaExportacao{1004, QStringLiteral("O LibreOffice Calc está ocupado com outra exportação.")};

    QStringList args{QStringLiteral("-"), perfil, QFileInfo(pagina).absoluteFilePath(),
                     QFileInfo(planilha).absoluteFilePath()};
    for (const ColunaPlanilha &c : colunas)
        args << c.letra + (c.formato == FormatoPlanilha::Moeda ? QStringLiteral("=moeda") : QStringLiteral("=texto"));
    QProcess calc;
    // Um grupo de processos próprio: se o Calc travar, o Python e o soffice
    // que ele iniciou saem juntos.
    calc.setChildProcessModifier([] { ::setpgid(0, 0); });
    calc.start(QString::fromLatin1(kPython), args);
    if (!calc.waitForStarted())
        throw FalhaExportacao{429,
                              QStringLiteral("Não foi possível iniciar o LibreOffice Calc: ") + calc.errorString()};
    calc.write(scriptPlanilha());
    calc.closeWriteChannel();
    if (!calc.waitForFinished(kEsperaCalc)) {
        ::kill(-static_cast<pid_t>(calc.processId()), SIGKILL);
        calc.waitForFinished();
        throw FalhaExportacao{1004, QStringLiteral("O LibreOffice Calc não terminou a planilha.")};
    }
    const QString erro = QString::fromUtf8(calc.readAllStandardError()).trimmed();
    if (calc.exitStatus() != QProcess::NormalExit || calc.exitCode() != 0)
        throw FalhaExportacao{calc.exitCode() == kSaidaSemCalc ? 429 : 1004,
                              erro.isEmpty() ? QStringLiteral("O LibreOffice Calc falhou.") : erro};
}

}  // namespace exportacao
