#pragma once
// O banco do Access lido por um processo filho com limite de memória e de
// CPU: um arquivo danificado que derruba a libmdb, a prende num laço ou a faz
// reclamar no stderr vira "danificado ou incompleto", sem levar junto quem
// importa. O pai só recebe a estrutura e as linhas prontas, e um filho calado
// por tempo demais é encerrado.
#include "OrigemAccess.h"

#include <atomic>
#include <deque>
#include <sys/types.h>

namespace importacao {

struct LimitesLeitura {
    qint64 memoriaBytes = 2LL * 1024 * 1024 * 1024;  // zero: sem limite (o ASan reserva terabytes)
    int segundosCpu = 900;
    int segundosSemResposta = 30;
};

class LeituraIsolada : public OrigemAccess {
public:
    // Lança ErroArquivo (com a mensagem do filho, ou "danificado") ou
    // Interrompida quando interromper vira verdadeiro.
    // senha: a do arquivo do Access, quando ele pede uma (só o filho a vê).
    LeituraIsolada(const QString &caminho, const QString &senha, const std::atomic<bool> *interromper,
                   LimitesLeitura limites = {});
    ~LeituraIsolada() override;
    LeituraIsolada(const LeituraIsolada &) = delete;
    LeituraIsolada &operator=(const LeituraIsolada &) = delete;

    QString versao() const override { return versao_; }
    const std::vector<TabelaAccess> &tabelas() const override { return tabelas_; }
    const std::vector<VinculoAccess> &vinculos() const override { return vinculos_; }
    const std::vector<ConsultaAccess> &consultas() const override { return consultas_; }
    std::unique_ptr<LeitorTabela> ler(const TabelaAccess &tabela) const override;

    // Um quadro do filho: tipo e conteúdo. Lança como o construtor.
    struct QuadroLido {
        quint8 tipo = 0;
        QByteArray conteudo;
    };
    QuadroLido receber() const;
    [[noreturn]] void falhar() const;

private:
    void pedir(quint32 tabela) const;
    void encerrarFilho() const;
    bool filhoReclamou() const;

    QString caminho_;
    const std::atomic<bool> *interromper_;
    LimitesLeitura limites_;
    mutable pid_t filho_ = -1;
    mutable bool reclamou_ = false;  // a libmdb escreveu no stderr do filho
    mutable std::deque<size_t> pedidas_;  // tabelas pedidas ao filho e ainda não entregues
    int dados_ = -1, erros_ = -1, pedidos_ = -1;  // pipes com o filho
    QString versao_;
    std::vector<TabelaAccess> tabelas_;
    std::vector<VinculoAccess> vinculos_;
    std::vector<ConsultaAccess> consultas_;
};

}  // namespace importacao
