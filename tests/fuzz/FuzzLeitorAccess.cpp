// Alvo do libFuzzer para a leitura de um banco do Access: cópias cortadas e
// mutiladas dos arquivos de exemplo. As definições de tabela e as células
// são lidas aqui mesmo (onde o ASan vê cada byte); o arquivo inteiro, pelo
// processo filho com limites, como na importação. Nada pode derrubar nem
// prender este processo: o filho pode morrer, e isso é só "danificado".
#include "data/importacao/CelulaJet.h"
#include "data/importacao/DefinicaoTabelaJet.h"
#include "data/importacao/LeituraIsolada.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

using namespace importacao;

namespace {

void lerPaginas(const QByteArray &dados)
{
    const bool jet3 = dados.size() > 0x14 && dados[0x14] == 0;
    const qsizetype tamanho = jet3 ? 2048 : 4096;
    const auto pagina = [&](quint32 n) {
        const qsizetype inicio = static_cast<qsizetype>(n) * tamanho;
        return inicio + tamanho <= dados.size() ? dados.mid(inicio, tamanho) : QByteArray();
    };
    for (qsizetype n = 0; n * tamanho < dados.size(); ++n) {
        const QByteArray p = pagina(static_cast<quint32>(n));
        if (p.size() > 2 && p[0] == 0x02 && p[1] == 0x01)
            lerDefinicaoTabela(pagina, static_cast<quint32>(n), jet3);
    }
    // As células, sobre os primeiros bytes de cada página.
    for (qsizetype i = 0; i + 64 <= dados.size(); i += tamanho) {
        const auto *p = reinterpret_cast<const unsigned char *>(dados.constData() + i);
        QByteArray texto;
        textoJet4(dados.constData() + i, 64, texto);
        textoJet3(dados.constData() + i, 64, texto);
        textoGuid(p);
        textoDecimal(p, p[17] % 40);
        textoDecimalCalculado(p, 64);
        dataEstendida(p, 64);
        int n = 64;
        desembrulharCalculada(p, n);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    static QTemporaryDir pasta;
    const QByteArray bytes(reinterpret_cast<const char *>(dados), static_cast<qsizetype>(tamanho));
    lerPaginas(bytes);
    const QString arquivo = pasta.filePath(QStringLiteral("entrada.mdb"));
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            return 0;
    }
    try {
        const LeituraIsolada origem(arquivo, {}, nullptr, {0, 10, 5});
        for (const TabelaAccess &t : origem.tabelas()) {
            auto leitor = origem.ler(t);
            while (leitor->proxima()) {
            }
        }
    } catch (const ErroArquivo &) {
    }
    return 0;
}
