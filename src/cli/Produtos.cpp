// zelta-cli produtos: as linhas que o seletor de produtos listaria para uma
// busca, para o suporte e para scripts.
#include "Comum.h"

#include "app/Inicializacao.h"
#include "pickers/CargaLista.h"
#include "sessao/Sessao.h"

#include <QDate>

namespace cli {

int comandoProdutos(QStringList args)
{
    const QString uso = QStringLiteral(
        "Uso: zelta-cli produtos [--banco ARQ] [--codigo TEXTO] [--descricao TEXTO [--completa]] [--fornecedor C]");
    Sessao sessao;
    const QString banco = opcao(args, QStringLiteral("--banco"));
    if (!banco.isEmpty())
        sessao.arquivoBanco = banco;
    const bool porCodigo = args.contains(QStringLiteral("--codigo"));
    const QString codigo = opcao(args, QStringLiteral("--codigo"));
    const bool porDescricao = args.contains(QStringLiteral("--descricao"));
    const QString descricao = opcao(args, QStringLiteral("--descricao"));
    const bool completa = args.removeAll(QStringLiteral("--completa")) > 0;
    const QString textoFornecedor = opcao(args, QStringLiteral("--fornecedor"));
    if (!args.isEmpty() || (porCodigo && porDescricao) || (completa && !porDescricao))
        return falha(uso);
    std::optional<int> fornecedor;
    if (!textoFornecedor.isEmpty()) {
        bool ok = false;
        fornecedor = textoFornecedor.toInt(&ok);
        if (!ok)
            return falha(QStringLiteral("O código do fornecedor deve ser um número."));
    }

    app::iniciarBase(sessao, app::versaoSistema(ZELTA_VERSAO_MAIOR, ZELTA_VERSAO_MENOR, ZELTA_VERSAO_REVISAO));
    const QDate hoje = QDate::currentDate();
    pickers::ListaProdutos lista(porDescricao ? pickers::kPosicoesPorDescricao : pickers::kPosicoesPorCodigo);
    long primeira = 0;
    if (porDescricao) {
        pickers::FiltrosDescricao filtros;
        filtros.completa = completa;
        filtros.pesquisa = descricao;
        filtros.fornecedor = fornecedor;
        pickers::carregarPorDescricao(sessao, lista, filtros, 8970, hoje);
        if (!completa)
            primeira = std::max(0L, pickers::linhaPorDescricao(lista, descricao));
    } else {
        pickers::carregarPorCodigo(sessao, lista, pickers::kCodigoProduto, fornecedor, 8970, hoje);
        QString texto = codigo;
        if (const auto barras = pickers::codigoDasBarras(sessao, texto))
            texto = *barras;
        primeira = std::max(0L, pickers::linhaPorCodigo(lista, pickers::kCodigoProduto, texto));
    }
    // As colunas à mostra na grade, com as legendas dela.
    std::vector<int> colunas;
    QStringList cabecalho;
    for (size_t i = 0; i < lista.colunas().size(); ++i)
        if (lista.colunas()[i].visivel) {
            colunas.push_back(static_cast<int>(i));
            cabecalho << lista.colunas()[i].legenda.trimmed();
        }
    if (porDescricao) {
        // O código não aparece na grade, mas é o que o seletor devolve.
        colunas.insert(colunas.begin(), 0);
        cabecalho.prepend(QStringLiteral("Código"));
    }
    escrever(cabecalho.join(QLatin1Char('\t')));
    for (long linha = primeira; linha < lista.linhas(); ++linha) {
        QStringList celulas;
        for (int c : colunas)
            celulas << lista.textoMostrado(linha, c);
        escrever(celulas.join(QLatin1Char('\t')));
    }
    return 0;
}

}  // namespace cli
