/*
 * Sends raw receipt bytes to a single destination behind Destino: a file descriptor for a local
 * device, an output file or a TCP socket, or else a CUPS job. OpenPrinter chooses the kind from
 * the name's prefix, and abrirArquivo opens a file; both pass through comecar, which installs the
 * destination and writes a leading carriage return. PrintLine appends CR LF to each line, and
 * ClosePrinter finishes the job. motivo_ keeps only the first failure from opening, writing or
 * closing, so it is complete only after ClosePrinter.
 */
#include "MPrinter.h"

#include <QFileInfo>
#include <QUrl>
#include <cups/cups.h>
#include <cerrno>
#include <utility>
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace receipt {

class Destino {
public:
    virtual ~Destino() = default;
    // Falso com o motivo quando os bytes não foram entregues.
    virtual bool escrever(const QByteArray &bytes, QString &motivo) = 0;
    // In both implementations a second fechar does nothing and returns true, which lets the
    // destructors and ClosePrinter call it again.
    virtual bool fechar(QString &motivo) = 0;
};

namespace {

// O texto de um erro do sistema em português, para o operador.
QString textoErroSistema(int numero)
{
    switch (numero) {
    case ENOENT: return QStringLiteral("não existe");
    case EACCES:
    case EPERM: return QStringLiteral("permissão negada");
    case EISDIR: return QStringLiteral("é uma pasta");
    case ECONNREFUSED: return QStringLiteral("conexão recusada");
    case ECONNRESET:
    case EPIPE: return QStringLiteral("conexão interrompida");
    case ETIMEDOUT: return QStringLiteral("tempo esgotado");
    case EHOSTUNREACH:
    case ENETUNREACH: return QStringLiteral("endereço inalcançável");
    case EBUSY: return QStringLiteral("ocupado");
    case ENXIO:
    case ENODEV: return QStringLiteral("dispositivo desligado");
    case ENOSPC: return QStringLiteral("sem espaço");
    default: return QStringLiteral("erro %1 do sistema").arg(numero);
    }
}

// Um descritor de arquivo: dispositivo, arquivo de saída ou conexão TCP.
class DestinoDescritor : public Destino {
public:
    explicit DestinoDescritor(int fd) : fd_(fd) {}
    ~DestinoDescritor() override
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool escrever(const QByteArray &bytes, QString &motivo) override
    {
        qsizetype feito = 0;
        while (feito < bytes.size()) {
            // write may accept fewer bytes than asked, so the loop resumes at the offset; a zero
            // or negative result stops with the text for errno.
            const ssize_t n = ::write(fd_, bytes.constData() + feito, static_cast<size_t>(bytes.size() - feito));
            if (n <= 0) {
                motivo = QStringLiteral("a impressora parou de receber o recibo (%1)").arg(textoErroSistema(errno));
                return false;
            }
            feito += n;
        }
        return true;
    }
    bool fechar(QString &motivo) override
    {
        // The descriptor is cleared before close, so the destructor never closes it a second time,
        // even when close fails.
        const int fd = std::exchange(fd_, -1);
        if (fd >= 0 && ::close(fd) != 0) {
            motivo = QStringLiteral("a impressora não confirmou o recibo (%1)").arg(textoErroSistema(errno));
            return false;
        }
        return true;
    }

private:
    int fd_;
};

class DestinoCups : public Destino {
public:
    DestinoCups(QByteArray fila, int trabalho) : fila_(std::move(fila)), trabalho_(trabalho) {}
    ~DestinoCups() override
    {
        QString ignorado;  // só quando ninguém fechou antes: não há a quem contar
        fechar(ignorado);
    }
    bool escrever(const QByteArray &bytes, QString &motivo) override
    {
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), static_cast<size_t>(bytes.size()))
            == HTTP_STATUS_CONTINUE)
            return true;
        motivo = QStringLiteral("o servidor de impressão parou de receber o recibo (%1)")
                     .arg(QString::fromUtf8(cupsLastErrorString()));
        return false;
    }
    bool fechar(QString &motivo) override
    {
        // trabalho_ drops to 0 on the first call, so the destructor's call after an explicit
        // fechar finishes nothing twice.
        if (std::exchange(trabalho_, 0) == 0)
            return true;
        // Any status above IPP_STATUS_OK_EVENTS_COMPLETE counts as the queue refusing the
        // document.
        if (cupsFinishDocument(CUPS_HTTP_DEFAULT, fila_.constData()) <= IPP_STATUS_OK_EVENTS_COMPLETE)
            return true;
        motivo = QStringLiteral("a fila \"%1\" não aceitou o recibo (%2)")
                     .arg(QString::fromUtf8(fila_), QString::fromUtf8(cupsLastErrorString()));
        return false;
    }

private:
    QByteArray fila_;
    int trabalho_;
};

int conectar(const QString &endereco, QString &motivo)
{
    const QUrl url(endereco);
    const QByteArray host = url.host().toUtf8();
    const QByteArray porta = QByteArray::number(url.port(9100));
    addrinfo dica{};
    dica.ai_family = AF_UNSPEC;
    dica.ai_socktype = SOCK_STREAM;
    addrinfo *lista = nullptr;
    if (host.isEmpty() || ::getaddrinfo(host.constData(), porta.constData(), &dica, &lista) != 0) {
        motivo = QStringLiteral("o endereço %1 não foi encontrado").arg(endereco);
        return -1;
    }
    int fd = -1, erro = 0;
    for (addrinfo *a = lista; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd >= 0 && ::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            erro = errno;
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(lista);
    if (fd < 0)
        motivo = QStringLiteral("não foi possível conectar a %1:%2 (%3)")
                     .arg(url.host(), QString::fromLatin1(porta), textoErroSistema(erro));
    return fd;
}

std::unique_ptr<Destino> abrirDispositivo(const QString &nome, QString &motivo)
{
    // Só um dispositivo que existe: nunca cria arquivo no lugar dele.
    const QByteArray caminho = nome.toLocal8Bit();
    const bool existe = QFileInfo::exists(nome);
    // open runs only for a path that exists, so errno is read only then, and a missing path
    // reports ENOENT.
    const int fd = existe ? ::open(caminho.constData(), O_WRONLY | O_CLOEXEC) : -1;
    const int erro = existe ? errno : ENOENT;
    if (fd < 0) {
        motivo = QStringLiteral("o dispositivo %1 não abriu (%2)").arg(nome, textoErroSistema(erro));
        return nullptr;
    }
    return std::make_unique<DestinoDescritor>(fd);
}

std::unique_ptr<Destino> abrirCups(const QString &nome, QString &motivo)
{
    const QByteArray fila = nome.toUtf8();
    // The lookup only proves that the queue exists; its result is freed at once and only the name
    // is kept.
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, fila.constData(), nullptr);
    if (!dest) {
        // Service unavailable means the server itself did not answer, not that the queue is
        // missing.
        motivo = cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE
                     ? QStringLiteral("o servidor de impressão não responde")
                     : QStringLiteral("a fila \"%1\" não existe no servidor de impressão").arg(nome);
        return nullptr;
    }
    cupsFreeDests(1, dest);
    // The single document starts in raw format, with the final 1 marking it as the last one, so
    // CUPS passes the bytes through unfiltered.
    const int trabalho = cupsCreateJob(CUPS_HTTP_DEFAULT, fila.constData(), "Zelta", 0, nullptr);
    if (trabalho != 0
        && cupsStartDocument(CUPS_HTTP_DEFAULT, fila.constData(), trabalho, "Zelta", CUPS_FORMAT_RAW, 1) == HTTP_STATUS_CONTINUE)
        return std::make_unique<DestinoCups>(fila, trabalho);
    motivo = QStringLiteral("a fila \"%1\" recusou o recibo (%2)").arg(nome, QString::fromUtf8(cupsLastErrorString()));
    // A job that was created but not started is cancelled, so it does not stay in the queue.
    if (trabalho != 0)
        cupsCancelJob(fila.constData(), trabalho);
    return nullptr;
}

}  // namespace

MPrinter::MPrinter() = default;

MPrinter::~MPrinter()
{
    ClosePrinter();
}

bool MPrinter::comecar(std::unique_ptr<Destino> destino)
{
    if (!destino)
        return false;
    destino_ = std::move(destino);
    escrever(QByteArray("\r"));
    vContadorLinhas = 0;
    // Counters restart with the page count at 1; ClosePrinter sets both back to 0.
    vContadorPaginas = 1;
    return true;
}

void MPrinter::escrever(const QByteArray &bytes)
{
    // Guarda só o primeiro motivo: o que vem depois é consequência dele.
    QString motivo;
    if (!destino_->escrever(bytes, motivo) && motivo_.isEmpty())
        motivo_ = motivo;
}

bool MPrinter::OpenPrinter(const QString &sPrinterName)
{
    ClosePrinter();
    motivo_.clear();
    const QString nome = sPrinterName.trimmed();
    if (nome.startsWith(QLatin1String("socket://"), Qt::CaseInsensitive)) {
        const int fd = conectar(nome, motivo_);
        return fd >= 0 && comecar(std::make_unique<DestinoDescritor>(fd));
    }
    if (nome.startsWith(QLatin1Char('/')))
        return comecar(abrirDispositivo(nome, motivo_));
    return comecar(abrirCups(nome, motivo_));
}

bool MPrinter::abrirArquivo(const QString &caminho)
{
    ClosePrinter();
    motivo_.clear();
    // O_TRUNC empties an existing file; mode 0644 applies only when the file is created.
    const int fd = ::open(caminho.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        motivo_ = QStringLiteral("o arquivo %1 não pôde ser criado (%2)").arg(caminho, textoErroSistema(errno));
    return fd >= 0 && comecar(std::make_unique<DestinoDescritor>(fd));
}

void MPrinter::PrintLine(const QByteArray &sText, bool NewLine)
{
    // Lines printed with no open destination are dropped and not counted.
    if (!destino_)
        return;
    escrever(NewLine ? sText + "\r\n" : sText);
    ++vContadorLinhas;
}

void MPrinter::ClosePrinter()
{
    QString motivo;
    // With no destination only the counters are reset, so the destructor may run after an explicit
    // close.
    if (destino_ && !destino_->fechar(motivo) && motivo_.isEmpty())
        motivo_ = motivo;
    destino_.reset();
    vContadorLinhas = 0;
    vContadorPaginas = 0;
}

}  // namespace receipt
