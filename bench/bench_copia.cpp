// A cópia de segurança do banco de "zelta-cli demo --grande 100000": o
// zelta-cli copia inteiro (copiar e conferir), com o tempo e o pico de
// memória do processo (com o pg_dump e o pg_restore que ele espera), no
// arquivo e no servidor (um cluster particular, pelo vínculo); e o
// "copia --conferir" sozinho.
//   zelta-bench-copia [PASTA]   (cria PASTA/Zelta.mdb quando falta)
#include "Preparo.h"
#include "ServidorPostgres.h"

#include "data/MigracaoServidor.h"
#include "data/motor/dao/ArquivoDeVinculo.h"
#include "data/motor/postgres/ConexaoPostgres.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// A cópia feita (e conferida) pelo processo, e a conferência dela sozinha.
void medir(const QString &banco, const char *onde)
{
    QTemporaryDir destino;
    const MedidaProcesso copia =
        melhorProcesso(3, {QStringLiteral("copia"), QStringLiteral("--banco"), banco, QStringLiteral("--destino"),
                           destino.path(), QStringLiteral("--manter"), QStringLiteral("1")});
    const QStringList feitas = QDir(destino.path()).entryList({QStringLiteral("*-copia-*")}, QDir::Files, QDir::Name);
    const QString arquivo = feitas.isEmpty() ? QString() : destino.filePath(feitas.first());
    const MedidaProcesso conferir = melhorProcesso(3, {QStringLiteral("copia"), QStringLiteral("--conferir"), arquivo});
    std::printf(
        "%s: copiar e conferir %.2f s, pico %.0f MB (código %d); só conferir %.2f s, pico %.0f MB; cópia de %.1f MB\n",
        onde, copia.ms / 1000, copia.picoMb, copia.codigo, conferir.ms / 1000, conferir.picoMb,
        QFileInfo(arquivo).size() / 1048576.0);
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::temp().filePath("zelta-bench");
    if (!garantirDemo(pasta, {QStringLiteral("--grande"), QStringLiteral("100000")}))
        return 1;
    const QString banco = pasta + QStringLiteral("/Zelta.mdb");
    std::printf("banco de %.1f MB\n", QFileInfo(banco).size() / 1048576.0);
    medir(banco, "arquivo");
    ServidorPostgres &servidor = ServidorPostgres::compartilhado();
    if (!servidor.pronto()) {
        std::fprintf(stderr, "%s\n", servidor.erro.toUtf8().constData());
        return 1;
    }
    return relatandoErros([&] {
        // A mesma loja no servidor, pelo vínculo numa pasta à parte.
        const jet::EnderecoServidor endereco = servidor.enderecoDeBaseNova();
        {
            jet::Database origem =
                jet::Workspace::padrao().OpenDatabase(banco, false, false, QStringLiteral(";pwd=vormitex"));
            jet::ConexaoPostgres con(endereco, 2000);
            dados::migrarParaServidor(origem, con);
        }
        QTemporaryDir loja;
        const QString vinculo = loja.filePath(QStringLiteral("Zelta.mdb"));
        jet::copiarBanco(banco, vinculo);
        QFile::remove(jet::trocarPorVinculo(vinculo, endereco));
        medir(vinculo, "servidor");
        return 0;
    });
}
