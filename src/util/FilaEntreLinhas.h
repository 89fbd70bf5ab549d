#pragma once
// Uma fila entre duas linhas de execução, com limite: quem coloca espera
// quando ela está cheia (a memória não cresce quando quem tira é mais lento),
// e fechar() avisa que não vem mais nada (ou que ninguém mais tira).
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

namespace util {

template <typename T> class FilaEntreLinhas {
public:
    explicit FilaEntreLinhas(size_t limite) : limite_(limite) {}

    // Falso quando a fila já foi fechada: o valor não entra.
    bool colocar(T valor)
    {
        std::unique_lock trava(mutex_);
        podeColocar_.wait(trava, [this] { return fechada_ || itens_.size() < limite_; });
        if (fechada_)
            return false;
        itens_.push_back(std::move(valor));
        podeTirar_.notify_one();
        return true;
    }

    // O próximo, na ordem; vazio só quando fechada e sem nada esperando.
    std::optional<T> tirar()
    {
        std::unique_lock trava(mutex_);
        podeTirar_.wait(trava, [this] { return fechada_ || !itens_.empty(); });
        if (itens_.empty())
            return std::nullopt;
        std::optional<T> valor(std::move(itens_.front()));
        itens_.pop_front();
        podeColocar_.notify_one();
        return valor;
    }

    void fechar()
    {
        const std::lock_guard trava(mutex_);
        fechada_ = true;
        podeColocar_.notify_all();
        podeTirar_.notify_all();
    }

private:
    const size_t limite_;
    std::mutex mutex_;
    std::condition_variable podeColocar_, podeTirar_;
    std::deque<T> itens_;
    bool fechada_ = false;
};

}  // namespace util
