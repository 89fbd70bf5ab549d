// Pastas de rede, pelo tipo do sistema de arquivos, e um arquivo local de verdade.
#include "Auxiliar.h"

#include "app/Inicializacao.h"
#include "config/ConfiguracoesPrograma.h"
#include "config/PastaDeRede.h"
#include "util/SistemaArquivos.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(SistemaArquivos, TiposDeRedeSaoReconhecidos)
{
    const struct {
        quint64 tipo;
        const char *nome;  // vazio: local
    } casos[] = {
        {0x6969, "NFS"},         {0xFF534D42, "CIFS"},   {0xFE534D42, "SMB2"},    {0x517B, "SMB"},
        {0x65735546, "FUSE (sshfs ou outro)"},           {0x01021997, "9p"},      {0x00C36400, "Ceph"},
        {0xEF53, ""},            {0x58465342, ""},       {0x9123683E, ""},        {0x01021994, ""},
        {0x794C7630, ""},        {0xF15F, ""},           {0x2011BAB0, ""},        {0x5346544E, ""},
    };
    // Each type number listed with a name must be reported under that name, and the others must
    // give an empty string, meaning local; on failure the type prints in hex.
    for (const auto &c : casos)
        EXPECT_EQ(util::sistemaDeRede(c.tipo), QString::fromUtf8(c.nome)) << std::hex << c.tipo;
}

class PastaDeRede : public ComMensagens {};

TEST_F(PastaDeRede, ArquivoLocalPassaEAPermissaoEhDeUmaEstacao)
{
    const QString arquivo = caminho("Zelta.mdb");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    // A local file and a path that does not exist both give an empty string, meaning no network
    // filesystem.
    EXPECT_EQ(util::sistemaDeRedeDoCaminho(arquivo), QString());
    EXPECT_EQ(util::sistemaDeRedeDoCaminho(caminho("nao-existe/Zelta.mdb")), QString());
    // Network folders are refused until the BancoDados/PermitirPastaDeRede setting is true.
    EXPECT_FALSE(config::pastaDeRedePermitida());
    config::configuracoesPrograma().setValue(QStringLiteral("BancoDados/PermitirPastaDeRede"), true);
    EXPECT_TRUE(config::pastaDeRedePermitida());
    // The message names the filesystem type in parentheses and mentions the migration command.
    EXPECT_TRUE(app::mensagemPastaDeRede(QStringLiteral("NFS")).contains(QStringLiteral("pasta de rede (NFS)")));
    EXPECT_TRUE(app::mensagemPastaDeRede(QStringLiteral("NFS")).contains(QStringLiteral("zelta-cli servidor migrar")));
}
