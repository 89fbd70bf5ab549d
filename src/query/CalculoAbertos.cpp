/*
 * Computes the open-container table on a worker thread with its own read connection, and delivers
 * the result through signals on the window thread. Each call to pedir cancels the current request
 * and replaces it with a new Pedido shared between both threads. The worker marks its Pedido
 * finished so the next pedir can join it. concluir emits a result only if its Pedido is still the
 * current one. When no second connection can be opened, the work runs synchronously inside pedir.
 */
#include "CalculoAbertos.h"

#include "data/motor/dao/Motor.h"

#include <QMetaObject>

namespace query {

// Shared by the worker and the window thread; the two flags are atomic because both threads touch
// them.
struct CalculoAbertos::Pedido {
    QDate ate;
    VisaoAbertos visao = VisaoAbertos::Vasilhame;
    std::atomic<bool> parar{false};
    std::atomic<bool> terminou{false};
    TabelaAbertos tabela;
    std::optional<jet::ErroJet> erro;
};

CalculoAbertos::CalculoAbertos(jet::Database &banco, QObject *pai) : QObject(pai), banco_(banco) {}

CalculoAbertos::~CalculoAbertos()
{
    // The destructor blocks until every worker has returned; cancel first so running queries stop
    // early.
    cancelar();
    for (auto &[linha, pedido] : linhas_)
        linha.join();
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
    // Only workers that have set terminou are joined, so this never waits on a running query.
    std::erase_if(linhas_, [](auto &l) {
        if (!l.second->terminou)
            return false;
        l.first.join();
        return true;
    });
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
        // The synchronous path still goes through concluir, so callers get the same signals.
        concluir(pedido);
        return;
    }
    std::thread linha([this, pedido, conexao = std::move(conexao)]() mutable {
        bool entregar = true;
        // Cancelar também para a instrução agrupada no meio, não só entre linhas.
        conexao.pararQuando(&pedido->parar);
        try {
            pedido->tabela = VasilhamesEmAberto(conexao, pedido->ate, pedido->visao, &pedido->parar);
        } catch (const CalculoCancelado &) {
            entregar = false;
        } catch (const jet::ErroJet &e) {
            // An error caused by cancellation is not delivered.
            entregar = e.Number() != jet::erro::OperacaoCancelada;
            pedido->erro = e;
        } catch (const std::bad_alloc &) {  // nada escapa da linha de execução
            pedido->erro = jet::ErroJet(7, QStringLiteral("Memória insuficiente"));
        }
        conexao.Close();
        // Entregue na linha da janela; some se o objeto já não existe.
        if (entregar)
            QMetaObject::invokeMethod(this, [this, pedido] { concluir(pedido); }, Qt::QueuedConnection);
        // terminou is set last, after the connection is closed and the result is queued.
        pedido->terminou = true;
    });
    linhas_.emplace_back(std::move(linha), pedido);
}

void CalculoAbertos::concluir(const std::shared_ptr<Pedido> &pedido)
{
    // A stale request is dropped, which is how a cancelled result never reaches the window.
    if (pedido != atual_)  // cancelado ou trocado por outro
        return;
    atual_.reset();
    if (pedido->erro)
        emit falhou(pedido->erro->Number(), pedido->erro->Description());
    else
        emit pronto(pedido->tabela, pedido->ate, pedido->visao);
}

}  // namespace query
