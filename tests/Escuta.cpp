#include "Escuta.h"

#include <QElapsedTimer>
#include <QThread>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

Escuta::Escuta()
{
    servidor_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(servidor_, reinterpret_cast<sockaddr *>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(servidor_, reinterpret_cast<sockaddr *>(&a), &n);
    porta_ = ntohs(a.sin_port);
    ::listen(servidor_, 1);
    fio_ = std::thread([this] {
        const int c = ::accept(servidor_, nullptr, nullptr);
        char buf[4096];
        ssize_t lidos;
        while (c >= 0 && (lidos = ::read(c, buf, sizeof buf)) > 0)
            bytes_.append(buf, static_cast<int>(lidos));
        if (c >= 0)
            ::close(c);
        terminou_ = true;
    });
}

Escuta::~Escuta()
{
    ::shutdown(servidor_, SHUT_RDWR);
    ::close(servidor_);
    if (fio_.joinable())
        fio_.join();
}

QByteArray Escuta::recebido(int prazoMs)
{
    QElapsedTimer t;
    t.start();
    while (!terminou_ && t.elapsed() < prazoMs)
        QThread::msleep(20);
    return terminou_ ? bytes_ : QByteArray();
}
