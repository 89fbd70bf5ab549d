// Vasilhames em aberto no banco grande: as três visões, a do vasilhame com
// o alvo de 300 ms.
#include "Preparo.h"

#include "containers/AtualizarBanco.h"
#include "data/motor/Motor.h"
#include "query/VasilhamesEmAberto.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::temp().filePath("zelta-bench");
    if (!garantirDemo(pasta, {"--grande", "100000"}))
        return 1;
    return relatandoErros([&] {
        jet::Database banco =
            jet::Workspace::padrao().OpenDatabase(QDir(pasta).filePath("Zelta.mdb"), false, false, ";pwd=vormitex");
        // Um banco grande criado antes dos índices os ganha aqui, como na partida.
        containers::AtualizarBanco(banco, [] {});
        const QDate hoje = QDate::currentDate();
        for (auto [nome, visao] :
             {std::pair{"vasilhame", query::VisaoAbertos::Vasilhame}, std::pair{"recibo", query::VisaoAbertos::Recibo},
              std::pair{"funcionário", query::VisaoAbertos::Funcionario}}) {
            size_t linhas = 0;
            const double ms =
                melhorDe(3, [&] { linhas = query::VasilhamesEmAberto(banco, hoje, visao).linhas.size(); });
            std::printf("em aberto por %s: %zu linhas em %.1f ms%s\n", nome, linhas, ms,
                        visao == query::VisaoAbertos::Vasilhame ? " (alvo: 300 ms)" : "");
        }
        return 0;
    });
}
