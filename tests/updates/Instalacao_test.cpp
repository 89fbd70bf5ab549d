/*
 * Checks how one component or installer goes from the test server into the system folder through
 * the registry built by registro(), and what message each outcome reports in the situation text.
 * Each case first rebuilds the server folder (site()) or the system folder (sistema()), publishes
 * files signed with chave, outraChave or nothing, and installs a starting version. It then runs
 * Func_Atualizar_Modulos, fAtualizarInstalador or atualizarMarcados. Afterwards it compares the
 * reported situation and a fotografia() snapshot of the disk, plus the recorded dialogs in
 * mensagens, against what each case expects.
 */
#include "ServidorComponentes.h"
#include "updates/AtualizarMarcados.h"
#include "updates/InformacoesVersao.h"
#include "updates/Instalacao.h"
#include "updates/VerificarComponentePDF.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QThread>

// Fixture with two helpers that several tests share: updating the PDF component from its registry
// row, and reading the short version of an installed file.
class InstalacaoComponentes : public ComServidorDeComponentes {
protected:
    // O "Atualizar" de um componente pelo registro, como a janela o faz.
    bool atualizarPDF(updates::ClassAtualizacoes &r, QString &situacao)
    {
        // With 0 as the first argument the row is looked up by file name; Informacoes(id) alone
        // looks it up by ID.
        const auto linha = r.Informacoes(0, "ZeltaPDF.so");
        // The result message goes into situacao. The dependency list comes from the same row, so
        // the call matches what the window's update does.
        return updates::Func_Atualizar_Modulos(r.contexto(), linha->Titulo, linha->CaminhoLocal, linha->CaminhoSite,
                                               situacao, linha->Dependencias);
    }
    // Gives the short form, e.g. "10.01.003" for a file whose ProductVersion is 10.1.3.0.
    QString versaoInstalada(const QString &relativo) { return updates::fVersaoProduto(sistema() + relativo); }
};

TEST_F(InstalacaoComponentes, VersoesDoServidorContraAInstalada)
{
    // One row per pair of installed and served versions. The expected outcome covers the return
    // value, the message, the version left in Dlls/ and the version of any copy left in Backup/.
    struct Caso {
        const char *instalado;  // nulo: falta
        const char *noServidor;
        bool ok;
        const char *situacao;
        const char *ficaInstalada;
        const char *noBackup;  // nulo: não há cópia em Backup/
    } casos[] = {
        {"10_1_2_0", "10_1_3_0", true, "EX Zelta PDF foi atualizado para versão (10.01.003).", "10.01.003", "10.01.002"},
        {"10_1_2_0", "10_1_2_0", true, "EX Zelta PDF já atualizado (versão 10.01.002).", "10.01.002", nullptr},
        {"10_1_3_0", "10_1_2_0", false,
         "EX Zelta PDF já estava atualizado versão (10.01.003).\r\n"
         "Versão do servidor (10.01.002) é menor do que a versão da máquina (10.01.003).",
         "10.01.003", "10.01.002"},
        {nullptr, "10_1_3_0", true, "EX Zelta PDF foi atualizado para versão (10.01.003).", "10.01.003", nullptr},
        // Outro fabricante: a versão não vale, e o anterior volta.
        {"10_1_2_0", "outra_empresa", false,
         "EX Zelta PDF já estava atualizado versão (10.01.002).\r\n"
         "Versão do servidor () é menor do que a versão da máquina (10.01.002).",
         "10.01.002", nullptr},
    };
    for (const Caso &c : casos) {
        // Labels any failure with the pair, e.g. "10_1_2_0 <- 10_1_3_0".
        SCOPED_TRACE(std::string(c.instalado ? c.instalado : "sem arquivo") + " <- " + c.noServidor);
        // Starting from an empty system folder keeps a Backup/ copy from the previous case from
        // being counted in this one.
        QDir(sistema()).removeRecursively();
        QDir().mkpath(sistema());
        if (c.instalado)
            instalar(c.instalado);
        // Signed with the fixture key, so every case here passes the signature check and only the
        // versions decide.
        publicar(componenteTeste(c.noServidor), "ZeltaPDF.so", chave.get());
        updates::ClassAtualizacoes r = registro();
        QString situacao;
        EXPECT_EQ(atualizarPDF(r, situacao), c.ok);
        EXPECT_EQ(situacao, c.situacao);
        EXPECT_EQ(versaoInstalada("Dlls/ZeltaPDF.so"), c.ficaInstalada);
        // A newer server version moves the old file to Backup/. An equal version or a missing
        // install leaves no copy. The lower-version case still leaves a 10.01.002 copy there,
        // while 10.01.003 stays in Dlls/.
        EXPECT_EQ(QFile::exists(sistema() + "Backup/ZeltaPDF.so"), c.noBackup != nullptr);
        if (c.noBackup) {
            EXPECT_EQ(versaoInstalada("Backup/ZeltaPDF.so"), c.noBackup);
        }
        // Só o componente (e a cópia em Backup/): nem _BKP nem provisório.
        QStringList esperados{"Dlls/ZeltaPDF.so"};
        if (c.noBackup)
            esperados.prepend("Backup/ZeltaPDF.so");
        // The snapshot keys list every file under the system folder, with Backup/ before Dlls/. An
        // exact match rules out leftover _BKP or temporary files.
        EXPECT_EQ(fotografia().keys(), esperados);
    }
}

// Every kind of download, signature or configuration failure must return false with its own
// message and leave the snapshot exactly as it was before the call.
TEST_F(InstalacaoComponentes, FalhasNaoMudamNadaNoDisco)
{
    // A local URL on a port nothing listens on, so the connection itself fails.
    const QString fechado = QStringLiteral("http://127.0.0.1:%1/").arg(portaFechada());
    struct Caso {
        const char *nome;
        std::function<void()> preparar;
        // A null QString falls back to the fixture's server. An empty but non-null one, as in the
        // "sem servidor configurado" case, stands for a blank setting, and the isNull() checks
        // below depend on that difference.
        QString servidorUsado;  // nulo: o servidor do teste
        QString chavePublica;   // nulo: a chave do teste
        QString situacao;
    } casos[] = {
        {"página de erro",
         [&] {
             // Serves an HTML error page under the component's name. The message is built from the
             // page's text, as FUNC_MSG_Erro_Download does in the registry tests.
             QFile f(site() + "ZeltaPDF.so");
             f.open(QIODevice::WriteOnly);
             f.write("<html>\n<h1>PÁGINA NÃO ENCONTRADA</h1>\n</html>\n");
         },
         {}, {}, "EX Zelta PDF Página não encontrada"},
        {"sem assinatura", [&] { publicar(componenteTeste("10_1_3_0"), "ZeltaPDF.so", nullptr); }, {}, {},
         "Assinatura inválida"},
        {"assinada por outra chave", [&] { publicar(componenteTeste("10_1_3_0"), "ZeltaPDF.so", outraChave.get()); },
         {}, {}, "Assinatura inválida"},
        {"assinatura de outro arquivo",
         [&] {
             publicar(componenteTeste("10_1_3_0"), "ZeltaPDF.so", chave.get());
             QFile::remove(site() + "ZeltaPDF.so");
             QFile::copy(componenteTeste("outra_empresa"), site() + "ZeltaPDF.so");
         },
         {}, {}, "Assinatura inválida"},
        {"404", [] {}, {}, {}, "Não foi possível conectar-se: " + servidor()},
        {"porta fechada", [&] { publicar(componenteTeste("10_1_3_0"), "ZeltaPDF.so", chave.get()); }, fechado, {},
         "Não foi possível conectar-se: " + fechado},
        {"sem servidor configurado", [] {}, QStringLiteral(""), {},
         "Nenhum servidor de atualizações está configurado (zelta.conf, [Atualizacoes] Servidor): nada foi baixado."},
        {"sem chave configurada", [&] { publicar(componenteTeste("10_1_3_0"), "ZeltaPDF.so", chave.get()); }, {},
         QStringLiteral(""),
         "Falta a chave pública das atualizações nas configurações do programa (zelta.conf, [Atualizacoes] "
         "ChavePublica): nada foi instalado."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The server folder is emptied each time, so the "404" case really has nothing to serve.
        QDir(site()).removeRecursively();
        QDir().mkpath(site());
        c.preparar();
        instalar("10_1_2_0");
        const auto antes = fotografia();
        // Built directly rather than through registro(), so the server URL and public key can be
        // overridden per case.
        updates::ClassAtualizacoes r(pastas(), {c.servidorUsado.isNull() ? servidor() : c.servidorUsado,
                                                c.chavePublica.isNull() ? chave->publica : c.chavePublica},
                                     sistema() + "zelta-vasilhames");
        // Fills the registry rows; atualizarPDF needs the ZeltaPDF.so row to exist.
        r.Registrar();
        QString situacao;
        EXPECT_FALSE(atualizarPDF(r, situacao));
        EXPECT_EQ(situacao, c.situacao);
        EXPECT_EQ(fotografia(), antes);
    }
}

// The manifest must describe exactly the served bytes, name and version and be signed by the right
// key. Otherwise neither the component nor the installer is touched, no question is asked and
// nothing runs.
TEST_F(InstalacaoComponentes, ManifestoQueNaoDescreveOArquivoNaoInstalaNemExecuta)
{
    struct Alvo {
        QString nome, arquivo;
        bool instalador;
    };
    // Two targets: a plain component, and an installer that would be executed.
    const Alvo pdf{.nome = "ZeltaPDF.so", .arquivo = componenteTeste("10_1_3_0"), .instalador = false};
    const Alvo tessela{.nome = "Tessela.run", .arquivo = instaladorTeste(), .instalador = true};
    struct Caso {
        const char *nome;
        // Case field: when true, the other target's file and its genuine manifest are served under
        // this target's name.
        bool bytesDoOutro;  // servidos os bytes (e o manifesto verdadeiro) do outro alvo
        std::function<void(ManifestoPublicado &, const Alvo &outro)> mudar;
        const ParDeChaves *assinante;
        bool comManifesto;
    } casos[] = {
        {"outro componente com este nome", true, [](ManifestoPublicado &, const Alvo &) {}, chave.get(), true},
        {"sha256 de outros bytes", false,
         [](ManifestoPublicado &m, const Alvo &o) { m.sha256 = manifestoDe(o.arquivo, o.nome).sha256; },
         chave.get(), true},
        {"manifesto de outro arquivo", false, [](ManifestoPublicado &m, const Alvo &o) { m.arquivo = o.nome; },
         chave.get(), true},
        {"versão que não é a do arquivo", false, [](ManifestoPublicado &m, const Alvo &) { m.versao = "10.1.4.0"; },
         chave.get(), true},
        {"manifesto de outra chave", false, [](ManifestoPublicado &, const Alvo &) {}, outraChave.get(), true},
        {"manifesto sem assinatura", false, [](ManifestoPublicado &, const Alvo &) {}, nullptr, true},
        {"sem manifesto", false, [](ManifestoPublicado &, const Alvo &) {}, chave.get(), false},
    };
    for (const Caso &c : casos) {
        // Each case runs against both targets, and outro is the target that is not under test.
        for (const Alvo &alvo : {pdf, tessela}) {
            const Alvo &outro = alvo.instalador ? pdf : tessela;
            SCOPED_TRACE(std::string(c.nome) + " em " + alvo.nome.toStdString());
            QDir(site()).removeRecursively();
            QDir().mkpath(site());
            // Bytes come from outro only for "outro componente com este nome"; every other case
            // serves the target's own file.
            const Alvo &servido = c.bytesDoOutro ? outro : alvo;
            publicar(servido.arquivo, alvo.nome, nullptr);
            // Os bytes assinados pela chave certa, como antes do manifesto: não bastam.
            chave->assinar(site() + alvo.nome);
            // A genuine manifest for the served file, which mudar then corrupts in one field. For
            // example, it may take outro's sha256 or name, or set version 10.1.4.0.
            ManifestoPublicado m = manifestoDe(servido.arquivo, servido.nome);
            c.mudar(m, outro);
            // assinante may be null, which publishes the manifest unsigned.
            if (c.comManifesto)
                publicarManifesto(alvo.nome, m, c.assinante);
            // The temp folder is cleared too, so the check at the end detects any file this run
            // downloads there.
            QDir(sistema()).removeRecursively();
            QDir(pastas().pastaTemp).removeRecursively();
            instalar("10_1_2_0");
            const auto antes = fotografia();
            mensagens.mostradas.clear();
            // Um "não" à pergunta: se ela viesse, já denunciaria a falha sem executar nada.
            mensagens.respostas = {msg::vbNo};
            updates::ClassAtualizacoes r = registro();
            // The Tessela.so row supplies the installer's site path and minimum version, even in
            // iterations where the PDF target is the one tested.
            const auto linha = r.Informacoes(0, "Tessela.so");
            QString situacao;
            EXPECT_FALSE(alvo.instalador ? updates::fAtualizarInstalador(r.contexto(), "Tessela", linha->CaminhoSite,
                                                                         situacao, linha->VersaoMinima)
                                         : atualizarPDF(r, situacao));
            EXPECT_EQ(situacao, "Assinatura inválida");
            // Nada trocado em Dlls/ nem em Backup/, nada perguntado, nada executado.
            EXPECT_EQ(fotografia(), antes);
            EXPECT_TRUE(mensagens.mostradas.empty());
            // An empty temp folder shows that the rejected download was not left behind to be run
            // later.
            EXPECT_TRUE(QDir(pastas().pastaTemp).isEmpty());
        }
    }
}

// A component that is open, whether by another process or loaded into this one, is refused with
// the in-use message and nothing changes. Once released, it updates normally.
TEST_F(InstalacaoComponentes, ArquivoEmUsoFicaComoEsta)
{
    publicar(componenteTeste("10_1_3_0"), "ZeltaPDF.so", chave.get());
    instalar("10_1_2_0");
    const QString pdf = sistema() + "Dlls/ZeltaPDF.so";
    // Shared check: the update fails with the in-use message and the snapshot is unchanged.
    const auto recusadoEmUso = [&] {
        const auto antes = fotografia();
        updates::ClassAtualizacoes r = registro();
        QString situacao;
        EXPECT_FALSE(atualizarPDF(r, situacao));
        EXPECT_EQ(situacao, "A(O) EX Zelta PDF está em uso e por isto não vai pode ser atualizado.");
        EXPECT_EQ(fotografia(), antes);
    };
    // Aberto por outro programa.
    QProcess outro;
    // sh -c passes the path as $0. exec 3< keeps the file open on descriptor 3, "aberto" signals
    // readiness, and read blocks until stdin closes.
    outro.start("sh", {"-c", "exec 3<\"$0\"; echo aberto; read x", pdf});
    // Waits up to 30 s for "aberto", so the file is surely open before the update is tried.
    ASSERT_TRUE(outro.waitForReadyRead(30000));
    recusadoEmUso();
    // Closing stdin ends the read, so the shell exits and releases the file.
    outro.closeWriteChannel();
    outro.waitForFinished();
    // Livre, atualiza.
    {
        updates::ClassAtualizacoes r = registro();
        QString situacao;
        EXPECT_TRUE(atualizarPDF(r, situacao));
        EXPECT_EQ(versaoInstalada("Dlls/ZeltaPDF.so"), "10.01.003");
    }
    // Carregado por este programa (a biblioteca fica mapeada até o fim do processo).
    QLibrary biblioteca(pdf);
    ASSERT_TRUE(biblioteca.load());
    // The installed and served versions are now both 10.01.003, yet the in-use message is still
    // expected.
    recusadoEmUso();
}

// The installer runs only when it is signed, is at or above the minimum version, and the operator
// answers yes to the close-program question. It then runs with --silent and the program ends with
// code 0.
TEST_F(InstalacaoComponentes, InstaladorAssinadoRodaComSilentDepoisDaPergunta)
{
    const QString pergunta = "A atualização do componente [Tessela] necessita que o Zelta seja fechado.\r\n"
                             "Deseja encerrar o Zelta e fazer a instalação agora?";
    struct Caso {
        const char *nome;
        QString publicado;
        bool assinado;
        int resposta;
        // Case field: an empty expected message means the run ends in ProgramaEncerrado instead of
        // a returned message.
        QString situacao;  // vazio: o instalador roda e o programa termina
    } casos[] = {
        {"sem assinatura", instaladorTeste(), false, msg::vbYes, "Assinatura inválida"},
        {"abaixo da mínima", componenteTeste("10_1_2_0"), true, msg::vbYes,
         "A versão do servidor (10.01.002) é anterior a versão mínima do requerida pelo Zelta (10.1.3.0), entre em "
         "contador com o suporte."},
        {"operador diz não", instaladorTeste(), true, msg::vbNo, "Instalação cancelada."},
        {"operador diz sim", instaladorTeste(), true, msg::vbYes, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.mostradas.clear();
        mensagens.respostas = {c.resposta};
        publicar(c.publicado, "Tessela.run", c.assinado ? chave.get() : nullptr);
        updates::ClassAtualizacoes r = registro();
        // The update goes over a copy of the controlled rows, with the Tessela row picked by ID
        // and title.
        std::vector<updates::Componente> copia = r.FiltraItensControlados();
        const int id = r.Informacoes(0, "Tessela.so")->ID;
        QString situacao;
        try {
            // The callback keeps the last situation reported. A false result covers every case
            // that does not end the program.
            EXPECT_FALSE(updates::atualizarMarcados(r, copia, {{id, "Tessela"}},
                                                    [&](int, const QString &s) { situacao = s; }));
            EXPECT_EQ(situacao, c.situacao);
        } catch (const ProgramaEncerrado &fim) {
            EXPECT_TRUE(c.situacao.isEmpty());
            EXPECT_EQ(fim.codigo, 0);
            // O instalador roda na pasta de trabalho do sistema, com --silent.
            QFile marca(sistema() + "instalado.txt");
            // Polls up to 300 × 100 ms = 30 s for the marker the installer writes in the system
            // folder.
            for (int i = 0; i < 300 && !marca.exists(); ++i)
                QThread::msleep(100);
            ASSERT_TRUE(marca.open(QIODevice::ReadOnly));
            // The marker holds the arguments the installer received, so this checks that it got
            // exactly --silent.
            EXPECT_EQ(marca.readAll(), "--silent\n");
        }
        // The question appears only for the "no" and "yes" cases. The unsigned and below-minimum
        // cases fail before anything is asked.
        EXPECT_EQ(mensagens.mostradas.size(), c.situacao.startsWith("Instala") || c.situacao.isEmpty() ? 1u : 0u);
        if (!mensagens.mostradas.empty()) {
            EXPECT_EQ(mensagens.mostradas[0].texto, pergunta);
            // The style adds up the Yes/No buttons, the question icon and No as the default
            // button.
            EXPECT_EQ(mensagens.mostradas[0].estilo, msg::vbYesNo + msg::vbQuestion + msg::vbDefaultButton2);
        }
    }
}

// Before printing, a missing PDF component asks to download and an outdated one asks to update. A
// yes opens the updater. The component counts as usable unless it is missing and the answer is no.
TEST_F(InstalacaoComponentes, PerguntasDoDialogoDeImpressao)
{
    publicar(componenteTeste("10_1_3_0"), "ZeltaPDF.so", chave.get());
    // The first case shows the missing component refused: the updater never opens and
    // fVerificarComponentePDF returns false.
    const QString naoInstalado = "O componente (EX Zelta PDF) não está instalado, deseja realizar o download dele agora?";
    const QString desatualizado = "O componente (EX Zelta PDF) está desatualizado, deseja atualizá-lo agora?";
    struct Caso {
        const char *instalado;
        int resposta;
        QString pergunta;  // vazio: nada é perguntado
        bool abreAtualizacoes, usavel;
    } casos[] = {
        {nullptr, msg::vbNo, naoInstalado, false, false},
        {nullptr, msg::vbYes, naoInstalado, true, true},
        {"10_1_1_9", msg::vbNo, desatualizado, false, true},
        {"10_1_1_9", msg::vbYes, desatualizado, true, true},
        {"10_1_2_0", msg::vbYes, {}, false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.instalado ? c.instalado : "sem arquivo") + (c.resposta == msg::vbYes ? " sim" : " não"));
        QDir(sistema()).removeRecursively();
        if (c.instalado)
            instalar(c.instalado);
        mensagens.mostradas.clear();
        mensagens.respostas = {c.resposta};
        updates::ClassAtualizacoes r = registro();
        bool abriu = false;
        // No lugar da janela, o mesmo "Atualizar" sobre o que ela listaria.
        const bool usavel = updates::fVerificarComponentePDF(r, [&] {
            abriu = true;
            r.VerificarAtualizacoes(true);
            std::vector<updates::Componente> copia = r.FiltraItensControlados();
            const int id = r.Informacoes(0, "ZeltaPDF.so")->ID;
            updates::atualizarMarcados(r, copia, {{id, "EX Zelta PDF"}}, [](int, const QString &) {});
        });
        EXPECT_EQ(abriu, c.abreAtualizacoes);
        EXPECT_EQ(usavel, c.usavel);
        // An empty expected question means no dialog at all.
        ASSERT_EQ(mensagens.mostradas.size(), c.pergunta.isEmpty() ? 0u : 1u);
        if (!c.pergunta.isEmpty()) {
            EXPECT_EQ(mensagens.mostradas[0].texto, c.pergunta);
            EXPECT_EQ(mensagens.mostradas[0].estilo, msg::vbYesNo + msg::vbQuestion);
        }
    }
    // Sem linha no registro e sem arquivo: a mensagem de DLL que falta.
    updates::ClassAtualizacoes vazio(pastas(), {}, {});
    mensagens.mostradas.clear();
    QDir(sistema()).removeRecursively();
    EXPECT_FALSE(updates::fVerificarComponentePDF(vazio, [] {}));
    ASSERT_EQ(mensagens.mostradas.size(), 1u);
    EXPECT_EQ(mensagens.mostradas[0].texto, "A DLL necessária a execução de , não foi encontrada na pasta DLLs.");
    EXPECT_EQ(mensagens.mostradas[0].estilo, msg::vbCritical);
}

// Runs the command-line tool's "componentes" command to list the rows, then to update one by file
// name, with and without a public key.
TEST_F(InstalacaoComponentes, ZeltaCliComponentes)
{
    instalar("10_1_2_0");
    publicar(componenteTeste("10_1_3_0"), "ZeltaPDF.so", chave.get());
    auto cli = [&](const QStringList &args) {
        QProcess p;
        p.setProcessEnvironment(ambienteCli(pasta.path()));
        p.setWorkingDirectory(sistema());
        p.start(QStringLiteral(ZELTA_CLI), QStringList{"componentes"} + args);
        // Allows up to 120 s for the process, and returns its exit code and standard output.
        p.waitForFinished(120000);
        return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()));
    };
    const auto lista = cli({});
    EXPECT_EQ(lista.first, 0);
    // The listing is tab-separated with this header.
    EXPECT_TRUE(lista.second.startsWith("Titulo\tArquivo\tCaminhoLocal\tVersaoMinima\tVersaoAtual\tControlar\tObrigatoria\n"));
    // The file name is shown in upper case, the minimum version in full form and the current
    // version in short form.
    EXPECT_TRUE(lista.second.contains("EX Zelta PDF\tZELTAPDF.SO\t" + sistema() + "Dlls/ZeltaPDF.so\t10.1.2.0\t10.01.002\tSim\tNão\n"))
        << lista.second.toStdString();
    // The name is given in lower case and still matches the ZeltaPDF.so row.
    const auto atualizado = cli({"--servidor", servidor(), "--chave", chave->publica, "--atualizar", "zeltapdf.so"});
    EXPECT_EQ(atualizado.first, 0);
    EXPECT_TRUE(atualizado.second.endsWith("EX Zelta PDF: EX Zelta PDF foi atualizado para versão (10.01.003).\n"))
        << atualizado.second.toStdString();
    const auto semChave = cli({"--servidor", servidor(), "--atualizar", "ZeltaPDF.so"});
    // Without --chave the update fails, and the process exits with code 1.
    EXPECT_EQ(semChave.first, 1);
    EXPECT_TRUE(semChave.second.contains("EX Zelta PDF: Falta a chave pública")) << semChave.second.toStdString();
}

// Dependencies install next to the component only when they are signed and stay inside the
// component's download folder.
TEST_F(InstalacaoComponentes, DependenciasSoAssinadasEAoLadoDoComponente)
{
    instalar("10_1_2_0");
    publicar(componenteTeste("10_1_3_0"), "ZeltaPDF.so", chave.get());
    publicar(componenteTeste("10_1_1_9"), "Extra.so", chave.get());
    publicar(componenteTeste("10_1_1_9"), "SemAssinatura.so", nullptr);
    QDir().mkpath(caminho("site/download/zelta10"));
    // Published under a name that starts with ../, to reach outside the folder.
    publicar(componenteTeste("10_1_1_9"), "../Fora.so", chave.get());
    updates::ClassAtualizacoes r = registro();
    QString situacao;
    EXPECT_TRUE(updates::Func_Atualizar_Modulos(r.contexto(), "EX Zelta PDF", "Dlls/ZeltaPDF.so",
                                                servidor() + "download/zelta10/customizacoes/ZeltaPDF.so", situacao,
                                                " Extra.so, SemAssinatura.so ,../Fora.so"));
    // The update still succeeds. Only Extra.so joins Dlls/, while the unsigned file and the ../
    // one are left out.
    EXPECT_EQ(fotografia().keys(), QStringList({"Backup/ZeltaPDF.so", "Dlls/Extra.so", "Dlls/ZeltaPDF.so"}));
}
