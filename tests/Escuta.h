#pragma once
// Um ouvinte TCP em 127.0.0.1 que guarda os bytes de uma conexão: a
// "impressora de rede" dos testes.
#include <QByteArray>
#include <atomic>
#include <thread>

class Escuta {
public:
    Escuta();
    ~Escuta();
    int porta() const { return porta_; }
    // Espera a conexão terminar (até o prazo) e devolve o que chegou.
    QByteArray recebido(int prazoMs = 10000);

private:
    int servidor_ = -1;
    int porta_ = 0;
    std::thread fio_;
    std::atomic<bool> terminou_{false};
    QByteArray bytes_;
};
