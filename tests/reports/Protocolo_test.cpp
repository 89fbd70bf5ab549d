// O protocolo de comandos do Zelta PDF contra o componente de verdade:
// textos dos comandos, unidades, números e respostas.
#include "Auxiliar.h"
#include "LeituraPdf.h"

#include "reports/ClassDllPDF.h"
#include "reports/ComandosPdf.h"
#include "reports/ErroImpressao.h"
#include "updates/ClassAtualizacoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Each test gets a folder with the components copied in. XDG_CACHE_HOME is set to a cache inside
// that folder, and TearDown unsets it so it does not outlive the fixture.
class ProtocoloPdf : public ComMensagens {
protected:
    void SetUp() override
    {
        ComMensagens::SetUp();
        // This is set in the test process itself because ClassDllPDF loads the component here, not
        // in a child process.
        qputenv("XDG_CACHE_HOME", caminho("cache").toUtf8());
        copiarComponentes(pasta.path());
    }
    void TearDown() override
    {
        qunsetenv("XDG_CACHE_HOME");
        ComMensagens::TearDown();
    }
    updates::ClassAtualizacoes registro() const
    {
        // Registrar runs before any ContextoPdf is built. contexto keeps a pointer to r, so r must
        // outlive the ClassDllPDF made from it.
        updates::ClassAtualizacoes r(updates::pastasDoSistema(pasta.path()), {}, caminho("zelta-vasilhames"));
        r.Registrar();
        return r;
    }
    reports::ContextoPdf contexto(updates::ClassAtualizacoes &r) const
    {
        return {&r, pasta.path() + "/", {{"DbTipo", "0"}, {"DbSenha", "segredo"}}};
    }
};

// Returns the ErroImpressao number that Executar throws, or 0 if the command ran without throwing.
int erroDe(reports::ClassDllPDF &pdf, const QString &comando)
{
    try {
        pdf.Executar(comando);
    } catch (const reports::ErroImpressao &e) {
        return e.numero;
    }
    return 0;
}

}  // namespace

TEST_F(ProtocoloPdf, ComandosUnidadesERespostasNoComponente)
{
    updates::ClassAtualizacoes r = registro();
    reports::ClassDllPDF pdf(contexto(r));
    ASSERT_TRUE(pdf.Inicializado());
    EXPECT_FALSE(pdf.ErroDll);
    EXPECT_TRUE(mensagens.mostradas.empty());
    // O programa carrega a cópia do usuário, não a da pasta do programa.
    EXPECT_TRUE(QFileInfo::exists(caminho("cache/Zelta/Dlls/ZeltaPDF.so")));

    namespace c = reports::comando;
    struct Caso {
        QString comando;        // como o programa o monta
        const char *texto;      // o que o componente recebe
        const char *resposta;   // o que ele responde ("" para nada)
    };
    // Each case checks the command text built by reports::comando and then the component's reply.
    // Positions are given in twips and sent in points, one twentieth: DrawLine(1000, …) becomes 50
    // and 1234 becomes 61.7. Written values use a decimal comma (numeroRegional), while replies
    // come back with a dot.
    const Caso casos[] = {
        {c::DrawLine(1000, 2000, 5000, 2000), "DrawLine:50,100,250,100", ""},
        {c::FillRectangle(20, 30, 250, 10, 255), "FillRectangle:1,1.5,12.5,0.5,255", ""},
        {c::escrever("CurrentX", reports::numeroRegional(250 * reports::kPontosPorTwip)), "CurrentX:=12,5", ""},
        {c::ler("CurrentX"), "CurrentX.Get", "12.5"},
        {c::escrever("CurrentY", reports::numeroRegional(1234 * reports::kPontosPorTwip)), "CurrentY:=61,7", ""},
        {c::ler("CurrentY"), "CurrentY.Get", "61.7"},
        {c::escrever("DrawWidth", reports::numeroRegional(1 * reports::kPontosPorLarguraLinha)), "DrawWidth:=0,12", ""},
        {c::ler("DrawWidth"), "DrawWidth.Get", "0.12"},
        {c::escrever("FontName", "Times New Roman"), "FontName:=Times New Roman", ""},
        {c::escrever("FontSize", reports::numeroRegional(25)), "FontSize:=25", ""},
        // Dois espaços da Times a 25 pontos: 12,5 pontos.
        {c::TextWidth("  "), "TextWidth:  ", "12.5"},
        {c::escrever("FontBold", "True"), "FontBold:=True", ""},
        {c::ler("FontBold"), "FontBold.Get", "True"},
        {c::escrever("FillColor", "65280"), "FillColor:=65280", ""},
        {c::ler("FillColor"), "FillColor.Get", "65280"},
        {c::DrawText("Olá, mundo", false), "DrawText:False,Olá, mundo", ""},
        {c::DrawText("fim", true), "DrawText:True,fim", ""},
        {c::ler("CurrentX"), "CurrentX.Get", "0"},
        {c::ler("Orientation"), "Orientation.Get", "1"},
    };
    for (const Caso &k : casos) {
        // The text is compared before it is sent, so a wrong builder fails here even if the
        // component accepts it. An empty expected reply means no reply.
        EXPECT_EQ(k.comando, QString::fromUtf8(k.texto));
        EXPECT_EQ(pdf.Executar(k.comando), QString::fromUtf8(k.resposta)) << k.texto;
    }

    // As mesmas medidas pelas operações do escritor, em twips.
    pdf.setFontBold(false);
    EXPECT_DOUBLE_EQ(pdf.TextWidth("  "), 250);
    pdf.setCurrentX(250);
    EXPECT_DOUBLE_EQ(pdf.CurrentX(), 250);
    EXPECT_DOUBLE_EQ(pdf.DrawWidth(), 1);
    const double largura = pdf.ScaleWidth(), altura = pdf.ScaleHeight();
    // 595 − 2·18 = 559 points, times 20 = 11180 twips.
    EXPECT_DOUBLE_EQ(largura, (595 - 36) * 20);  // A4 menos um quarto de polegada de cada lado
    EXPECT_GT(pdf.TextHeight("M"), 80);
    pdf.setOrientation(2);
    EXPECT_EQ(pdf.Orientation(), 2);
    pdf.NewPage();
    // After NewPage the width should equal the portrait height read before the change, within one
    // twip.
    EXPECT_NEAR(pdf.ScaleWidth(), altura, 1);

    // An unknown command, a value that is not a number and an unknown property all raise
    // kErroAutomacao.
    EXPECT_EQ(erroDe(pdf, "Girar:90"), reports::kErroAutomacao);
    EXPECT_EQ(erroDe(pdf, "CurrentX:=doze"), reports::kErroAutomacao);
    EXPECT_EQ(erroDe(pdf, "Cor.Get"), reports::kErroAutomacao);

    pdf.Salvar(caminho("protocolo.pdf"));
    // There are two pages: the first and the one opened by NewPage. "Olá, mundofim" shows that
    // DrawText with false kept the cursor after its text, so "fim" continued on the same line.
    EXPECT_EQ(folhasPdf(caminho("protocolo.pdf")), 2);
    EXPECT_TRUE(textoPdf(caminho("protocolo.pdf"), 1).contains("Olá, mundofim"));
}

TEST_F(ProtocoloPdf, ComponenteFaltandoNaoDerrubaOPrograma)
{
    {
        // Without ZeltaPDF.so the constructor does not throw. It sets ErroDll instead, and later
        // commands raise kErroObjetoAusente.
        QFile::remove(caminho("Dlls/ZeltaPDF.so"));
        updates::ClassAtualizacoes r = registro();
        reports::ClassDllPDF pdf(contexto(r));
        EXPECT_FALSE(pdf.Inicializado());
        EXPECT_TRUE(pdf.ErroDll);
        EXPECT_EQ(erroDe(pdf, "NewPage:"), reports::kErroObjetoAusente);
        EXPECT_TRUE(mensagens.mostradas.empty());  // quem avisa é o diálogo de impressão
    }
    {
        // Sem a Tessela o escritor nem tenta.
        copiarComponentes(pasta.path());
        QFile::remove(caminho("Dlls/Tessela.so"));
        updates::ClassAtualizacoes r = registro();
        reports::ClassDllPDF pdf(contexto(r));
        EXPECT_FALSE(pdf.Inicializado());
        // The registro records that Tessela was checked and found missing.
        EXPECT_TRUE(r.TesselaTestada);
        EXPECT_FALSE(r.TesselaDisponivel);
    }
    {
        // Um arquivo que não é componente no lugar do Zelta PDF.
        copiarComponentes(pasta.path());
        QFile lixo(caminho("Dlls/zeltapdf.so"));
        QFile::remove(caminho("Dlls/ZeltaPDF.so"));
        ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
        lixo.write("nada aqui");
        lixo.close();
        // The cached copy from the earlier blocks is removed as well, so it cannot be loaded from
        // there either.
        QFile::remove(caminho("cache/Zelta/Dlls/ZeltaPDF.so"));
        updates::ClassAtualizacoes r = registro();
        reports::ClassDllPDF pdf(contexto(r));
        EXPECT_FALSE(pdf.Inicializado());
    }
}
