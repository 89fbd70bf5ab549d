// zelta-cli entrada e devolucao: as mesmas movimentações da janela, sem tela.
#include "Comum.h"

#include "app/Inicializacao.h"
#include "app/RegistrarMovimento.h"
#include "config/configBASE.h"
#include "containers/BuscarFuncionario.h"
#include "containers/Estoque.h"
#include "containers/IncluirLinha.h"
#include "containers/Movimentacao.h"
#include "receipt/ImprimirRecibo.h"
#include "sessao/Sessao.h"
#include "util/Mensagem.h"

#include <QThread>

namespace cli {

namespace {

// Abre o banco como o programa: versão conferida e tabelas atualizadas.
void abrir(Sessao &sessao, QStringList &args)
{
    const QString banco = opcao(args, QStringLiteral("--banco"));
    if (!banco.isEmpty())
        sessao.arquivoBanco = banco;
    app::iniciarBase(sessao, app::versaoSistema(ZELTA_VERSAO_MAIOR, ZELTA_VERSAO_MENOR, ZELTA_VERSAO_REVISAO));
}

// O funcionário de --funcionario, se puder movimentar nesta unidade.
std::optional<int> funcionario(QStringList &args, Camada_BaseDados &camada, int minhaUN)
{
    bool ok = false;
    const int codigo = opcao(args, QStringLiteral("--funcionario")).toInt(&ok);
    if (!ok || !containers::funcionarioPodeMovimentar(camada, codigo, minhaUN))
        return std::nullopt;
    return codigo;
}

// Base ocupada: tenta de novo algumas vezes sem perguntar; outro erro: relata.
std::function<int(int)> perguntarSemTela()
{
    auto tentativas = std::make_shared<int>(0);
    return [tentativas](int numero) {
        if (jet::erro::ehOcupado(numero) && ++*tentativas <= 10) {
            QThread::msleep(200);
            return static_cast<int>(msg::vbRetry);
        }
        containers::fErroMovimentacao(numero);
        return static_cast<int>(msg::vbCancel);
    };
}

// Banco aberto, funcionário conferido: o contexto da movimentação.
std::optional<containers::ContextoMovimentacao> contexto(Sessao &sessao, QStringList &args)
{
    abrir(sessao, args);
    Camada_BaseDados &camada = sessao.camada();
    const int minhaUN = sessao.configuracao().MinhaUN();
    const auto codigo = funcionario(args, camada, minhaUN);
    if (!codigo) {
        falha(QStringLiteral("Informe com --funcionario o código de um funcionário desta unidade com alguma função."));
        return std::nullopt;
    }
    return containers::ContextoMovimentacao{camada, sessao.bancoLocal, *codigo, minhaUN, perguntarSemTela(), {}};
}

// O que entrada e devolucao preparam antes de movimentar: a sessão aberta,
// o contexto com o funcionário conferido e o arquivo de --saida do recibo.
struct Preparo {
    Sessao sessao;
    std::optional<containers::ContextoMovimentacao> ctx;
    QString saida;
};

bool preparar(Preparo &p, QStringList &args)
{
    p.saida = opcao(args, QStringLiteral("--saida"));
    // O contexto guarda referências: nasce no lugar, não se atribui.
    if (auto ctx = contexto(p.sessao, args))
        p.ctx.emplace(std::move(*ctx));
    return p.ctx.has_value();
}

// O número de recibo que sobrou nos argumentos, se for de um recibo que existe.
std::optional<qint32> reciboExistente(jet::Database &banco, const QStringList &args, const QString &uso)
{
    bool ok = false;
    const qint32 recibo = args.size() == 1 ? args.first().toInt(&ok) : 0;
    if (!ok) {
        falha(uso);
        return std::nullopt;
    }
    if (!containers::reciboExiste(banco, recibo)) {
        falha(QStringLiteral("Recibo não encontrado!"));
        return std::nullopt;
    }
    return recibo;
}

}  // namespace

int comandoEntrada(QStringList args)
{
    Preparo p;
    if (!preparar(p, args))
        return 1;
    if (args.isEmpty())
        return falha(QStringLiteral("Uso: zelta-cli entrada [--banco ARQUIVO] --funcionario CODIGO CODIGO_VASILHAME=QUANTIDADE..."));
    containers::ListaItens itens;
    for (const QString &arg : args) {
        const int igual = arg.lastIndexOf(QLatin1Char('='));
        bool ok = false;
        const int quantidade = igual > 0 ? arg.mid(igual + 1).toInt(&ok) : 0;
        if (!ok || quantidade <= 0)
            return falha(QStringLiteral("Linha inválida: %1 (use CODIGO=QUANTIDADE, quantidade inteira maior que zero).").arg(arg));
        const QString codigo = arg.left(igual);
        const containers::Validacao v = containers::incluirLinha(itens, p.ctx->camada, codigo, quantidade);
        if (!v.aceito)
            return falha(codigo + QStringLiteral(": ") + v.mensagem);
    }
    const app::ResultadoMovimento r = app::registrarEntrada(p.sessao, *p.ctx, itens, {QString(), p.saida});
    if (!r.gravado)
        return 1;
    // Gravada, a entrada tem número mesmo quando o recibo não saiu.
    escrever(QString::number(r.recibo));
    return r.impresso ? 0 : 1;
}

int comandoDevolucao(QStringList args)
{
    Preparo p;
    if (!preparar(p, args))
        return 1;
    const auto numero = reciboExistente(p.sessao.bancoLocal, args,
                                        QStringLiteral("Uso: zelta-cli devolucao [--banco ARQUIVO] --funcionario CODIGO RECIBO"));
    if (!numero)
        return 1;
    const qint32 recibo = *numero;
    const containers::ListaItens itens = containers::CarregarRecibo(p.sessao.bancoLocal, recibo);
    if (itens.vazia())
        return falha(QStringLiteral("Todos os vasilhames deste recibo foram utilizados."));
    const app::ResultadoMovimento r = app::registrarDevolucao(p.sessao, *p.ctx, recibo, itens, {QString(), p.saida});
    if (!r.gravado)
        return 1;
    escrever(QString::number(r.devolvidos.vivas().size()));
    return r.impresso ? 0 : 1;
}

int comandoRecibo(QStringList args)
{
    const QString impressora = opcao(args, QStringLiteral("--impressora"));
    const QString saida = opcao(args, QStringLiteral("--saida"));
    Sessao sessao;
    abrir(sessao, args);
    const auto recibo = reciboExistente(
        sessao.bancoLocal, args,
        QStringLiteral("Uso: zelta-cli recibo [--banco ARQUIVO] [--impressora FILA] [--saida ARQUIVO] RECIBO"));
    if (!recibo)
        return 1;
    return receipt::ImprimirRecibo(sessao, *recibo, true, {}, {impressora, saida}) ? 0 : 1;
}

}  // namespace cli
