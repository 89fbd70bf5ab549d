// Mede a migração de um Zelta.mdb para o servidor PostgreSQL (linhas por
// segundo, com a conferência de contagens e somas), a troca de número do
// contador de recibos no servidor, com a linha travada até o fim da
// transação, por 1 e por 4 estações ao mesmo tempo, e a entrada de 1 e de 10
// linhas pelo núcleo no servidor (pelo arquivo de vínculo) e no arquivo.
//   zelta-bench-servidor [PASTA]   (sobe um cluster particular; cria PASTA/Zelta.mdb quando falta)
#include "Preparo.h"
#include "ServidorPostgres.h"

#include "app/Inicializacao.h"
#include "config/configBASE.h"
#include "containers/Movimentacao.h"
#include "data/MigracaoServidor.h"
#include "data/motor/ArquivoDeVinculo.h"
#include "data/motor/ConexaoPostgres.h"
#include "sessao/Sessao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// Cada estação é uma conexão própria: pega o próximo número, como a
// movimentação, e confirma. Uma trava além do tempo é repetida.
double numerosPorSegundo(const jet::EnderecoServidor &endereco, int estacoes, int porEstacao)
{
    std::atomic<int> repeticoes{0};
    QElapsedTimer relogio;
    relogio.start();
    std::vector<std::thread> threads;
    for (int e = 0; e < estacoes; ++e)
        threads.emplace_back([&] {
            jet::ConexaoPostgres con(endereco, 2000);
            for (int i = 0; i < porEstacao;) {
                try {
                    con.iniciarTransacao();
                    con.executar(QStringLiteral("UPDATE \"TABELA_NF\" SET \"Vasilhames\" = coalesce(\"Vasilhames\", 0) + 1 "
                                                "RETURNING \"Vasilhames\""));
                    con.confirmarTransacao();
                    ++i;
                } catch (const jet::ErroJet &) {
                    con.reverterTransacao();
                    ++repeticoes;
                }
            }
        });
    for (auto &t : threads)
        t.join();
    const double segundos = relogio.nsecsElapsed() / 1e9;
    std::printf("  %d estação(ões): %.0f números/s (%d repetições por trava)\n", estacoes, estacoes * porEstacao / segundos,
                repeticoes.load());
    return estacoes * porEstacao / segundos;
}

// Entradas de 1 e de 10 linhas pelo núcleo, a mediana de algumas, sobre o
// banco que o arquivo abre (os dados nele ou no servidor do vínculo).
void entradas(const QString &arquivo, const char *onde)
{
    QDir::setCurrent(QFileInfo(arquivo).absolutePath());
    Sessao sessao;
    sessao.arquivoBanco = arquivo;
    app::iniciarBase(sessao, QStringLiteral("10.01.001"));
    jet::Recordset rs = sessao.bancoLocal.OpenRecordset(
        QStringLiteral("SELECT TOP 10 Codigo FROM TABELA_PRO WHERE Codigo IN (SELECT Codigo_Vasilhame FROM TABELA_PRO "
                       "WHERE USA_VASILHAME <> 0) ORDER BY Codigo"),
        jet::dbOpenSnapshot);
    QStringList codigos;
    for (; !rs.EOF_(); rs.MoveNext())
        codigos << rs.Fields(0).toString();
    rs.Close();
    for (int n : {1, 10}) {
        containers::ListaItens itens;
        for (const QString &c : codigos.mid(0, n))
            itens.incluir(c, QString(), 1);
        containers::ContextoMovimentacao ctx{sessao.camada(), sessao.bancoLocal, 2, sessao.configuracao().MinhaUN(), {}, {}};
        qint32 recibo = 0;
        const double ms = medianaMs(15, [&] { containers::GravarEntrada(ctx, itens, recibo); });
        std::printf("  entrada de %d linha(s) %s: %.2f ms\n", n, onde, ms);
    }
    sessao.fecharBancos();
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::temp().filePath("zelta-bench");
    if (!garantirDemo(pasta, {QStringLiteral("--grande"), QStringLiteral("100000")}))
        return 1;
    ServidorPostgres &servidor = ServidorPostgres::compartilhado();
    if (!servidor.pronto()) {
        std::fprintf(stderr, "%s\n", servidor.erro.toUtf8().constData());
        return 1;
    }
    return relatandoErros([&] {
        const jet::EnderecoServidor endereco{servidor.pastaSocket(), servidor.porta(), servidor.novaBase(),
                                             ServidorPostgres::usuario()};
        jet::Database origem = jet::Workspace::padrao().OpenDatabase(pasta + QStringLiteral("/Zelta.mdb"), false, false,
                                                                     QStringLiteral(";pwd=vormitex"));
        jet::ConexaoPostgres con(endereco, 2000);
        QElapsedTimer relogio;
        relogio.start();
        const dados::ResumoMigracao resumo = dados::migrarParaServidor(origem, con);
        const double segundos = relogio.nsecsElapsed() / 1e9;
        qint64 linhas = 0;
        for (const auto &t : resumo.tabelas)
            linhas += t.linhas;
        std::printf("migrar: %lld linhas em %.2f s (%.0f linhas/s, com a conferência)\n", static_cast<long long>(linhas),
                    segundos, linhas / segundos);
        std::printf("contador de recibos no servidor:\n");
        numerosPorSegundo(endereco, 1, 2000);
        numerosPorSegundo(endereco, 4, 500);
        origem.Close();
        // A mesma loja pelo vínculo (numa cópia) e pelo arquivo.
        const QString copia = pasta + QStringLiteral("/servidor/Zelta.mdb");
        QDir(pasta).mkpath(QStringLiteral("servidor"));
        QFile::remove(copia);
        jet::copiarBanco(pasta + QStringLiteral("/Zelta.mdb"), copia);
        QFile::remove(jet::trocarPorVinculo(copia, endereco));
        std::printf("postagem pelo núcleo:\n");
        entradas(copia, "no servidor");
        entradas(pasta + QStringLiteral("/Zelta.mdb"), "no arquivo");
        return 0;
    });
}
