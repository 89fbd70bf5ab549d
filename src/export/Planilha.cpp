#include "Planilha.h"

#include "FalhaExportacao.h"
#include "util/Arquivos.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <memory>
#include <unistd.h>

namespace exportacao {

namespace {
// O Python do sistema: é nele que o Debian instala a ponte UNO.
const char *kPython = "/usr/bin/python3";
constexpr int kEsperaPedido = 10 * 60 * 1000;
constexpr int kEsperaEncerrar = 30 * 1000;
constexpr int kIntervaloEspera = 50;  // ms entre duas olhadas no Calc (e nos eventos da janela)
constexpr int kSaidaSemCalc = 2;      // o script não achou o LibreOffice ou a UNO

QString scriptPlanilha()
{
    QFile f(QStringLiteral(":/exportacao/planilha.py"));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// O script da UNO com o Calc que ele inicia, de pé entre as exportações.
class CalcDoProcesso {
public:
    CalcDoProcesso() = default;
    CalcDoProcesso(const CalcDoProcesso &) = delete;
    CalcDoProcesso &operator=(const CalcDoProcesso &) = delete;

    void converter(const QString &pagina, const QString &planilha, const std::vector<ColunaPlanilha> &colunas,
                   const QString &perfil, const std::function<bool()> &continuar)
    {
        if (processo_ && perfil != perfil_)
            encerrar();
        if (!processo_)
            iniciar(perfil);
        QJsonArray pedido{QFileInfo(pagina).absoluteFilePath(), QFileInfo(planilha).absoluteFilePath()};
        for (const ColunaPlanilha &c : colunas)
            pedido.append(c.letra
                          + (c.formato == FormatoPlanilha::Moeda ? QStringLiteral("=moeda") : QStringLiteral("=texto")));
        processo_->write(QJsonDocument(pedido).toJson(QJsonDocument::Compact) + '\n');
        QElapsedTimer tempo;
        tempo.start();
        while (!processo_->canReadLine()) {
            if (processo_->state() == QProcess::NotRunning)
                throw falhaDoFim();
            if (continuar && !continuar()) {
                matar();
                QFile::remove(planilha);
                throw PlanilhaCancelada{};
            }
            if (tempo.elapsed() > kEsperaPedido) {
                matar();
                throw FalhaExportacao{1004, QStringLiteral("O LibreOffice Calc não terminou a planilha.")};
            }
            processo_->waitForReadyRead(kIntervaloEspera);
        }
        const QJsonObject resposta = QJsonDocument::fromJson(processo_->readLine()).object();
        if (!resposta.value(QStringLiteral("ok")).toBool()) {
            const QString erro = resposta.value(QStringLiteral("erro")).toString();
            throw FalhaExportacao{1004, erro.isEmpty() ? QStringLiteral("O LibreOffice Calc falhou.") : erro};
        }
    }

    // O fim da entrada faz o script encerrar o Calc e sair.
    void encerrar()
    {
        if (!processo_)
            return;
        processo_->closeWriteChannel();
        if (!processo_->waitForFinished(kEsperaEncerrar))
            matar();
        liberar();
    }

private:
    void iniciar(const QString &perfil)
    {
        perfil_ = perfil;
        QString usado = perfil;
        QDir().mkpath(perfil);
        // Um perfil, um Calc: com o do programa em uso por outro processo
        // (outra janela do programa, um zelta-cli), um perfil temporário só deste.
        trava_ = std::make_unique<QLockFile>(perfil + QStringLiteral(".lock"));
        trava_->setStaleLockTime(0);
        if (!trava_->tryLock(0)) {
            trava_.reset();
            perfilTemporario_ = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("zelta-calc-XXXXXX")));
            usado = perfilTemporario_->path();
        }
        processo_ = std::make_unique<QProcess>();
        // Um grupo de processos próprio: o Python e o soffice que ele iniciou
        // saem juntos quando o grupo é encerrado.
        processo_->setChildProcessModifier([] { ::setpgid(0, 0); });
        processo_->start(QString::fromLatin1(kPython), {QStringLiteral("-c"), scriptPlanilha(), usado});
        if (!processo_->waitForStarted()) {
            const QString erro = processo_->errorString();
            liberar();
            throw FalhaExportacao{429, QStringLiteral("Não foi possível iniciar o LibreOffice Calc: ") + erro};
        }
    }

    FalhaExportacao falhaDoFim()
    {
        const QString erro = QString::fromUtf8(processo_->readAllStandardError()).trimmed();
        const bool semCalc = processo_->exitStatus() == QProcess::NormalExit && processo_->exitCode() == kSaidaSemCalc;
        liberar();
        return {semCalc ? 429 : 1004, erro.isEmpty() ? QStringLiteral("O LibreOffice Calc falhou.") : erro};
    }

    void matar()
    {
        if (processo_ && processo_->state() != QProcess::NotRunning) {
            ::kill(-static_cast<pid_t>(processo_->processId()), SIGKILL);
            processo_->waitForFinished();
        }
        liberar();
    }

    void liberar()
    {
        processo_.reset();
        trava_.reset();
        perfilTemporario_.reset();
    }

    QString perfil_;
    std::unique_ptr<QLockFile> trava_;
    std::unique_ptr<QTemporaryDir> perfilTemporario_;
    std::unique_ptr<QProcess> processo_;
};

CalcDoProcesso &calcDoProcesso()
{
    // Encerrado quando a aplicação termina (sem ela, o fim da entrada no
    // término do processo faz o script encerrar o Calc do mesmo jeito).
    static CalcDoProcesso *calc = [] {
        qAddPostRoutine(encerrarCalc);
        return new CalcDoProcesso;
    }();
    return *calc;
}
}  // namespace

QString perfilCalcPadrao()
{
    return util::fPastaTemp() + QStringLiteral("Zelta/LibreOffice");
}

void gerarPlanilha(const QString &pagina, const QString &planilha, const std::vector<ColunaPlanilha> &colunas,
                   const QString &perfil, const std::function<bool()> &continuar)
{
    calcDoProcesso().converter(pagina, planilha, colunas, perfil, continuar);
}

void encerrarCalc()
{
    calcDoProcesso().encerrar();
}

}  // namespace exportacao
