// Os seletores de produtos num catálogo grande ("zelta-cli demo --grande
// 100000 --vasilhames 5000"): carga das listas, uma tecla da busca
// posicionada, uma consulta completa, memória, e a conferência de vasilhame
// que todo código digitado faz, com e sem o índice dela.
//   zelta-bench-seletores [PASTA]   (cria PASTA/Zelta.mdb quando falta)
#include "Preparo.h"

#include "app/Inicializacao.h"
#include "containers/AtualizarBanco.h"
#include "containers/ListaItens.h"
#include "pickers/CargaLista.h"
#include "sessao/Sessao.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

double picoMb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024.0;
}

int medir(const QString &pasta)
{
    QDir::setCurrent(pasta);
    Sessao sessao;
    app::iniciarBase(sessao, app::versaoSistema(ZELTA_VERSAO_MAIOR, ZELTA_VERSAO_MENOR, ZELTA_VERSAO_REVISAO));
    const QDate hoje = QDate::currentDate();
    std::printf("pico de memória depois de abrir: %.1f MB\n", picoMb());

    pickers::ListaProdutos porCodigo(pickers::kPosicoesPorCodigo), porDescricao(pickers::kPosicoesPorDescricao);
    const double cargaCodigo = melhorDe(5, [&] {
        pickers::carregarPorCodigo(sessao, porCodigo, pickers::kCodigoProduto, std::nullopt, 8970, hoje);
    });
    const double cargaDescricao = melhorDe(5, [&] {
        pickers::carregarPorDescricao(sessao, porDescricao, {}, 8970, hoje);
    });
    std::printf("carga da lista: por código %ld linhas em %.1f ms; por descrição %ld linhas em %.1f ms "
                "(meta 200 ms); pico de memória %.1f MB\n",
                porCodigo.linhas(), cargaCodigo, porDescricao.linhas(), cargaDescricao, picoMb());

    // Uma tecla no seletor por código: a troca pelo código de barras (uma
    // consulta) e a busca binária; no por descrição, só a busca.
    long achada = 0;
    const double teclaCodigo = melhorDe(50, [&] {
        const QString texto = QStringLiteral("V00432");
        const QString busca = pickers::codigoDasBarras(sessao, texto).value_or(texto);
        achada = pickers::linhaPorCodigo(porCodigo, pickers::kCodigoProduto, busca);
    });
    const QString descricao = porDescricao.texto(porDescricao.linhas() * 2 / 3, 1).left(14);
    long achadaDescricao = 0;
    const double teclaDescricao = melhorDe(50, [&] { achadaDescricao = pickers::linhaPorDescricao(porDescricao, descricao); });
    std::printf("uma tecla: por código %.3f ms (linha %ld), por descrição %.3f ms (\"%s\", linha %ld) (meta 16 ms)\n",
                teclaCodigo, achada, teclaDescricao, qPrintable(descricao), achadaDescricao);

    for (const char *busca : {"garafa azul", "caicha verde", "barril"}) {
        pickers::FiltrosDescricao f;
        f.completa = true;
        f.pesquisa = QString::fromUtf8(busca);
        pickers::ListaProdutos completa(pickers::kPosicoesPorDescricao);
        const double tempo = melhorDe(5, [&] { pickers::carregarPorDescricao(sessao, completa, f, 8970, hoje); });
        std::printf("consulta completa \"%s\": %ld linhas em %.1f ms (meta 300 ms)\n", busca, completa.linhas(), tempo);
    }
    std::printf("pico de memória com as listas: %.1f MB\n", picoMb());

    // A conferência de um código digitado, com o índice e sem ele.
    Camada_BaseDados &camada = sessao.camada();
    auto conferir = [&] { return melhorDe(20, [&] { containers::fEhVasilhame(camada, QStringLiteral("V004321")); }); };
    const double comIndice = conferir();
    camada.BancoDados.Execute(QStringLiteral("DROP INDEX UsaVasilhame ON TABELA_PRO"));
    const double semIndice = conferir();
    containers::CriarIndiceVasilhames(camada.BancoDados);
    // Para comparar: a outra consulta do código digitado, uma busca pelo índice único.
    const double buscaDescricao = melhorDe(20, [&] { containers::fDescricaoVasilhame(camada, QStringLiteral("V004321")); });
    std::printf("conferência de vasilhame: %.2f ms com o índice UsaVasilhame, %.2f ms sem ele (meta 5 ms); "
                "a descrição do mesmo código: %.2f ms\n",
                comIndice, semIndice, buscaDescricao);
    return 0;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::temp().filePath("zelta-bench-seletores");
    if (!garantirDemo(pasta, {"--grande", "100000", "--vasilhames", "5000"}))
        return 1;
    return relatandoErros([&] { return medir(QDir(pasta).absolutePath()); });
}
