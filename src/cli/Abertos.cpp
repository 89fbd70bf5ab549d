// zelta-cli abertos: os vasilhames em aberto nos recibos numa data, nas
// mesmas visões da janela, como texto separado por tabulação.
#include "Comum.h"

#include "app/Inicializacao.h"
#include "query/VasilhamesEmAberto.h"
#include "sessao/Sessao.h"
#include "util/Periodo.h"

namespace cli {

int comandoAbertos(QStringList args)
{
    const QString uso =
        QStringLiteral("Uso: zelta-cli abertos [--banco ARQ] [--ate DD/MM/AAAA] [--por vasilhame|recibo|funcionario]");
    Sessao sessao;
    const QString banco = opcao(args, QStringLiteral("--banco"));
    if (!banco.isEmpty())
        sessao.arquivoBanco = banco;
    const QString ate = opcao(args, QStringLiteral("--ate"));
    const QString por = opcao(args, QStringLiteral("--por"));
    const auto visao = query::visaoAbertosDe(por.isEmpty() ? QStringLiteral("vasilhame") : por);
    if (!args.isEmpty() || !visao)
        return falha(uso);
    if (!ate.isEmpty() && !util::fDataValida(ate))
        return falha(QStringLiteral("Data inválida: ") + ate);
    const QDate dia = ate.isEmpty() ? QDate::currentDate() : QDate::fromString(ate, QStringLiteral("dd/MM/yyyy"));

    app::iniciarBase(sessao, app::versaoSistema(ZELTA_VERSAO_MAIOR, ZELTA_VERSAO_MENOR, ZELTA_VERSAO_REVISAO));
    const query::TabelaAbertos t = query::VasilhamesEmAberto(sessao.camada().BancoDados, dia, *visao);
    escrever(t.legendas.join(QLatin1Char('\t')));
    for (const QStringList &linha : t.linhas)
        escrever(linha.join(QLatin1Char('\t')));
    escrever(QString());
    for (const QString &linha : t.totais)
        escrever(linha);
    return 0;
}

}  // namespace cli
