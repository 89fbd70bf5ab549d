// zelta-cli entrada e devolucao: as mesmas movimentações da janela, sem tela.
#include "Comum.h"

#include "app/Globais.h"
#include "app/Inicializacao.h"
#include "config/configBASE.h"
#include "containers/BuscarFuncionario.h"
#include "containers/Estoque.h"
#include "containers/IncluirLinha.h"
#include "containers/Movimentacao.h"
#include "data/Camada_BaseDados.h"
#include "receipt/ConfiguracaoRecibo.h"
#include "receipt/ImprimirRecibo.h"
#include "util/Mensagem.h"

#include <QThread>

namespace cli {

namespace {

// Abre o banco como o programa: versão conferida e tabelas atualizadas.
void abrir(QStringList &args)
{
    const QString banco = opcao(args, QStringLiteral("--banco"));
    if (!banco.isEmpty())
        app::ArquivoBanco = banco;
    app::iniciarBase(app::versaoSistema(ZELTA_VERSAO_MAIOR, ZELTA_VERSAO_MENOR, ZELTA_VERSAO_REVISAO));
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
std::optional<containers::ContextoMovimentacao> contexto(QStringList &args)
{
    abrir(args);
    Camada_BaseDados &camada = Camada_BaseDados::compartilhada();
    const int minhaUN = configBASE::instancia().MinhaUN();
    const auto codigo = funcionario(args, camada, minhaUN);
    if (!codigo) {
        falha(QStringLiteral("Informe com --funcionario o código de um funcionário desta unidade com alguma função."));
        return std::nullopt;
    }
    return containers::ContextoMovimentacao{camada, app::BancoLocal, *codigo, minhaUN, perguntarSemTela(), {}};
}

// O número de recibo que sobrou nos argumentos, se for de um recibo que existe.
std::optional<qint32> reciboExistente(const QStringList &args, const QString &uso)
{
    bool ok = false;
    const qint32 recibo = args.size() == 1 ? args.first().toInt(&ok) : 0;
    if (!ok) {
        falha(uso);
        return std::nullopt;
    }
    if (!containers::reciboExiste(app::BancoLocal, recibo)) {
        falha(QStringLiteral("Recibo não encontrado!"));
        return std::nullopt;
    }
    return recibo;
}

}  // namespace

int comandoEntrada(QStringList args)
{
    const QString saida = opcao(args, QStringLiteral("--saida"));
    auto ctx = contexto(args);
    if (!ctx)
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
        const containers::Validacao v = containers::incluirLinha(itens, ctx->camada, codigo, quantidade);
        if (!v.aceito)
            return falha(codigo + QStringLiteral(": ") + v.mensagem);
    }
    qint32 recibo = 0;
    if (!containers::GravarEntrada(*ctx, itens, recibo))
        return 1;
    // Gravada, a entrada tem número mesmo quando o recibo não saiu.
    const bool impresso = receipt::ImprimirRecibo(recibo, true, {}, {QString(), saida});
    escrever(QString::number(recibo));
    return impresso ? 0 : 1;
}

int comandoDevolucao(QStringList args)
{
    const QString saida = opcao(args, QStringLiteral("--saida"));
    auto ctx = contexto(args);
    if (!ctx)
        return 1;
    const auto numero =
        reciboExistente(args, QStringLiteral("Uso: zelta-cli devolucao [--banco ARQUIVO] --funcionario CODIGO RECIBO"));
    if (!numero)
        return 1;
    const qint32 recibo = *numero;
    const containers::ListaItens itens = containers::CarregarRecibo(app::BancoLocal, recibo);
    if (itens.vazia())
        return falha(QStringLiteral("Todos os vasilhames deste recibo foram utilizados."));
    if (!containers::GravarDevolucao(*ctx, itens, recibo))
        return 1;
    const bool impresso = receipt::ImprimirRecibo(recibo, false, itens, {QString(), saida});
    escrever(QString::number(itens.vivas().size()));
    return impresso ? 0 : 1;
}

int comandoRecibo(QStringList args)
{
    const QString impressora = opcao(args, QStringLiteral("--impressora"));
    const QString saida = opcao(args, QStringLiteral("--saida"));
    abrir(args);
    const auto recibo =
        reciboExistente(args, QStringLiteral("Uso: zelta-cli recibo [--banco ARQUIVO] [--impressora FILA] [--saida ARQUIVO] RECIBO"));
    if (!recibo)
        return 1;
    return receipt::ImprimirRecibo(*recibo, true, {}, {impressora, saida}) ? 0 : 1;
}

}  // namespace cli
