#pragma once
// Um banco que nasce com nome temporário na mesma pasta e só ganha o nome
// final inteiro: um zelta-cli demo morto no meio não deixa Zelta.mdb pela
// metade, e o que ele deixou é limpo pela próxima execução.
#include <QString>

namespace cli {

class BancoEmConstrucao {
public:
    explicit BancoEmConstrucao(const QString &arquivoFinal);
    ~BancoEmConstrucao();
    BancoEmConstrucao(const BancoEmConstrucao &) = delete;
    BancoEmConstrucao &operator=(const BancoEmConstrucao &) = delete;

    // Reserva o nome temporário, limpando os restos de uma execução morta.
    // Falso quando outra execução está construindo nesta pasta agora.
    bool reservar();
    // Onde construir (o banco precisa estar fechado antes de concluir).
    const QString &caminho() const { return temporario_; }
    // Dá ao banco o nome final; falso quando esse nome já existe.
    bool concluir();

private:
    void apagarTemporario() const;
    void liberar();

    QString final_, temporario_, trava_;
    int fd_ = -1;
    bool concluido_ = false;
};

}  // namespace cli
