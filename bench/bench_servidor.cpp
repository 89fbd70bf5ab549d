// Mede a migração de um Zelta.mdb para o servidor PostgreSQL (linhas por
// segundo, com a conferência de contagens e somas), a troca de número do
// contador de recibos no servidor, com a linha travada até o fim da
// transação, por 1 e por 4 estações ao mesmo tempo, a entrada de 1 e de 10
// linhas pelo núcleo, as entradas por segundo de 4 estações (processos) e a
// consulta de operações de um mês, no servidor (pelo arquivo de vínculo) e no
// arquivo.
//   zelta-bench-servidor [PASTA]   (sobe um cluster particular; cria PASTA/Zelta.mdb quando falta)
//   zelta-bench-servidor --estacao ARQUIVO N   (uma estação: N entradas quando a linha "vai" chegar)
#include "Preparo.h"
#include "ServidorPostgres.h"

#include "app/Inicializacao.h"
#include "config/configBASE.h"
#include "containers/Movimentacao.h"
#include "data/Camada_BaseDados.h"
#include "data/MigracaoServidor.h"
#include "data/motor/dao/ArquivoDeVinculo.h"
#include "data/motor/postgres/ConexaoPostgres.h"
#include "query/ConsultaOperacoes.h"
#include "sessao/Sessao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>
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

// Os dez primeiros vasilhames com produto, na ordem do código.
QStringList vasilhames(jet::Database &banco)
{
    jet::Recordset rs = banco.OpenRecordset(
        QStringLiteral("SELECT TOP 10 Codigo FROM TABELA_PRO WHERE Codigo IN (SELECT Codigo_Vasilhame FROM TABELA_PRO "
                       "WHERE USA_VASILHAME <> 0) ORDER BY Codigo"),
        jet::dbOpenSnapshot);
    QStringList codigos;
    for (; !rs.EOF_(); rs.MoveNext())
        codigos << rs.Fields(0).toString();
    return codigos;
}

// A sessão de uma estação sobre o banco que o arquivo abre (os dados nele ou
// no servidor do vínculo).
void abrirEstacao(Sessao &sessao, const QString &arquivo)
{
    QDir::setCurrent(QFileInfo(arquivo).absolutePath());
    sessao.arquivoBanco = arquivo;
    app::iniciarBase(sessao, QStringLiteral("10.01.001"));
}

containers::ListaItens itensDe(const QStringList &codigos)
{
    containers::ListaItens itens;
    for (const QString &c : codigos)
        itens.incluir(c, QString(), 1);
    return itens;
}

// Entradas de 1 e de 10 linhas pelo núcleo, a mediana de algumas.
void entradas(const QString &arquivo, const char *onde)
{
    Sessao sessao;
    abrirEstacao(sessao, arquivo);
    const QStringList codigos = vasilhames(sessao.bancoLocal);
    for (int n : {1, 10}) {
        const containers::ListaItens itens = itensDe(codigos.mid(0, n));
        containers::ContextoMovimentacao ctx{sessao.camada(), sessao.bancoLocal, 2, sessao.configuracao().MinhaUN(), {}, {}};
        qint32 recibo = 0;
        const double ms = medianaMs(15, [&] { containers::GravarEntrada(ctx, itens, recibo); });
        std::printf("  entrada de %d linha(s) %s: %.2f ms\n", n, onde, ms);
    }
    sessao.fecharBancos();
}

// Uma estação: abre a sessão, avisa "pronta" e, quando a linha "vai" chega,
// faz N entradas de uma linha, cada uma com o seu vasilhame. Ocupado é
// repetido na hora, como o operador que aperta Repetir.
int estacao(const QString &arquivo, int n)
{
    Sessao sessao;
    abrirEstacao(sessao, arquivo);
    const QStringList codigos = vasilhames(sessao.bancoLocal);
    int repeticoes = 0;
    containers::ContextoMovimentacao ctx{sessao.camada(), sessao.bancoLocal, 2, sessao.configuracao().MinhaUN(),
                                         [&](int numero) {
                                             ++repeticoes;
                                             return jet::erro::ehOcupado(numero) ? 4 : 2;  // Repetir ou Cancelar
                                         },
                                         {}};
    std::printf("pronta\n");
    std::fflush(stdout);
    if (std::getchar() == EOF)
        return 1;
    for (int i = 0; i < n; ++i) {
        qint32 recibo = 0;
        if (!containers::GravarEntrada(ctx, itensDe({codigos.at(i % codigos.size())}), recibo))
            return 1;
    }
    std::printf("%d\n", repeticoes);
    sessao.fecharBancos();
    return 0;
}

// Entradas por segundo de 4 estações ao mesmo tempo, cada uma num processo:
// o relógio corre do "vai" até a última terminar.
void entradasPorSegundo(const QString &arquivo, const char *onde)
{
    const int estacoes = 4, porEstacao = 100;
    std::vector<std::unique_ptr<QProcess>> processos;
    for (int e = 0; e < estacoes; ++e) {
        auto p = std::make_unique<QProcess>();
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--estacao"), arquivo, QString::number(porEstacao)});
        processos.push_back(std::move(p));
    }
    for (auto &p : processos)
        if (!p->waitForReadyRead(60000) || !p->readLine().startsWith("pronta")) {
            std::printf("  estação não abriu %s: %s\n", onde, p->readAllStandardError().constData());
            return;
        }
    QElapsedTimer relogio;
    relogio.start();
    for (auto &p : processos)
        p->write("vai\n");
    int repeticoes = 0;
    for (auto &p : processos) {
        p->waitForFinished(600000);
        if (p->exitCode() != 0) {
            std::printf("  estação falhou %s: %s\n", onde, p->readAllStandardError().constData());
            return;
        }
        repeticoes += p->readAllStandardOutput().trimmed().toInt();
    }
    const double segundos = relogio.nsecsElapsed() / 1e9;
    std::printf("  %d estações %s: %.0f entradas/s (%d entradas, %d repetições por ocupado)\n", estacoes, onde,
                estacoes * porEstacao / segundos, estacoes * porEstacao, repeticoes);
}

// A consulta de operações de um mês pelo núcleo: o Consultar do operador
// (primeira tela da grade e totais), o mês lido inteiro e só os totais.
void consultaDeUmMes(const QString &arquivo, const char *onde)
{
    QDir::setCurrent(QFileInfo(arquivo).absolutePath());
    Camada_BaseDados camada;
    QString local = arquivo, senha = QStringLiteral(";pwd=vormitex");
    camada.BASE_Definir(local, senha, {.rotinaTrataErro = true});
    query::ConsultaOperacoes consulta(camada.BancoDados, false);
    const QDate hoje = QDate::currentDate();
    query::Criterios c;
    c.dataIni = hoje.addMonths(-6).toString(QStringLiteral("dd/MM/yyyy"));
    c.dataFim = hoje.addMonths(-5).toString(QStringLiteral("dd/MM/yyyy"));
    consulta.Consulta(c);
    const double primeira = melhorDe(5, [&] { consulta.Consulta(c); });
    const double tudo = melhorDe(3, [&] {
        consulta.Consulta(c);
        consulta.modelo().lerTudo();
    });
    const double totais = melhorDe(5, [&] { consulta.Recalcular_Resumo(); });
    std::printf("  um mês %s (%ld linhas): Consultar %.1f ms, grade lida inteira %.1f ms, só os totais %.1f ms\n", onde,
                consulta.totalLinhas, primeira, tudo, totais);
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--estacao")
        return relatandoErros([&] { return estacao(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3])); });
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::temp().filePath("zelta-bench");
    if (!garantirDemo(pasta, {QStringLiteral("--grande"), QStringLiteral("100000")}))
        return 1;
    ServidorPostgres &servidor = ServidorPostgres::compartilhado();
    if (!servidor.pronto()) {
        std::fprintf(stderr, "%s\n", servidor.erro.toUtf8().constData());
        return 1;
    }
    return relatandoErros([&] {
        const jet::EnderecoServidor endereco = servidor.enderecoDeBaseNova();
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
        const QString arquivo = pasta + QStringLiteral("/Zelta.mdb");
        std::printf("postagem pelo núcleo:\n");
        entradas(copia, "no servidor");
        entradas(arquivo, "no arquivo");
        entradasPorSegundo(copia, "no servidor");
        entradasPorSegundo(arquivo, "no arquivo");
        std::printf("consulta de operações pelo núcleo:\n");
        consultaDeUmMes(copia, "no servidor");
        consultaDeUmMes(arquivo, "no arquivo");
        return 0;
    });
}
