/*
 * Checks theme resolution in ui::Temas and the state helpers of the command bar in
 * ui::BarraComandos. resolverTema runs once per case, with or without Office2013.dll in the
 * folder. It may rewrite the id passed by reference and it sets the global CorLinhaAlternada, so
 * each case reads that value right after the call. The bar test builds six buttons and then checks
 * visibility, marking, enabling and shortcuts, each step starting from the state the one before
 * left.
 */
#include "Auxiliar.h"

#include "ui/BarraComandos.h"
#include "ui/Temas.h"
#include "util/Ambiente.h"

#include <QDir>
#include <QFile>

class Temas : public ComMensagens {};

TEST_F(Temas, RetornosDoTema)
{
    struct {
        int id;
        bool comOffice2013;
        int idFinal;
        int visual;
        int corAlternada;
    } casos[] = {
        {0, true, 2899, 12, 15658218},
        {0, false, 2902, 1, 16575196},
        {2899, false, 2902, 1, 16575196},  // recurso faltando
        {2894, false, 2894, 2, 16575196},  // fora da tabela
        {2897, true, 2902, 1, 16575196},   // Office2010.dll faltando
        {2901, false, 2901, 0, 16575196},
    };
    QDir().mkpath(caminho("Dlls"));
    for (const auto &c : casos) {
        // Removed on every pass so a case without the file does not see the previous case's copy.
        // Only its presence matters: it is created empty.
        QFile::remove(caminho("Dlls/Office2013.dll"));
        if (c.comOffice2013) {
            QFile f(caminho("Dlls/Office2013.dll"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // A copy is passed because resolverTema writes the final id back into it, e.g. 0 becomes
        // 2899 with the file and 2902 without it.
        int id = c.id;
        const ui::LinhaTema linha = ui::resolverTema(id, util::pastaComSeparador(pasta.path()));
        EXPECT_EQ(id, c.idFinal) << c.id;
        EXPECT_EQ(linha.visual, c.visual) << c.id;
        EXPECT_EQ(ui::CorLinhaAlternada, c.corAlternada) << c.id;
    }
    EXPECT_EQ(ui::fundoTematico(2899), 16777215);
    EXPECT_EQ(ui::fundoTematico(2902), ui::kCorFaceBotao);
    EXPECT_EQ(ui::aparenciaControles(2894).controle, 1);
    EXPECT_EQ(ui::aparenciaControles(2896).aba, 12);
    EXPECT_EQ(ui::corLinhaAlternadaDoTema(2892), 15066597);
}

TEST(BarraComandos, EstadosEAtalhos)
{
    ui::Barra b;
    ui::pAdicionarBotao(b, 70, "&Seleção", "", true, false);
    ui::pAdicionarBotao(b, 71, "&Compras", "", true, false);
    ui::pAdicionarBotao(b, 73, "&Resumo", "", true, true);
    ui::pAdicionarBotao(b, 74, "&Imprimir", "", true, false);
    ui::pAdicionarBotao(b, 77, "E&xportar", "", true, false);
    ui::pAdicionarBotao(b, 78, "Fil&trar Seleção", "", true, false);
    auto visiveis = [&] {
        QString s;
        for (const auto &x : b.botoes)
            s += x.visivel ? '1' : '0';
        return s;
    };
    // One character per button, in the order they were added. After 70 only the first three are
    // visible.
    ui::pEstadoBotoes(b, 70);
    EXPECT_EQ(visiveis(), "111000");
    ui::pEstadoBotoes(b, 71);
    EXPECT_EQ(visiveis(), "111111");
    ui::pEstadoBotoes(b, 73);
    EXPECT_EQ(visiveis(), "111100");
    ui::pEstadoBotoes(b, 77);
    EXPECT_EQ(visiveis(), "111100");

    int pos = 0;
    ui::pMarcarBotao(b, pos);
    EXPECT_EQ(pos, 1);
    EXPECT_TRUE(b.botoes[0].marcado);
    // Disabling clears the mark. Button 0 stays enabled while button 5 does not.
    ui::pHabilitarBotoes(b, false);
    EXPECT_FALSE(b.botoes[0].marcado);
    EXPECT_TRUE(b.botoes[0].habilitado);
    EXPECT_FALSE(b.botoes[5].habilitado);
    ui::pHabilitarBotoes(b, true);
    // Re-enables and shows all six buttons so the shortcut checks start from a known state.
    ui::pEstadoBotoes(b, 71);

    bool consumida = false;
    // With 4, a mnemonic letter returns its button's id. 'Q' has no button and still comes back
    // consumed, while 1 returns 0 and leaves consumida false.
    EXPECT_EQ(ui::pExecutarAtalho(b, 'S', 4, consumida), 70);
    EXPECT_EQ(ui::pExecutarAtalho(b, 'T', 4, consumida), 78);
    EXPECT_EQ(ui::pExecutarAtalho(b, 'Q', 4, consumida), 0);
    EXPECT_TRUE(consumida);
    EXPECT_EQ(ui::pExecutarAtalho(b, 'S', 1, consumida), 0);
    EXPECT_FALSE(consumida);
    // The shortcut of a disabled button returns 0.
    b.botoes[5].habilitado = false;
    EXPECT_EQ(ui::pExecutarAtalho(b, 'T', 4, consumida), 0);
}
