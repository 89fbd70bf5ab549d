/*
 * Signals reach the event loop through a socket pair: the handler writes one byte to one end, and
 * a notifier owned by dono reads it from the other end and calls util::encerrarPrograma(0) outside
 * the signal context.
 */
#include "EncerrarNosSinais.h"

#include "util/Encerramento.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace app {

namespace {

int canalDosSinais[2] = {-1, -1};

void aoReceberSinal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t escrito = ::write(canalDosSinais[0], &byte, 1);
}

}  // namespace

void encerrarNosSinais(QObject *dono)
{
    // If the pair cannot be created, no handler is installed, so SIGTERM and SIGHUP keep their
    // default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, canalDosSinais) != 0)
        return;
    auto *aviso = new QSocketNotifier(canalDosSinais[1], QSocketNotifier::Read, dono);
    QObject::connect(aviso, &QSocketNotifier::activated, aviso, [] {
        char byte;
        [[maybe_unused]] const ssize_t lido = ::read(canalDosSinais[1], &byte, 1);
        util::encerrarPrograma(0);
    });
    struct sigaction acao = {};
    acao.sa_handler = aoReceberSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (int sinal : {SIGTERM, SIGHUP})
        ::sigaction(sinal, &acao, nullptr);
}

}  // namespace app
