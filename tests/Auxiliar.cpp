#include "Auxiliar.h"

#include "app/Inicializacao.h"
#include "util/Encerramento.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <unistd.h>

jet::Database ComPasta::novoBanco(const QString &nome, const QString &senha)
{
    return jet::Workspace::padrao().CreateDatabase(caminho(nome), senha, 1000);
}

void ComMensagens::SetUp()
{
    // Configurações do usuário numa pasta do teste: nada da máquina é lido ou gravado.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pasta.filePath("config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta.filePath("config"));
    msg::instalar(&mensagens);
    util::definirEncerramento([](int codigo) { throw ProgramaEncerrado{codigo}; });
}

void ComMensagens::TearDown()
{
    msg::instalar(nullptr);
    util::definirEncerramento({});
}

bool criarDemo(const QString &pasta, const QStringList &extra)
{
    QProcess p;
    p.setProcessEnvironment(ambienteCli(pasta));
    p.start(QStringLiteral(ZELTA_CLI), QStringList{"demo"} + extra + QStringList{pasta});
    return p.waitForFinished(120000) && p.exitCode() == 0;
}

void sqlNaPasta(const QString &pasta, const QString &instrucao)
{
    QProcess p;
    p.setProcessEnvironment(ambienteCli(pasta));
    p.setWorkingDirectory(pasta);
    p.start(QStringLiteral(ZELTA_CLI), {"sql", instrucao});
    p.waitForFinished(60000);
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

SaidaCli rodarCli(const QString &pasta, const QStringList &args)
{
    QProcess p;
    p.setProcessEnvironment(ambienteCli(pasta));
    p.setWorkingDirectory(pasta);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(ZELTA_CLI), args);
    p.waitForFinished(300000);
    return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

QProcessEnvironment ambienteCli(const QString &pasta)
{
    QProcessEnvironment a = QProcessEnvironment::systemEnvironment();
    a.insert(QStringLiteral("XDG_CONFIG_HOME"), pasta + QStringLiteral("/config"));
    return a;
}

void NaPastaDoTeste::SetUp()
{
    ComMensagens::SetUp();
    anterior_ = QDir::currentPath();
    QDir::setCurrent(pasta.path());
}

void NaPastaDoTeste::TearDown()
{
    sessao.fecharBancos();
    QDir::setCurrent(anterior_);
    jet::Workspace::padrao().setTempoOcupadoMs(2000);
    ComMensagens::TearDown();
}

SemEscrita::SemEscrita(const QString &caminho) : caminho_(caminho), antes_(QFile::permissions(caminho))
{
    QFile::setPermissions(caminho, antes_ & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup
                                              | QFileDevice::WriteOther));
    if (::geteuid() == 0)
        imutavel_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), caminho}) == 0;
    ok_ = ::access(QFile::encodeName(caminho).constData(), W_OK) != 0;
}

SemEscrita::~SemEscrita()
{
    if (imutavel_)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), caminho_});
    QFile::setPermissions(caminho_, antes_);
}

void ComProgramaDemo::SetUp()
{
    NaPastaDoTeste::SetUp();
    ASSERT_TRUE(criarDemo(pasta.path()));
    app::iniciarPrograma(sessao, 10, 1, 1);
}
