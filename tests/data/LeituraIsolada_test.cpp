// A leitura do Access num processo filho: limites passados e Ctrl+C terminam
// sem levar junto quem importa, e as linhas chegam como o arquivo as tem.
#include "Auxiliar.h"

#include "data/importacao/ArquivoAccess.h"
#include "data/importacao/LeituraIsolada.h"

#include <QElapsedTimer>

using namespace importacao;

class LeituraNoFilho : public ComPasta {
protected:
    QString exemplo(const char *nome)
    {
        const QString copia = caminho(QString::fromLatin1(nome));
        QFile::copy(QStringLiteral(ZELTA_EXEMPLOS "/") + QString::fromLatin1(nome), copia);
        return copia;
    }
};

TEST_F(LeituraNoFilho, MesmasLinhasQueALeituraNoProprioProcesso)
{
    const QString arquivo = exemplo("testIndexCodesV1997.mdb");
    const ArquivoAccess direto(arquivo, {});
    const LeituraIsolada isolada(arquivo, {}, nullptr);
    ASSERT_EQ(isolada.tabelas().size(), direto.tabelas().size());
    EXPECT_EQ(isolada.versao(), direto.versao());
    for (size_t i = 0; i < direto.tabelas().size(); ++i) {
        const TabelaAccess &t = direto.tabelas()[i];
        SCOPED_TRACE(t.nome.toStdString());
        EXPECT_EQ(isolada.tabelas()[i].indices.size(), t.indices.size());
        auto a = direto.ler(t);
        auto b = isolada.ler(isolada.tabelas()[i]);
        while (a->proxima()) {
            ASSERT_TRUE(b->proxima());
            for (size_t c = 0; c < a->valores().size(); ++c) {
                const ValorAccess &x = a->valores()[c], &y = b->valores()[c];
                EXPECT_TRUE(x.tipo == y.tipo && x.inteiro == y.inteiro && x.bytes == y.bytes
                            && (x.real == y.real || (x.real != x.real && y.real != y.real)));
            }
        }
        EXPECT_FALSE(b->proxima());
    }
}

TEST_F(LeituraNoFilho, LimiteDeMemoriaEParadaTerminamSemDerrubarQuemLe)
{
    const QString arquivo = exemplo("nwind.mdb");
    QElapsedTimer relogio;
    relogio.start();
    try {
        const LeituraIsolada origem(arquivo, {}, nullptr, {1024 * 1024, 60, 30});
        ADD_FAILURE() << "o filho leu com 1 MB";
    } catch (const ErroArquivo &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("danificado ou incompleto"))) << e.mensagem().toStdString();
    }
    const std::atomic<bool> parar{true};
    EXPECT_THROW(LeituraIsolada(arquivo, {}, &parar), Interrompida);
    EXPECT_LT(relogio.elapsed(), 30000);
}
