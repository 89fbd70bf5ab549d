#include "ServidorCups.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTcpServer>
#include <cups/cups.h>

namespace {
void escrever(const QString &caminho, const QString &texto)
{
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(texto.toUtf8());
}

// Binding port 0 makes the system choose an unused port, which is read back and then released when
// s is destroyed; cupsd is then told to listen on it.
int portaLivre()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}
}  // namespace

ServidorCups::ServidorCups(const QString &fila, int porta)
{
    const QString d = pasta_.path();
    for (const char *sub : {"cache", "spool", "spool/tmp", "state", "log", "ppd", "ssl"})
        QDir().mkpath(d + "/" + sub);
    // Gives group and others read and traverse access to the root folder, so that cupsd,
    // configured below to run as lp, can reach the subfolders under it.
    QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                 | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    escrever(d + "/cupsd.conf", QStringLiteral("Listen 127.0.0.1:%1\nListen %2/cups.sock\nLogLevel warn\n"
                                               "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                               "<Location /admin>\nOrder allow,deny\nAllow all\n</Location>\n"
                                               "<Policy default>\n<Limit All>\nOrder deny,allow\nAllow all\n</Limit>\n</Policy>\n")
                                    .arg(portaLivre())
                                    .arg(d));
    escrever(d + "/cups-files.conf",
             QStringLiteral("ServerRoot %1\nStateDir %1/state\nCacheDir %1/cache\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                            "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                            "User lp\nGroup lp\nSystemGroup root\n")
                 .arg(d));
    for (const char *sub : {"cache", "spool", "spool/tmp", "state", "log"})
        QProcess::execute("chown", {"-R", "lp:lp", d + "/" + sub});
    cupsd_.start("/usr/sbin/cupsd", {"-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"});
    QElapsedTimer t;
    t.start();
    // Polls every 20 ms for up to 10 s; the socket file appearing is taken as the sign that cupsd
    // accepts requests.
    while (!QFileInfo::exists(socket()) && t.elapsed() < 10000)
        QThread::msleep(20);
    if (!QFileInfo::exists(socket())) {
        erro = QString::fromUtf8(cupsd_.readAllStandardError());
        return;
    }
    QProcess lpadmin;
    lpadmin.start("lpadmin", {"-h", socket(), "-p", fila, "-E", "-v", QStringLiteral("socket://127.0.0.1:%1").arg(porta), "-m", "raw"});
    lpadmin.waitForFinished(20000);
    if (lpadmin.exitCode() != 0) {
        erro = QString::fromUtf8(lpadmin.readAllStandardError());
        return;
    }
    // A biblioteca do CUPS deste processo fala com o servidor particular.
    cupsSetServer(socket().toUtf8().constData());
    qputenv("CUPS_SERVER", socket().toUtf8());
    pronto_ = true;
}

ServidorCups::~ServidorCups()
{
    // The client settings are undone before cupsd stops, so nothing in this process keeps pointing
    // at a socket that is about to vanish.
    cupsSetServer(nullptr);
    qunsetenv("CUPS_SERVER");
    cupsd_.terminate();
    cupsd_.waitForFinished(5000);
}
