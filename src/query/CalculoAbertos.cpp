#include "CalculoAbertos.h"

#include "data/motor/dao/Motor.h"

#include <QMetaObject>

namespace query {

struct CalculoAbertos::Pedido {
    QDate ate;
    VisaoAbertos visao = VisaoAbertos::Vasilhame;
    std::atomic<bool> parar{false};
    TabelaAbertos tabela;
    std::optional<jet::ErroJet> erro;
};

CalculoAbertos::CalculoAbertos(jet::Database &banco, QObject *pai) : QObject(pai), banco_(banco) {}

CalculoAbertos::~CalculoAbertos()
{
    cancelar();
    for (std::thread &t : linhas_)
        t.join();
}

void CalculoAbertos::cancelar()
{
    if (atual_)
        atual_->parar = true;
    atual_.reset();
}

void CalculoAbertos::pedir(const QDate &ate, VisaoAbertos visao)
{
    cancelar();
    auto pedido = std::make_shared<Pedido>();
    pedido->ate = ate;
    pedido->visao = visao;
    atual_ = pedido;
    jet::Database conexao = banco_.outraConexaoDeLeitura();
    if (!conexao.aberto()) {  // no servidor: uma conexão só
        try {
            pedido->tabela = VasilhamesEmAberto(banco_, ate, visao);
        } catch (const jet::ErroJet &e) {
            pedido->erro = e;
        }
        concluir(pedido);
        return;
    }
    linhas_.emplace_back([this, pedido, conexao = std::move(conexao)]() mutable {
        try {
            pedido->tabela = VasilhamesEmAberto(conexao, pedido->ate, pedido->visao, &pedido->parar);
        } catch (const CalculoCancelado &) {
            return;
        } catch (const jet::ErroJet &e) {
            pedido->erro = e;
        }
        conexao.Close();
        // Entregue na linha da janela; some se o objeto já não existe.
        QMetaObject::invokeMethod(this, [this, pedido] { concluir(pedido); }, Qt::QueuedConnection);
    });
}

void CalculoAbertos::concluir(const std::shared_ptr<Pedido> &pedido)
{
    if (pedido != atual_)  // cancelado ou trocado por outro
        return;
    atual_.reset();
    if (pedido->erro)
        emit falhou(pedido->erro->Number(), pedido->erro->Description());
    else
        emit pronto(pedido->tabela, pedido->ate, pedido->visao);
}

}  // namespace query
