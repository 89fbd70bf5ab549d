// Servidores de atualização que travam: aceitam e não respondem, ou mandam o
// cabeçalho e param. O download desiste sozinho (sem progresso) ou a pedido,
// e não deixa nada na pasta.
#include "updates/Download.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Escuta em 127.0.0.1; cada conexão recebe a resposta dada (ou nada) e fica
// aberta, sem mais nenhum byte, até o fim do teste.
class ServidorParado {
public:
    explicit ServidorParado(QByteArray resposta) : resposta_(std::move(resposta))
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(fd_, 4);
        socklen_t n = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr *>(&a), &n);
        porta_ = ntohs(a.sin_port);
        atendente_ = std::thread([this] {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0)
                return;
            char pedido[4096];
            (void)::recv(c, pedido, sizeof pedido, 0);
            if (!resposta_.isEmpty())
                (void)::send(c, resposta_.constData(), static_cast<size_t>(resposta_.size()), MSG_NOSIGNAL);
            while (!fim_)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ::close(c);
        });
    }
    ~ServidorParado()
    {
        fim_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        atendente_.join();
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/ZeltaPDF.so").arg(porta_); }

private:
    QByteArray resposta_;
    int fd_ = -1;
    int porta_ = 0;
    std::atomic<bool> fim_{false};
    std::thread atendente_;
};

}  // namespace

TEST(DownloadParado, DesisteSemProgressoOuCanceladoSemDeixarArquivo)
{
    QTemporaryDir pasta;
    const QString destino = pasta.filePath("ZeltaPDF.so");
    for (const QByteArray &resposta : {QByteArray(), QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\nMZ")}) {
        ServidorParado servidor(resposta);
        QElapsedTimer t;
        t.start();
        EXPECT_FALSE(updates::baixarArquivo(servidor.url(), destino, {2, {}})) << resposta.constData();
        EXPECT_LT(t.elapsed(), 20000) << resposta.constData();
        EXPECT_TRUE(QDir(pasta.path()).isEmpty()) << resposta.constData();
    }
    // O operador cancela enquanto o servidor não responde.
    ServidorParado servidor{QByteArray()};
    QElapsedTimer t;
    t.start();
    int chamadas = 0;
    EXPECT_FALSE(updates::baixarArquivo(servidor.url(), destino, {30, [&] { return ++chamadas > 3; }}));
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_TRUE(QDir(pasta.path()).isEmpty());
    EXPECT_FALSE(updates::testarConexao(servidor.url(), {1, {}}));
}
