#pragma once
// Os vasilhames em aberto calculados fora da linha de execução da janela,
// numa conexão de leitura própria ao arquivo: a janela segue respondendo
// (e se redesenhando) enquanto o banco trabalha. Um pedido novo cancela o
// anterior, e o resultado de um pedido cancelado nunca chega. Com os dados
// no servidor (sem segunda conexão), o cálculo é feito na hora, no pedido.
#include "VasilhamesEmAberto.h"

#include <QObject>
#include <memory>
#include <thread>
#include <vector>

namespace query {

class CalculoAbertos : public QObject {
    Q_OBJECT
public:
    explicit CalculoAbertos(jet::Database &banco, QObject *pai = nullptr);
    // Cancela o que estiver em curso e espera as linhas de execução.
    ~CalculoAbertos() override;

    void pedir(const QDate &ate, VisaoAbertos visao);
    void cancelar();
    bool calculando() const { return static_cast<bool>(atual_); }

signals:
    // Na linha de execução da janela.
    void pronto(const query::TabelaAbertos &tabela, const QDate &ate, query::VisaoAbertos visao);
    void falhou(int numero, const QString &descricao);

private:
    struct Pedido;
    void concluir(const std::shared_ptr<Pedido> &pedido);

    jet::Database &banco_;
    std::shared_ptr<Pedido> atual_;
    // Cada linha com o seu pedido; as que terminaram são juntadas no pedido seguinte.
    std::vector<std::pair<std::thread, std::shared_ptr<Pedido>>> linhas_;
};

}  // namespace query
