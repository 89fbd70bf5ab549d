/*
 * Tests the version string forms, the reading of version metadata from files, and how the registry
 * decides pending and outdated rows. They also cover matching file names without regard to case,
 * the clean-up done by VerificarAtualizacoes and the choice between the work folder and the
 * program folder. Most cases install a version into the system folder, build a registry with
 * registro() and query it by file name.
 */
#include "ServidorComponentes.h"
#include "updates/InformacoesVersao.h"
#include "updates/Pastas.h"
#include "updates/Tessela.h"
#include "updates/Versoes.h"

#include <QDir>
#include <QFile>

TEST(VersoesComponentes, FormasComparavelECurta)
{
    struct Caso {
        const char *versao, *comparavel, *curta;
    } casos[] = {
        {"10.1.3.0", "10.01.003.000", "10.01.003"},
        {"10.1", "10.01.000.000", "10.01.000"},
        {"9.2.15.7", "09.02.015.007", "9.02.015"},
        {"10.1.16.0", "10.01.016.000", "10.01.016"},
        {"", "00.00.000.000", ""},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(updates::fVersaoComparavel(c.versao), c.comparavel) << c.versao;
        EXPECT_EQ(updates::versaoCurta(c.versao), c.curta) << c.versao;
    }
    EXPECT_TRUE(updates::versaoAbaixo("9.2.15.7", "10.1"));
    EXPECT_TRUE(updates::versaoAbaixo("", "0.0.0.1"));
    // Short and full forms of the same version compare as equal, so 10.01.002 is not below
    // 10.1.2.0.
    EXPECT_FALSE(updates::versaoAbaixo("10.01.002", "10.1.2.0"));
}

class RegistroComponentes : public ComServidorDeComponentes {};

// Version data is read from the file's metadata. An HTML error page yields no data, and its text
// becomes the download error message.
TEST_F(RegistroComponentes, VersaoLidaDosMetadadosSemCarregar)
{
    const auto info = updates::lerInformacoesVersao(componenteTeste("10_1_3_0"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->ProductVersion, "10.1.3.0");
    EXPECT_EQ(info->CompanyName, "Zelta Sistemas Ltda.");
    // fVersaoProduto gives the short form by default, and with true gives the ProductVersion as
    // stored.
    EXPECT_EQ(updates::fVersaoProduto(componenteTeste("10_1_1_9")), "10.01.001");
    EXPECT_EQ(updates::fVersaoProduto(componenteTeste("10_1_1_9"), true), "10.1.1.9");
    // O instalador é um executável e tem os mesmos metadados.
    EXPECT_EQ(updates::fVersaoProduto(instaladorTeste()), "10.01.003");
    // Sem ProductVersion, ou sem metadados, não há informações de versão.
    EXPECT_FALSE(updates::lerInformacoesVersao(componenteTeste("sem_versao")));
    QFile pagina(caminho("pagina.so"));
    ASSERT_TRUE(pagina.open(QIODevice::WriteOnly));
    pagina.write("<html><body>Página não encontrada</body></html>\n");
    pagina.close();
    EXPECT_FALSE(updates::lerInformacoesVersao(pagina.fileName()));
    // The page's text becomes the message; a real component without a version gives an empty one.
    EXPECT_EQ(updates::FUNC_MSG_Erro_Download(pagina.fileName()), "Página não encontrada");
    EXPECT_EQ(updates::FUNC_MSG_Erro_Download(componenteTeste("sem_versao")), "");
}

// A row at or above its minimum version is neither pending nor outdated. Below it, without version
// data or missing, it is both.
TEST_F(RegistroComponentes, PendenteEDesatualizadoPelaVersaoMinima)
{
    struct Caso {
        const char *instalado;  // nulo: o arquivo falta
        bool pendente;
    } casos[] = {{"10_1_2_0", false}, {"10_1_3_0", false}, {"10_1_1_9", true}, {"sem_versao", true}, {nullptr, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.instalado ? c.instalado : "sem arquivo");
        QFile::remove(sistema() + "Dlls/ZeltaPDF.so");
        if (c.instalado)
            instalar(c.instalado);
        const updates::ClassAtualizacoes r = registro();
        EXPECT_EQ(r.Pendente("ZeltaPDF.so"), c.pendente);
        EXPECT_EQ(r.Desatualizado("ZeltaPDF.so", {}), c.pendente);
        // Existence is checked by a name that differs from the installed file only in case.
        EXPECT_EQ(r.existe("zeltapdf.SO"), c.instalado != nullptr);
    }
    // Um nome sem linha no registro: pendente, nunca desatualizado.
    const updates::ClassAtualizacoes r = registro();
    // A name with no row is pending but never outdated.
    EXPECT_TRUE(r.Pendente("Outro.so"));
    EXPECT_FALSE(r.Desatualizado("Outro.so", "10.1.2.0"));
    EXPECT_FALSE(r.Registrado("Outro.so"));
    // Matching ignores the folder and the case of the given path.
    EXPECT_TRUE(r.Registrado("/qualquer/pasta/zeltapdf.so"));
}

// A file installed under a lower-case name is found by any case. Registering the same file again,
// with a differently cased path, updates the existing row.
TEST_F(RegistroComponentes, NomesSemCaixaEMesmoArquivoRegistradoDuasVezes)
{
    instalar("10_1_2_0", "zeltapdf.so");
    updates::ClassAtualizacoes r = registro();
    EXPECT_TRUE(r.existe("ZeltaPDF.so"));
    EXPECT_FALSE(r.Pendente("ZELTAPDF.SO"));
    const int id = r.Informacoes(0, "ZeltaPDF.so")->ID;
    r.registrarComponente(false, "Outro título", "Dlls/ZELTAPDF.so", "http://x/", "10.1.3.0", false, false, {});
    // The row count is expected to be 3 after the second registration.
    EXPECT_EQ(r.linhas().size(), 3u);
    const auto linha = r.Informacoes(id);
    ASSERT_TRUE(linha);
    EXPECT_EQ(linha->Titulo, "Outro título");
    // The row keeps its ID and takes the new title, and VersaoAtual is read from the installed
    // file.
    EXPECT_EQ(linha->VersaoAtual, "10.01.002");
    EXPECT_FALSE(r.Informacoes(0, "Nada.so"));
    // Controlar on an unknown name returns false.
    EXPECT_FALSE(r.Controlar("Nada.so", true, false, false, true));
}

// VerificarAtualizacoes(true) deletes an empty component file, leaving it pending. Tessela at its
// minimum leaves control until TesselaInicializar puts it back.
TEST_F(RegistroComponentes, VerificarAtualizacoesMarcaOQueFaltaEApagaArquivoVazio)
{
    instalar("10_1_3_0", "Tessela.so");
    QFile vazio(sistema() + "Dlls/ZeltaPDF.so");
    ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
    vazio.close();
    updates::ClassAtualizacoes r = registro();
    r.VerificarAtualizacoes(true);
    EXPECT_FALSE(QFile::exists(vazio.fileName()));
    const auto controlados = r.FiltraItensControlados();
    ASSERT_EQ(controlados.size(), 1u);  // a Tessela na versão mínima sai do controle
    // Arquivo is stored in upper case.
    EXPECT_EQ(controlados[0].Arquivo, "ZELTAPDF.SO");
    EXPECT_TRUE(controlados[0].Obrigatoria);
    // Sem nenhum controlado, a cópia é vazia.
    r.Controlar("ZeltaPDF.so", false, false, false, false);
    EXPECT_TRUE(r.FiltraItensControlados().empty());
    // Depois de trocada a biblioteca de controles, ela volta ao controle enquanto não carrega.
    updates::TesselaInicializar(r);
    EXPECT_TRUE(r.Informacoes(0, "Tessela.so")->Controlar);
    // With true, fTestarTessela leaves TesselaDisponivel set.
    updates::fTestarTessela(r, true);
    EXPECT_TRUE(r.TesselaDisponivel);
}

// O componente que vale: o da pasta de trabalho (as atualizações) antes do que
// veio com o programa, salvo quando o do programa é mais novo.
TEST_F(RegistroComponentes, PastaDeTrabalhoAntesDoProgramaSalvoMaisNovo)
{
    updates::PastasComponentes p = pastas();
    // A separate program folder next to the system folder's Dlls/.
    p.pastaDoPrograma = caminho("programa/Dlls/");
    ASSERT_TRUE(QDir().mkpath(p.pastaDoPrograma));
    struct Caso {
        const char *naLoja, *noPrograma;  // nulo: o arquivo falta
        // Case field: "loja" expects the system-folder path and "programa" the program-folder
        // path.
        const char *vale;                 // "loja", "programa"
    } casos[] = {{"10_1_2_0", "10_1_2_0", "loja"},     {"10_1_3_0", "10_1_2_0", "loja"},
                 {"10_1_2_0", "10_1_3_0", "programa"}, {nullptr, "10_1_2_0", "programa"},
                 {"10_1_2_0", nullptr, "loja"},        {nullptr, nullptr, "loja"}};
    // The program copy is lower case, so the lookup must ignore case there too.
    const QString naLoja = sistema() + "Dlls/ZeltaPDF.so", noPrograma = p.pastaDoPrograma + "zeltapdf.so";
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.naLoja ? c.naLoja : "-") + " " + (c.noPrograma ? c.noPrograma : "-"));
        QFile::remove(naLoja);
        QFile::remove(noPrograma);
        if (c.naLoja)
            instalar(c.naLoja);
        if (c.noPrograma) {
            ASSERT_TRUE(QFile::copy(componenteTeste(c.noPrograma), noPrograma));
        }
        // The work-folder copy wins when the versions are equal or it is newer, and when both
        // files are missing. The program copy wins only when it is strictly newer or is the only
        // file.
        EXPECT_EQ(updates::arquivoDoComponente(p, "Dlls/ZeltaPDF.so"), QString(c.vale) == "loja" ? naLoja : noPrograma);
    }
}
