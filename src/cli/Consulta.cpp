// zelta-cli consulta: a consulta de operações da janela, sem tela. Mesma
// validação, mesmo WHERE e mesma instrução; linhas com os textos da grade.
#include "Comum.h"

#include "app/Inicializacao.h"
#include "config/configBASE.h"
#include "data/motor/dao/Motor.h"
#include "query/ConsultaOperacoes.h"
#include "sessao/Sessao.h"
#include "util/Formatos.h"

namespace cli {

namespace {

constexpr long kCacheSemJanelaKb = 4096;

bool marca(QStringList &args, const QString &nome)
{
    return args.removeAll(nome) > 0;
}

// O que a caixa aceitaria: só algarismos, até o tamanho dela.
bool numeroDaCaixa(const QString &texto)
{
    return util::fSomenteDigitos(texto) == texto && texto.size() <= 10;
}

}  // namespace

int comandoConsulta(QStringList args)
{
    const QString uso = QStringLiteral(
        "Uso: zelta-cli consulta [--banco ARQ] [--de DD/MM/AAAA] [--ate DD/MM/AAAA] [--recibo N] [--nota N] "
        "[--funcionario C] [--codigo-de X] [--codigo-ate Y] [--exclusao] [--resumo]"
        " [--pdf ARQ | --impressora FILA [--paisagem] [--separador N]] [--html ARQ] [--xls ARQ] [--xlsx ARQ]");
    Sessao sessao;
    const QString banco = opcao(args, QStringLiteral("--banco"));
    if (!banco.isEmpty())
        sessao.arquivoBanco = banco;
    const auto [inicio, hoje] = util::pPeriodoDoMes();
    query::Criterios c;
    c.dataIni = opcao(args, QStringLiteral("--de"));
    c.dataFim = opcao(args, QStringLiteral("--ate"));
    if (c.dataIni.isEmpty())
        c.dataIni = inicio;
    if (c.dataFim.isEmpty())
        c.dataFim = hoje;
    c.recibo = opcao(args, QStringLiteral("--recibo"));
    c.nota = opcao(args, QStringLiteral("--nota"));
    const QString funcionario = opcao(args, QStringLiteral("--funcionario"));
    // As caixas de código cortam em 40; sem o código inicial a final fica vazia.
    c.codigoIni = opcao(args, QStringLiteral("--codigo-de")).left(40);
    const QString codigoAte = opcao(args, QStringLiteral("--codigo-ate")).left(40);
    c.codigoFim = c.codigoIni.trimmed().isEmpty() ? QString() : codigoAte;
    c.exclusao = marca(args, QStringLiteral("--exclusao"));
    const bool soResumo = marca(args, QStringLiteral("--resumo"));
    const OpcoesImpressaoCli impressao = lerOpcoesImpressao(args);
    const QString html = opcao(args, QStringLiteral("--html"));
    const QString xls = opcao(args, QStringLiteral("--xls"));
    const QString xlsx = opcao(args, QStringLiteral("--xlsx"));
    if (!args.isEmpty())
        return falha(uso);
    if (!numeroDaCaixa(c.recibo) || !numeroDaCaixa(c.nota))
        return falha(QStringLiteral("Recibo e nota aceitam só algarismos (até 10)."));
    if (!funcionario.isEmpty()) {
        bool ok = false;
        c.funcionario = funcionario.toInt(&ok);
        if (!ok)
            return falha(QStringLiteral("O código do funcionário deve ser um número."));
    }
    // O aviso das aspas vem antes de abrir o banco: nada é consultado.
    if (util::fTemApostrofo({c.codigoIni, c.codigoFim}))
        return 1;

    app::iniciarBase(sessao, app::versaoSistema(ZELTA_VERSAO_MAIOR, ZELTA_VERSAO_MENOR, ZELTA_VERSAO_REVISAO));
    // A ordem da grade (dia e descrição) é feita pelo banco na memória do
    // cache, que a camada de dados deixa em 60 MB: sem janela que volte nas
    // linhas, um cache pequeno faz a ordenação ir para o arquivo temporário
    // e a memória do processo não cresce com o período. O mesmo com o
    // arquivo mapeado: as páginas lidas contariam na memória do processo.
    jet::Workspace::padrao().SetOption(jet::Workspace::dbMaxBufferSize, kCacheSemJanelaKb);
    jet::Workspace::padrao().SetOption(jet::Workspace::MapaArquivoKb, kCacheSemJanelaKb);
    query::ConsultaOperacoes consulta(sessao.camada().BancoDados, sessao.configuracao().PD_Restaurante());
    if (consulta.Consulta(c) != query::ConsultaOperacoes::Resultado::Linhas)
        return 1;
    if (impressao.pedida())
        return imprimirConsulta(sessao, consulta, c, impressao, soResumo);
    if (!html.isEmpty() || !xls.isEmpty() || !xlsx.isEmpty())
        return exportarConsulta(sessao, consulta, c, {html, xls, xlsx});
    if (!soResumo) {
        QStringList cabecalho;
        for (const query::ColunaConsulta &col : query::kColunasConsulta)
            cabecalho << QString::fromUtf8(col.legenda);
        escrever(cabecalho.join(QLatin1Char('\t')));
        // As linhas vão direto para a saída: a memória não cresce com o período.
        consulta.modelo().percorrer([](const query::Valor *valores) {
            QStringList textos;
            for (int coluna = 0; coluna < query::kColunas; ++coluna)
                textos << query::textoCelula(coluna, valores[coluna]);
            escrever(textos.join(QLatin1Char('\t')));
        });
        escrever(QString());
    }
    for (const QString &linha : consulta.Gerar_Totais())
        escrever(linha);
    return 0;
}

}  // namespace cli
