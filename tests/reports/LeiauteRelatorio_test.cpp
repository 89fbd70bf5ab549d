// As regras de posição do relatório da grade sobre uma impressora que anota o
// que recebe e mede cada caractere com 100 twips: colunas estreitas fora,
// recuo de 180, textos cortados, alinhados à direita, separadores e quebras.
#include "Auxiliar.h"

#include "reports/Destino.h"
#include "reports/ImprimirGrade.h"

namespace {

// A Destino that records printed text as "x,y text", along with lines, page breaks, the end of the
// document and a discard. Each character is 100 wide and each line is altura high; the sheet is
// 10000 wide and 1440 + 2400 = 3840 high.
class ImpressoraAnotada : public reports::Destino {
public:
    QStringList anotado;
    double altura = 200;  // de "M"
    double larguraFolha = 10000, alturaFolha = 1440 + 12 * 200;  // 12 linhas por folha

    bool ehPapel() const override { return true; }
    void Imprimir(const QString &texto, bool novaLinha) override
    {
        // Blank text is not recorded but still advances x. For example, printing "L2" without a
        // new line at x 0 moves x to 200; printing with a new line resets x to 0 and adds altura
        // to y.
        if (!texto.trimmed().isEmpty())
            anotado << QString("%1,%2 %3").arg(x_).arg(y_).arg(texto);
        x_ = novaLinha ? 0 : x_ + TextWidth(texto);
        y_ += novaLinha ? altura : 0;
    }
    // Only x1, x2 and y1 are recorded; y2 is ignored.
    void Linha(double x1, double y1, double x2, double) override { anotado << QString("linha %1-%2 em %3").arg(x1).arg(x2).arg(y1); }
    void Fundo(double, double, double, double, int) override {}
    // Resets both coordinates, so positions on each sheet start again from 0; this is why "Total
    // 1" can show up at y 1200 on a later sheet.
    void NewPage() override
    {
        anotado << "folha";
        x_ = y_ = 0;
    }
    double TextWidth(const QString &texto) override { return 100.0 * texto.size(); }
    double TextHeight(const QString &) override { return altura; }
    double ScaleWidth() override { return larguraFolha; }
    double ScaleHeight() override { return alturaFolha; }
    double CurrentX() override { return x_; }
    void setCurrentX(double x) override { x_ = x; }
    double CurrentY() override { return y_; }
    void setCurrentY(double y) override { y_ = y; }
    QString FontName() override { return nome_; }
    void setFontName(const QString &nome) override { nome_ = nome; }
    double FontSize() override { return tamanho_; }
    void setFontSize(double tamanho) override { tamanho_ = tamanho; }
    bool FontBold() override { return false; }
    void setFontBold(bool) override {}
    // Always reports orientation 1 and ignores changes.
    int Orientation() override { return 1; }
    void setOrientation(int) override {}
    // Always succeeds and records "fim", so a missing "fim" means the report never finished the
    // document.
    bool EndDoc(QString &) override
    {
        anotado << "fim";
        return true;
    }
    void KillDoc() override { anotado << "descartado"; }

private:
    double x_ = 0, y_ = 0, tamanho_ = 10;
    QString nome_;
};

// Colunas: A (1000, à esquerda), B (150, fica fora), C (2000, à direita),
// D (1000, data dd/mm/yyyy); as partes da folha são 25, 50 e 25 %.
class GradeFixa : public reports::GradeRelatorio {
public:
    int linhasGrade = 3;
    bool estreitas = false;  // todas com 180 twips
    QString legenda() const override { return "Grade"; }
    QString legendaJanela() const override { return "Janela"; }
    std::vector<reports::ColunaRelatorio> colunas() const override
    {
        if (estreitas)
            return {{"A", true, 180, false, "", 0}, {"B", false, 2000, false, "", 1}};
        // The fields hold name, visibility, width, right alignment, format and index. With
        // estreitas, A is 180 wide and B is hidden, and the test expects no column to be
        // printable.
        return {{"A", true, 1000, false, "", 0}, {"B", true, 150, false, "", 1}, {"C", true, 2000, true, "", 2},
                {"D", true, 1000, false, "dd/mm/yyyy", 3}};
    }
    long linhas() override { return linhasGrade; }
    // Column 2 holds 1234.5 × (row + 1). Row 0 prints as "1.234,500", 9 characters, so it
    // right-aligns to 7500 − 900 = 6600. Row 1 prints as "2.469", so it starts at 7000.
    jet::formato::Valor valor(long linha, int coluna) override
    {
        jet::formato::Valor v;
        if (coluna == 2)
            v.numero = 1234.5 * (linha + 1);
        v.texto = coluna == 0 ? (linha == 0 ? "UMA DESCRIÇÃO LONGA DEMAIS PARA A COLUNA" : "L" + QString::number(linha + 1))
                              : coluna == 2 ? QString::number(*v.numero) : "x";
        return v;
    }
    // Only the date column has grid text; it comes quoted, and the report prints it without the
    // quotes.
    QString texto(long, int coluna) override { return coluna == 3 ? "'13/05/2024'" : QString(); }
};

class LeiauteRelatorio : public ComMensagens {
protected:
    // The raw pointer is taken before the unique_ptr is handed to ImpressoraRelatorio, so the
    // tests can read the recorded entries afterwards.
    reports::ResultadoRelatorio imprimir(int separador = 0, QStringList totais = {"Total 1", "Total 2"})
    {
        estado.LinhaSeparadoraCada = separador;
        auto anotada = std::make_unique<ImpressoraAnotada>();
        impressora = anotada.get();
        estado.ImpressoraRelatorio.Inicializar(std::move(anotada));
        contexto.progresso = &progresso;
        contexto.versaoSistema = "10.01.001";
        return reports::ImprimirGrade(estado, grade, totais, contexto);
    }
    QStringList dados() const
    {
        QStringList r;
        for (const QString &a : impressora->anotado)
            if (a.contains(QRegularExpression("^\\d+,\\d+ (L\\d+|UMA.*|[0-9.,]+|13/05/2024)$")) && !a.contains("Pág."))
                r << a;
        return r;
    }
    reports::EstadoImpressao estado;
    reports::ContextoRelatorio contexto;
    reports::ProgressoSemJanela progresso;
    GradeFixa grade;
    ImpressoraAnotada *impressora = nullptr;
};

}  // namespace

TEST_F(LeiauteRelatorio, ColunasPosicoesECortes)
{
    // Rows start at y 1000 and are 200 apart. With 3 rows ending at 1400, a blank line at 1600
    // puts the totals at 1800 and 2000.
    ASSERT_EQ(imprimir(), reports::ResultadoRelatorio::Entregue);
    // O cabeçalho: título, traço, legendas (B fica fora).
    EXPECT_TRUE(impressora->anotado.contains("0,200 Janela [Grade]"));
    EXPECT_TRUE(impressora->anotado.contains("linha 0-10000 em 400"));
    EXPECT_TRUE(impressora->anotado.contains("0,600 A"));
    // C ends at 25 + 50 = 75 % of 10000, which is 7500. The one-character label therefore starts
    // at 7400.
    EXPECT_TRUE(impressora->anotado.contains("7400,600 C"));  // termina na borda direita, 7500
    EXPECT_TRUE(impressora->anotado.contains("7680,600 D"));  // 7500 + 180 de recuo
    EXPECT_FALSE(impressora->anotado.join('|').contains(" B"));
    // A primeira coluna começa em 0 e é cortada em (25 - 1) % da folha: 24
    // caracteres; os números terminam em 7500; a data sai sem as aspas da grade.
    EXPECT_EQ(dados().mid(0, 5), QStringList({"0,1000 UMA DESCRIÇÃO LONGA DEMA", "6600,1000 1.234,500", "7680,1000 13/05/2024",
                                             "0,1200 L2", "7000,1200 2.469"}));
    // Os totais depois de uma linha em branco; o documento termina.
    EXPECT_EQ(impressora->anotado.mid(impressora->anotado.size() - 3), QStringList({"0,1800 Total 1", "0,2000 Total 2", "fim"}));
}

TEST_F(LeiauteRelatorio, SeparadoresQuebrasETotaisNaFolhaSeguinte)
{
    // 24 rows with a separator every 5 rows and 12 rows per sheet. Row 5 sits at 1800 with its
    // line at 2000, and row 10 sits at 2800 with its line at 3000. Two full sheets leave the
    // totals for a third sheet, whose header draws the rule at 400 again.
    grade.linhasGrade = 24;
    ASSERT_EQ(imprimir(5), reports::ResultadoRelatorio::Entregue);
    // 12 linhas por folha: traços abaixo das linhas 5 e 10 de cada folha, nunca depois da 12.
    QStringList tracos = impressora->anotado.filter(QRegularExpression("^linha|^folha"));
    EXPECT_EQ(tracos, QStringList({"linha 0-10000 em 400", "linha 0-10000 em 2000", "linha 0-10000 em 3000", "folha",
                                   "linha 0-10000 em 400", "linha 0-10000 em 2000", "linha 0-10000 em 3000", "folha",
                                   "linha 0-10000 em 400"}))
        << impressora->anotado.join('\n').toStdString();
    // A folha estava cheia: os totais foram para uma folha nova, com cabeçalho.
    EXPECT_TRUE(impressora->anotado.contains("0,1200 Total 1"));
}

TEST_F(LeiauteRelatorio, SemColunasSemLinhasEFonteQueNaoDimensiona)
{
    // The cases share grade, so order matters: the second case resets estreitas, and the third
    // restores linhasGrade.
    struct Caso {
        std::function<void()> preparar;
        const char *mensagem;
        const char *anotacao;
    };
    const Caso casos[] = {
        {[this] { grade.estreitas = true; }, "Nenhuma Coluna está Visível para Impressão", nullptr},
        {[this] {
             grade.estreitas = false;
             grade.linhasGrade = 0;
         }, "Não existem dados para impressão do relatório.", "descartado"},
        {[this] {
             grade.linhasGrade = 3;
             impressora->altura = 60;
         },
         "Ocorreu um erro no dimensionamento da fonte de Impressão do Relatório., Esta impressão será cancelada. ",
         "descartado"},
    };
    for (const Caso &c : casos) {
        mensagens.mostradas.clear();
        auto anotada = std::make_unique<ImpressoraAnotada>();
        impressora = anotada.get();
        // preparar runs after impressora points at the new printer, so the third case changes the
        // height of the printer about to be used.
        c.preparar();
        estado.ImpressoraRelatorio.Inicializar(std::move(anotada));
        contexto.progresso = &progresso;
        QStringList totais{"Total"};
        EXPECT_EQ(reports::ImprimirGrade(estado, grade, totais, contexto), reports::ResultadoRelatorio::NaoImpresso);
        EXPECT_EQ(ultimaMensagem(), c.mensagem);
        if (c.anotacao)
            EXPECT_TRUE(impressora->anotado.contains(c.anotacao));
        else
            EXPECT_TRUE(impressora->anotado.isEmpty());
        // None of the cases finishes the document. The first records nothing; the others discard
        // it, and every case still resets the totals.
        EXPECT_FALSE(impressora->anotado.contains("fim"));
        EXPECT_EQ(totais, QStringList{QString()});
        EXPECT_FALSE(estado.ImprimindoRelatorio);
    }
}
