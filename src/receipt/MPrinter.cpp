#include "MPrinter.h"

#include <QFileInfo>
#include <QUrl>
#include <cups/cups.h>
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace receipt {

class Destino {
public:
    virtual ~Destino() = default;
    virtual bool escrever(const QByteArray &bytes) = 0;
    virtual void fechar() = 0;
};

namespace {

// Um descritor de arquivo: dispositivo, arquivo de saída ou conexão TCP.
class DestinoDescritor : public Destino {
public:
    explicit DestinoDescritor(int fd) : fd_(fd) {}
    ~DestinoDescritor() override { fechar(); }
    bool escrever(const QByteArray &bytes) override
    {
        qsizetype feito = 0;
        while (feito < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.constData() + feito, static_cast<size_t>(bytes.size() - feito));
            if (n <= 0)
                return false;
            feito += n;
        }
        return true;
    }
    void fechar() override
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

class DestinoCups : public Destino {
public:
    DestinoCups(QByteArray fila, int trabalho) : fila_(std::move(fila)), trabalho_(trabalho) {}
    ~DestinoCups() override { fechar(); }
    bool escrever(const QByteArray &bytes) override
    {
        return cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), static_cast<size_t>(bytes.size()))
               == HTTP_STATUS_CONTINUE;
    }
    void fechar() override
    {
        if (trabalho_ == 0)
            return;
        cupsFinishDocument(CUPS_HTTP_DEFAULT, fila_.constData());
        trabalho_ = 0;
    }

private:
    QByteArray fila_;
    int trabalho_;
};

int conectar(const QString &endereco)
{
    const QUrl url(endereco);
    if (url.host().isEmpty())
        return -1;
    const QByteArray host = url.host().toUtf8();
    const QByteArray porta = QByteArray::number(url.port(9100));
    addrinfo dica{};
    dica.ai_family = AF_UNSPEC;
    dica.ai_socktype = SOCK_STREAM;
    addrinfo *lista = nullptr;
    if (::getaddrinfo(host.constData(), porta.constData(), &dica, &lista) != 0)
        return -1;
    int fd = -1;
    for (addrinfo *a = lista; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd >= 0 && ::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(lista);
    return fd;
}

std::unique_ptr<Destino> abrirCups(const QString &nome)
{
    const QByteArray fila = nome.toUtf8();
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, fila.constData(), nullptr);
    if (!dest)
        return nullptr;
    cupsFreeDests(1, dest);
    const int trabalho = cupsCreateJob(CUPS_HTTP_DEFAULT, fila.constData(), "Zelta", 0, nullptr);
    if (trabalho == 0)
        return nullptr;
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, fila.constData(), trabalho, "Zelta", CUPS_FORMAT_RAW, 1)
        != HTTP_STATUS_CONTINUE) {
        cupsCancelJob(fila.constData(), trabalho);
        return nullptr;
    }
    return std::make_unique<DestinoCups>(fila, trabalho);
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
    destino_->escrever(QByteArray("\r"));
    vContadorLinhas = 0;
    vContadorPaginas = 1;
    return true;
}

bool MPrinter::OpenPrinter(const QString &sPrinterName)
{
    ClosePrinter();
    const QString nome = sPrinterName.trimmed();
    if (nome.startsWith(QLatin1String("socket://"), Qt::CaseInsensitive)) {
        const int fd = conectar(nome);
        return fd >= 0 && comecar(std::make_unique<DestinoDescritor>(fd));
    }
    if (nome.startsWith(QLatin1Char('/'))) {
        // Só um dispositivo que existe: nunca cria arquivo no lugar dele.
        if (!QFileInfo::exists(nome))
            return false;
        const int fd = ::open(nome.toLocal8Bit().constData(), O_WRONLY | O_CLOEXEC);
        return fd >= 0 && comecar(std::make_unique<DestinoDescritor>(fd));
    }
    return comecar(abrirCups(nome));
}

bool MPrinter::abrirArquivo(const QString &caminho)
{
    ClosePrinter();
    const int fd = ::open(caminho.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fd >= 0 && comecar(std::make_unique<DestinoDescritor>(fd));
}

void MPrinter::PrintLine(const QByteArray &sText, bool NewLine)
{
    if (!destino_)
        return;
    destino_->escrever(NewLine ? sText + "\r\n" : sText);
    ++vContadorLinhas;
}

void MPrinter::ClosePrinter()
{
    if (destino_)
        destino_->fechar();
    destino_.reset();
    vContadorLinhas = 0;
    vContadorPaginas = 0;
}

}  // namespace receipt
