// Entradas de 1, 10 e 100 linhas pelo núcleo (GravarEntrada) contra as
// mesmas gravações na API do SQLite, no banco de demonstração e no grande.
//   zelta-bench-movimentacao [PASTA_DEMO] [PASTA_GRANDE]   (criadas quando faltam; a grande
//   é /tmp/zelta-bench-movimentacao, separada da dos benchmarks de leitura)
#include "PostagemNativa.h"
#include "Preparo.h"

#include "app/Inicializacao.h"
#include "config/configBASE.h"
#include "containers/Movimentacao.h"
#include "sessao/Sessao.h"
#include "util/MemoriaDoProcesso.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>

namespace {

QStringList codigos(const QString &arquivo, int n)
{
    sqlite3 *db = abrirNativo(arquivo);
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "SELECT P.Codigo FROM TABELA_PRO P WHERE P.Codigo IN (SELECT Codigo_Vasilhame FROM TABELA_PRO "
                           "WHERE USA_VASILHAME <> 0) ORDER BY P.Codigo LIMIT ?", -1, &s, nullptr);
    sqlite3_bind_int(s, 1, n);
    QStringList l;
    while (sqlite3_step(s) == SQLITE_ROW)
        l << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return l;
}

// Tempo de processador por gravação (sem a espera do disco), médio.
template <typename F> double cpuMs(int vezes, F &&gravar)
{
    timespec antes{}, depois{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &antes);
    for (int i = 0; i < vezes; ++i)
        gravar();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &depois);
    return ((depois.tv_sec - antes.tv_sec) * 1e3 + (depois.tv_nsec - antes.tv_nsec) / 1e6) / vezes;
}

// Quadros que uma gravação acrescenta ao WAL, com o diário zerado antes.
template <typename F> int quadrosDoDiario(sqlite3 *db, F &&gravar)
{
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    gravar();
    int quadros = 0, copiados = 0;
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &quadros, &copiados);
    return quadros;
}

void medir(const QString &pasta, const QString &nome, std::initializer_list<int> tamanhos)
{
    const QString arquivo = QDir(pasta).filePath("Zelta.mdb");
    QDir::setCurrent(pasta);
    Sessao sessao;
    sessao.arquivoBanco = arquivo;
    app::iniciarBase(sessao, "10.01.001");
    sqlite3 *nativo = abrirNativo(arquivo);
    for (int n : tamanhos) {
        const QStringList lista = codigos(arquivo, n);
        containers::ListaItens itens;
        for (const QString &c : lista)
            itens.incluir(c, QString(), 1);
        containers::ContextoMovimentacao ctx{sessao.camada(), sessao.bancoLocal, 2, sessao.configuracao().MinhaUN(),
                                             {}, {}};
        qint32 recibo = 0;
        const double nucleo = medianaMs(31, [&] { containers::GravarEntrada(ctx, itens, recibo); });
        const double puro = medianaMs(31, [&] { entradaNativa(nativo, lista, 2, 1); });
        std::printf("%s, entrada de %d linhas: núcleo %.2f ms, SQLite puro %.2f ms, razão %.2f%s\n", qPrintable(nome),
                    static_cast<int>(lista.size()), nucleo, puro, nucleo / puro,
                    lista.size() == 10 ? " (alvo: 1,3)" : "");
        // O tempo de uma entrada pequena é o do fdatasync; o que sobra são as
        // páginas gravadas no diário (e os checkpoints que elas provocam).
        const int quadrosNucleo = quadrosDoDiario(nativo, [&] { containers::GravarEntrada(ctx, itens, recibo); });
        const int quadrosPuro = quadrosDoDiario(nativo, [&] { entradaNativa(nativo, lista, 2, 1); });
        std::printf("  páginas no diário por entrada: núcleo %d, SQLite puro %d\n", quadrosNucleo, quadrosPuro);
        const double cpuNucleo = cpuMs(31, [&] { containers::GravarEntrada(ctx, itens, recibo); });
        const double cpuPuro = cpuMs(31, [&] { entradaNativa(nativo, lista, 2, 1); });
        std::printf("  processador por entrada: núcleo %.2f ms, SQLite puro %.2f ms\n", cpuNucleo, cpuPuro);
    }
    sqlite3_close(nativo);
    sessao.fecharBancos();
}

}  // namespace

int main(int argc, char *argv[])
{
    // Como nos programas: o núcleo e o SQLite puro medidos no mesmo processo.
    util::manterTopoDoHeap();
    QCoreApplication aplicacao(argc, argv);
    const QString demo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::temp().filePath("zelta-bench-demo");
    // Um banco grande só seu: as entradas gravadas aqui (milhares por rodada)
    // fariam crescer o que os benchmarks de leitura medem.
    const QString grande =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::temp().filePath("zelta-bench-movimentacao");
    if (!garantirDemo(demo) || !garantirDemo(grande, {"--grande", "100000"}))
        return 1;
    return relatandoErros([&] {
        // O banco de demonstração tem sete vasilhames com produto: 1 e 7 linhas.
        medir(demo, "demo", {1, 7});
        medir(grande, "demo --grande 100000", {1, 10, 100});
        return 0;
    });
}
