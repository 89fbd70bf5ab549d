/*
 * Runs a PostgreSQL cluster for tests: either the one kept in a fixed folder for a whole run, or a
 * private one in a temporary folder. criar() runs initdb and pg_ctl as the postgres user through
 * comoPostgres, serves only a Unix socket under pasta_/sock, and writes a pgpass file that
 * usarSenhas exports as PGPASSFILE, so psql and child processes log in without a password on the
 * command line. An empty pronto file marks the run-wide cluster as ready, and only an instance
 * with dono_ set stops its server when destroyed.
 */
#include "ServidorPostgres.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

const QString kBinarios = QStringLiteral("/usr/lib/postgresql/15/bin/");
// Só dos testes: a estação de verdade guarda a sua no próprio .pgpass.
const QString kSenha = QStringLiteral("senha-do-cluster-de-teste");

bool escrever(const QString &caminho, const QByteArray &texto)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(texto) == texto.size();
}

// Presente enquanto o cluster da execução está de pé.
const QString kMarca = QStringLiteral("/pronto");

}  // namespace

ServidorPostgres &ServidorPostgres::compartilhado()
{
    // Built once, on the first call. It tries the run-wide cluster first; without its marker it
    // falls back to the default constructor, which creates and owns a fresh cluster in a temporary
    // folder.
    static const std::unique_ptr<ServidorPostgres> servidor = [] {
        std::unique_ptr<ServidorPostgres> s(new ServidorPostgres(QStringLiteral(ZELTA_CLUSTER_TESTES)));
        return s->pronto_ ? std::move(s) : std::make_unique<ServidorPostgres>();
    }();
    return *servidor;
}

bool ServidorPostgres::comoPostgres(const QStringList &argumentos, QString *saida)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")} + argumentos);
    const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (saida)
        *saida = QString::fromUtf8(p.readAll());
    return ok;
}

// pasta_ is read from temporaria_, which works only because temporaria_ is declared before pasta_
// in the class. dono_ is set only when this instance created the cluster itself.
ServidorPostgres::ServidorPostgres() : temporaria_(std::make_unique<QTemporaryDir>()), pasta_(temporaria_->path())
{
    pronto_ = dono_ = criar();
    if (pronto_)
        usarSenhas();
}

// Liga-se ao cluster da execução, se ele estiver de pé.
ServidorPostgres::ServidorPostgres(const QString &pasta) : pasta_(pasta)
{
    // Readiness here rests only on the marker file, not on a running server, and dono_ stays
    // false, so destroying this instance never stops the shared cluster.
    pronto_ = QFileInfo::exists(pasta_ + kMarca);
    if (pronto_)
        usarSenhas();
}

bool ServidorPostgres::subirDaExecucao(const QString &pasta, QString &erro)
{
    // Leftovers from an interrupted run are removed first, so initdb gets an empty data folder.
    // The marker is written last, so no process sees a half-started cluster as ready.
    descerDaExecucao(pasta);
    ServidorPostgres s{pasta};
    if (!QDir().mkpath(pasta) || !s.criar()) {
        erro = s.erro;
        return false;
    }
    return escrever(pasta + kMarca, QByteArray());
}

void ServidorPostgres::descerDaExecucao(const QString &pasta)
{
    ServidorPostgres s{pasta};
    // The marker goes before the stop, so a process starting now will not attach to a cluster that
    // is shutting down; the stop is tried only when postmaster.pid exists.
    QFile::remove(pasta + kMarca);
    if (QFileInfo::exists(pasta + QStringLiteral("/dados/postmaster.pid")))
        s.parar();
    QDir(pasta).removeRecursively();
}

bool ServidorPostgres::criar()
{
    const QString d = pasta_;
    QDir().mkpath(pastaSocket());
    // O servidor roda como postgres: a pasta é dele.
    QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("postgres:postgres"), d});
    const QString senhaInicial = d + QStringLiteral("/senha-inicial");
    // initdb takes the superuser password from a file. Because initdb runs as postgres, the file
    // is given to that user, and it is removed once initdb succeeds.
    escrever(senhaInicial, kSenha.toUtf8() + '\n');
    QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres:postgres"), senhaInicial});
    QString saida;
    if (!comoPostgres({kBinarios + QStringLiteral("initdb"), QStringLiteral("-D"), d + QStringLiteral("/dados"),
                       QStringLiteral("-U"), usuario(), QStringLiteral("--pwfile=") + senhaInicial,
                       QStringLiteral("--auth=scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                       QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")},
                      &saida)) {
        erro = QStringLiteral("initdb: ") + saida;
        return false;
    }
    QFile::remove(senhaInicial);
    // With an empty listen_addresses there is no TCP; the port only names the socket file inside
    // pastaSocket(). fsync=off makes the disposable data faster to write.
    const QString opcoes = QStringLiteral("-c listen_addresses='' -c unix_socket_directories='%1' -c port=%2 "
                                          "-c fsync=off -c max_connections=60")
                               .arg(pastaSocket())
                               .arg(porta());
    if (!comoPostgres({kBinarios + QStringLiteral("pg_ctl"), QStringLiteral("-D"), d + QStringLiteral("/dados"),
                       QStringLiteral("-l"), d + QStringLiteral("/servidor.log"), QStringLiteral("-o"), opcoes,
                       QStringLiteral("-w"), QStringLiteral("start")},
                      &saida)) {
        erro = QStringLiteral("pg_ctl: ") + saida;
        return false;
    }
    // A senha do servidor vem do arquivo de senhas do libpq, como na loja.
    const QString pgpass = d + QStringLiteral("/pgpass");
    // The line has the form host:port:database:user:password. Its host is the socket folder, the
    // same one conninfo uses, and the database is a wildcard. libpq ignores a password file
    // readable by group or others, so it is limited to the owner.
    escrever(pgpass, QStringLiteral("%1:%2:*:%3:%4\n").arg(pastaSocket()).arg(porta()).arg(usuario(), kSenha).toUtf8());
    QFile::setPermissions(pgpass, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

// Os processos filhos (zelta-cli) herdam a variável.
void ServidorPostgres::usarSenhas()
{
    qputenv("PGPASSFILE", (pasta_ + QStringLiteral("/pgpass")).toUtf8());
}

bool ServidorPostgres::reiniciar()
{
    return comoPostgres({kBinarios + QStringLiteral("pg_ctl"), QStringLiteral("-D"), pasta_ + QStringLiteral("/dados"),
                         QStringLiteral("-l"), pasta_ + QStringLiteral("/servidor.log"), QStringLiteral("-m"),
                         QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("restart")});
}

void ServidorPostgres::parar()
{
    comoPostgres({kBinarios + QStringLiteral("pg_ctl"), QStringLiteral("-D"), pasta_ + QStringLiteral("/dados"),
                  QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
}

ServidorPostgres::~ServidorPostgres()
{
    if (dono_)
        parar();
}

QString ServidorPostgres::conninfo(const QString &base) const
{
    return QStringLiteral("host=%1 port=%2 dbname=%3 user=%4").arg(pastaSocket()).arg(porta()).arg(base, usuario());
}

QString ServidorPostgres::url(const QString &base) const
{
    return QStringLiteral("postgresql://%1:%2/%3")
        .arg(QString::fromUtf8(QUrl::toPercentEncoding(pastaSocket())), QString::number(porta()), base);
}

bool ServidorPostgres::psql(const QString &base, const QString &sql, QString *saida) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"),
                                     QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"),
                                     conninfo(base), QStringLiteral("-c"), sql});
    // ON_ERROR_STOP turns a failing statement into a nonzero exit, and -A -t print bare values, so
    // trimmed output like "7" can be compared directly.
    const bool ok = p.waitForFinished(60000) && p.exitCode() == 0;
    if (saida)
        *saida = QString::fromUtf8(p.readAll()).trimmed();
    return ok;
}

QString ServidorPostgres::novaBase()
{
    // The process id keeps processes that share the run-wide cluster apart, and bases_ keeps calls
    // apart: pid 4321 on the second call gives teste_4321_2. An empty string means CREATE failed.
    const QString nome = QStringLiteral("teste_%1_%2").arg(QCoreApplication::applicationPid()).arg(++bases_);
    if (!psql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1").arg(nome)))
        return {};
    return nome;
}
