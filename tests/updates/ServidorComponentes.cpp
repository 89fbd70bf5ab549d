/*
 * Supplies the real outside world for update tests: a python3 HTTP server that serves a test
 * folder on a port the system picks, Ed25519 key pairs and signatures made by the openssl command
 * line, and helpers that copy test components into the site or the system folder.
 * ComServidorDeComponentes::SetUp creates the folders, both key pairs and the server, and the
 * other helpers rely on it having run. publicar copies a file into the site and, given a signer,
 * writes and signs its manifest through manifestoDe and publicarManifesto. registro builds the
 * updater against this server and the main public key, and fotografia snapshots the system folder
 * for before/after comparisons.
 */
#include "ServidorComponentes.h"

#include "updates/InformacoesVersao.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>

QString componenteTeste(const QString &id)
{
    // ZELTA_COMPONENTES must be a string literal macro, pasted at compile time; the id "10_1_2_0"
    // gives ZELTA_COMPONENTES/10_1_2_0.so.
    return QStringLiteral(ZELTA_COMPONENTES "/") + id + QStringLiteral(".so");
}

QString instaladorTeste()
{
    return QStringLiteral(ZELTA_COMPONENTES "/instalador_10_1_3_0");
}

ServidorHttp::ServidorHttp(const QString &pasta)
{
    // Porta escolhida pelo sistema e anunciada na primeira linha da saída.
    const char *programa = "import functools, http.server, sys\n"
                           "h = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])\n"
                           "s = http.server.ThreadingHTTPServer(('127.0.0.1', 0), h)\n"
                           "print(s.server_address[1], flush=True)\n"
                           "s.serve_forever()\n";
    processo_.setProcessChannelMode(QProcess::SeparateChannels);
    // The request logs of http.server go to stderr, which is discarded, so stdout carries only the
    // port line.
    processo_.setStandardErrorFile(QProcess::nullDevice());
    processo_.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(programa), pasta});
    // Waits until the port line is complete or python3 has stopped; if it never starts, readLine
    // yields nothing, toInt gives 0 and SetUp's ASSERT_GT fails.
    while (processo_.state() != QProcess::NotRunning && !processo_.canReadLine())
        processo_.waitForReadyRead(30000);
    porta_ = processo_.readLine().trimmed().toInt();
}

ServidorHttp::~ServidorHttp()
{
    // The server runs serve_forever, so it is killed and then reaped before the QProcess is
    // destroyed.
    processo_.kill();
    processo_.waitForFinished();
}

int portaFechada()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const int porta = s.serverPort();
    s.close();
    return porta;
}

namespace {
bool openssl(const QStringList &args)
{
    return QProcess::execute(QStringLiteral("openssl"), args) == 0;
}

// "openssl dgst -r" escreve "<hex> *<arquivo>".
QString sha256Openssl(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("openssl"), {"dgst", "-sha256", "-r", arquivo});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromLatin1(p.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0);
}
}  // namespace

ParDeChaves::ParDeChaves(const QString &pasta)
    : privada(pasta + QStringLiteral("/privada.pem")), publica(pasta + QStringLiteral("/publica.pem"))
{
    // The folder must exist before genpkey writes privada.pem, and the public key is derived from
    // that private key, so the two calls must run in this order.
    QDir().mkpath(pasta);
    EXPECT_TRUE(openssl({"genpkey", "-algorithm", "ed25519", "-out", privada}));
    EXPECT_TRUE(openssl({"pkey", "-in", privada, "-pubout", "-out", publica}));
}

void ParDeChaves::assinar(const QString &arquivo) const
{
    // Ed25519 signs the raw message bytes, hence -rawin; the signature lands next to the file as
    // ARQUIVO.sig.
    EXPECT_TRUE(openssl({"pkeyutl", "-sign", "-inkey", privada, "-rawin", "-in", arquivo, "-out",
                         arquivo + QStringLiteral(".sig")}));
}

ManifestoPublicado manifestoDe(const QString &arquivo, const QString &nome)
{
    // Only the last path part of nome goes into arquivo, so "sub/ZeltaPDF.so" is recorded as
    // "ZeltaPDF.so"; the digest and version come from the file on disk.
    return {.arquivo = QFileInfo(nome).fileName(),
            .sha256 = sha256Openssl(arquivo),
            .versao = updates::fVersaoProduto(arquivo, true)};
}

void ComServidorDeComponentes::SetUp()
{
    ComMensagens::SetUp();
    QDir().mkpath(sistema());
    QDir().mkpath(site());
    // Two independent pairs: registro trusts only chave's public key, so anything signed with
    // outraChave carries a well-formed signature from the wrong key.
    chave = std::make_unique<ParDeChaves>(caminho(QStringLiteral("chaves")));
    outraChave = std::make_unique<ParDeChaves>(caminho(QStringLiteral("outras")));
    // The server root is the "site" folder, so files under site() are reached at
    // download/zelta10/customizacoes/ below servidor().
    http = std::make_unique<ServidorHttp>(caminho(QStringLiteral("site")));
    // A port of 0 means the server never announced one, and the setup stops here.
    ASSERT_GT(http->porta(), 0);
}

QString ComServidorDeComponentes::servidor() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(http->porta());
}

void ComServidorDeComponentes::publicar(const QString &arquivo, const QString &nome, const ParDeChaves *assinante)
{
    const QString destino = site() + nome;
    // Old copies and manifests are removed first because QFile::copy fails when the destination
    // exists, and so that publishing without a signer leaves no stale manifest behind.
    for (const char *sufixo : {"", ".sig", ".manifesto", ".manifesto.sig"})
        QFile::remove(destino + QLatin1String(sufixo));
    ASSERT_TRUE(QFile::copy(arquivo, destino));
    if (assinante)
        publicarManifesto(nome, manifestoDe(destino, nome), assinante);
}

void ComServidorDeComponentes::publicarManifesto(const QString &nome, const ManifestoPublicado &m,
                                                 const ParDeChaves *assinante)
{
    const QString manifesto = site() + nome + QStringLiteral(".manifesto");
    // The old signature is removed first so that a manifest written without a signer really has no
    // .sig.
    QFile::remove(manifesto + QStringLiteral(".sig"));
    QFile f(manifesto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Lines are key=value, e.g. "arquivo=ZeltaPDF.so" then "sha256=<hex>", with a versao line only
    // when a version is set.
    f.write(("arquivo=" + m.arquivo + "\nsha256=" + m.sha256 + "\n").toUtf8());
    if (!m.versao.isEmpty())
        f.write(("versao=" + m.versao + "\n").toUtf8());
    f.close();
    // Signing happens after close, so the signed bytes are the complete file.
    if (assinante)
        assinante->assinar(manifesto);
}

void ComServidorDeComponentes::instalar(const QString &id, const QString &nome)
{
    QDir().mkpath(sistema() + QStringLiteral("Dlls"));
    // The old file is removed first since QFile::copy does not overwrite.
    QFile::remove(sistema() + QStringLiteral("Dlls/") + nome);
    ASSERT_TRUE(QFile::copy(componenteTeste(id), sistema() + QStringLiteral("Dlls/") + nome));
}

updates::PastasComponentes ComServidorDeComponentes::pastas() const
{
    updates::PastasComponentes p = updates::pastasDoSistema(sistema());
    // Keeps the system layout from pastasDoSistema but moves the temp folder inside the test
    // folder.
    p.pastaTemp = caminho(QStringLiteral("temp/"));
    return p;
}

updates::ClassAtualizacoes ComServidorDeComponentes::registro(const QString &servidorUsado) const
{
    // Only a null servidorUsado (the default) falls back to servidor(); an empty but non-null
    // string is passed as given. Registrar runs before the object is returned.
    updates::ClassAtualizacoes r(pastas(), {servidorUsado.isNull() ? servidor() : servidorUsado, chave->publica},
                                 sistema() + QStringLiteral("zelta-vasilhames"));
    r.Registrar();
    return r;
}

QMap<QString, QByteArray> ComServidorDeComponentes::fotografia() const
{
    QMap<QString, QByteArray> arquivos;
    // Hidden files and all subfolders are included.
    QDirIterator it(sistema(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        f.open(QIODevice::ReadOnly);
        // Keys are relative to sistema(), e.g. "Dlls/ZeltaPDF.so"; QMap keeps them sorted, so two
        // snapshots compare equal regardless of iteration order.
        arquivos.insert(it.filePath().mid(sistema().size()), f.readAll());
    }
    return arquivos;
}
