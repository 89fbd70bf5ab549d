// Vasilhames em aberto no banco grande: as três visões, a do vasilhame com
// o alvo de 300 ms; depois, cada visão pelo zelta-cli abertos, o processo
// inteiro (partida, cálculo e as linhas escritas) com o pico de memória, ao
// lado do alvo de 1,5 s e 200 MB. Uso: zelta-bench-abertos [PASTA [VISÃO...]],
// com as visões do zelta-cli abertos (sem nenhuma, as três).
#include "Preparo.h"

#include "containers/AtualizarBanco.h"
#include "data/motor/dao/Motor.h"
#include "query/VasilhamesEmAberto.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    QStringList args = aplicacao.arguments().mid(1);
    const QString pasta = args.isEmpty() ? QDir::temp().filePath("zelta-bench") : args.takeFirst();
    if (args.isEmpty())
        args = QStringList{QStringLiteral("vasilhame"), QStringLiteral("recibo"), QStringLiteral("funcionario")};
    if (!garantirDemo(pasta, {"--grande", "100000"}))
        return 1;
    return relatandoErros([&] {
        jet::Database banco =
            jet::Workspace::padrao().OpenDatabase(QDir(pasta).filePath("Zelta.mdb"), false, false, ";pwd=vormitex");
        // Um banco grande criado antes dos índices os ganha aqui, como na partida.
        containers::AtualizarBanco(banco, [] {});
        const QDate hoje = QDate::currentDate();
        for (const QString &nome : args) {
            const auto visao = query::visaoAbertosDe(nome);
            if (!visao) {
                std::fprintf(stderr, "visão desconhecida: %s\n", qPrintable(nome));
                return 1;
            }
            size_t linhas = 0;
            const auto medir = [&] { linhas = query::VasilhamesEmAberto(banco, hoje, *visao).linhas.size(); };
            // A do alvo é rápida: a mediana de várias rodadas diz mais que a melhor.
            if (*visao == query::VisaoAbertos::Vasilhame) {
                std::vector<double> ms;
                for (int i = 0; i < 9; ++i)
                    ms.push_back(melhorDe(1, medir));
                std::sort(ms.begin(), ms.end());
                std::printf("em aberto por vasilhame: %zu linhas em %.1f ms (mediana de 9; melhor %.1f ms; "
                            "alvo: 300 ms)\n",
                            linhas, ms[ms.size() / 2], ms.front());
            } else {
                const double ms = melhorDe(3, medir);
                std::printf("em aberto por %s: %zu linhas em %.1f ms\n", qPrintable(nome), linhas, ms);
            }
        }
        for (const QString &nome : args) {
            const MedidaProcesso m = melhorProcesso(
                3, {"abertos", "--banco", QDir(pasta).filePath("Zelta.mdb"), "--por", nome});
            std::printf("zelta-cli abertos --por %s: processo inteiro %.0f ms (melhor de 3), pico de memória %.0f MB "
                        "(alvo: 1500 ms e 200 MB)%s\n",
                        qPrintable(nome), m.ms, m.picoMb, m.codigo == 0 ? "" : " FALHOU");
        }
        return 0;
    });
}
