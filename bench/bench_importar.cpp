// Mede a importação de um banco do Access em linhas por segundo: leitura pela
// libmdb, gravação pelo motor e conferência, numa transação como o comando faz.
//   zelta-bench-importar [ORIGEM.mdb]   (sem argumento: o nwind.mdb de exemplo)
#include "Preparo.h"

#include "data/importacao/Importacao.h"
#include "data/importacao/LeituraIsolada.h"
#include "data/motor/dao/Transacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    const QString origem = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(ZELTA_EXEMPLOS "/nwind.mdb");
    return relatandoErros([&] {
        try {
            const importacao::LeituraIsolada arquivo(origem, {}, nullptr);
            long linhas = 0;
            for (const importacao::TabelaAccess &t : arquivo.tabelas())
                linhas += t.linhas;
            double melhor = 1e300, melhorTabelas = 1e300;
            for (int vez = 0; vez < 5; ++vez) {
                QTemporaryDir pasta;
                QElapsedTimer relogio;
                relogio.start();
                double tabelas = 0;  // só as linhas e os índices, tabela a tabela
                {
                    jet::Database db = jet::Workspace::padrao().CreateDatabase(pasta.filePath("Zelta.mdb"), "bench", 1);
                    jet::Transacao transacao;
                    importacao::importar(
                        arquivo, db,
                        [&](const importacao::Progresso &p) {
                            if (p.concluida)
                                tabelas += p.segundos;
                        },
                        nullptr);
                    transacao.confirmar();
                }
                melhor = std::min(melhor, relogio.nsecsElapsed() / 1e9);
                melhorTabelas = std::min(melhorTabelas, tabelas);
            }
            std::printf(
                "importação de %s (%s): %ld linhas em %.3f s, %.0f linhas/s; só as tabelas: %.3f s, %.0f linhas/s\n",
                qPrintable(origem), qPrintable(arquivo.versao()), linhas, melhor, linhas / melhor, melhorTabelas,
                linhas / melhorTabelas);
            return 0;
        } catch (const importacao::ErroArquivo &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.mensagem()));
            return 1;
        }
    });
}
