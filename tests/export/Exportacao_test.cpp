#include "Auxiliar.h"
#include "LerPlanilha.h"

#include "export/Exportar.h"
#include "export/FormatosPlanilha.h"
#include "export/GradeExportada.h"
#include "export/ModeloExportacao.h"
#include "export/Planilha.h"
#include "query/ConsultaOperacoes.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QStandardItemModel>
#include <optional>

namespace {

QByteArray ler(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

exportacao::Cabecalho cabecalhoFixo(const QString &legendaJanela)
{
    return {QStringLiteral("Distribuidora de Bebidas Água Viva Ltda"), QStringLiteral("10.01.001"), legendaJanela,
            QDateTime(QDate(2024, 5, 31), QTime(9, 5, 40))};
}

// As linhas do modelo da página, em Windows-1252 (ã = E3, ç = E7, õ = F5, é = E9, Á = C1).
const QByteArray kCabecalhoPagina =
    "<HTML>\r\n"
    "<BODY>\r\n"
    "<FONT SIZE=\"1\">Distribuidora de Bebidas \xC1gua Viva Ltda  -  Zelta - Gest\xE3o Comercial Vers\xE3o 10.01.001"
    " - 31/05/24 - 09:05<BR>\r\n";

}  // namespace

TEST(ModeloExportacao, BytesExatos)
{
    const QByteArray esperado = kCabecalhoPagina
                                + "Consulta Opera\xE7\xF5"
                                  "es de 01/05/2024 at\xE9 31/05/2024 [{SSREPLACE CAPTION}]</FONT><BR><BR>\r\n"
                                  "<TABLE width=\"100%\" Border =\"1\" cellspacing = \"0\" cellpadding = \"0\">\r\n"
                                  "  <TR>\r\n"
                                  "    <TD>{SSREPLACE field =* CAPTION COLHEAD B EM SIZE COLOR BGCOLOR ALIGN}</TD>\r\n"
                                  "  </TR>\r\n"
                                  "  <TR>\r\n"
                                  "    <TD>{SSREPLACE field =* DATA B EM SIZE COLOR BGCOLOR ALIGN}</TD>\r\n"
                                  "  </TR>\r\n"
                                  "</TABLE>\r\n"
                                  "</BODY>\r\n"
                                  "</HTML>\r\n";
    EXPECT_EQ(exportacao::textoModelo(cabecalhoFixo("Consulta Operações de 01/05/2024 até 31/05/2024")), esperado);
}

TEST(FormatosPlanilha, LetrasEFormatos)
{
    const std::pair<int, const char *> letras[] = {{0, "A"},   {25, "Z"},   {26, "AA"},  {51, "AZ"},
                                                   {52, "BA"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto &[n, letra] : letras)
        EXPECT_EQ(exportacao::letraColuna(n), letra) << n;
    using exportacao::FormatoPlanilha;
    const std::pair<const char *, FormatoPlanilha> formatos[] = {{"Currency", FormatoPlanilha::Moeda},
                                                                 {"STANDARD", FormatoPlanilha::Moeda},
                                                                 {"", FormatoPlanilha::Texto},
                                                                 {"0.00", FormatoPlanilha::Texto},
                                                                 {"dd/mm/yyyy", FormatoPlanilha::ComoLido}};
    for (const auto &[formato, esperado] : formatos)
        EXPECT_EQ(exportacao::formatoNaPlanilha(formato), esperado) << formato;
}

// A consulta real sobre o banco de demonstração, com duas linhas de maio.
class ExportacaoConsulta : public ComProgramaDemo {
protected:
    void SetUp() override
    {
        ComProgramaDemo::SetUp();
        jet::Database &banco = sessao.camada().BancoDados;
        banco.Execute("INSERT INTO Tabela_Vasilhames (Codigo, Dia, Funcionario, Codigo_Vasilhame, Quantidade) "
                      "VALUES (7, #05/02/2024 10:00:00#, 2, '0010', 3)");
        banco.Execute("INSERT INTO Tabela_Vasilhames (Codigo, Dia, Funcionario, Codigo_Vasilhame, Quantidade, "
                      "QuantidadeBaixada, DataBaixa, Num_NF) VALUES (8, #05/03/2024 11:30:00#, 2, 'GAR600', 2.5, 1, "
                      "#05/04/2024#, 77)");
        // Depois da partida: ela refaz a camada de dados.
        consulta.emplace(sessao.camada().BancoDados, false);
        criterios.dataIni = "01/05/2024";
        criterios.dataFim = "31/05/2024";
        ASSERT_EQ(consulta->Consulta(criterios), query::ConsultaOperacoes::Resultado::Linhas);
        contexto = {pasta.path() + "/", cabecalhoFixo("Consulta Operações" + query::textoPeriodo(criterios)),
                    perfilCalcDosTestes()};
    }
    QString exportar(const QString &tipo, const QString &arquivo, QStringList &totais)
    {
        exportacao::GradeExportada grade =
            exportacao::gradeDaConsulta(consulta->modelo(), query::Criar_Caption(criterios));
        return exportacao::exportarPara(tipo, arquivo, grade, totais, contexto);
    }

    query::Criterios criterios;
    std::optional<query::ConsultaOperacoes> consulta;
    exportacao::ContextoExportacao contexto;
};

namespace {
QByteArray celula(const char *alinhamento, const char *atributos, const char *texto, const char *cor = "#000000")
{
    return QByteArray("    <TD ALIGN=\"") + alinhamento + "\" BGCOLOR=\"#FFFFFF\"" + atributos
           + "><FONT SIZE=\"1\" COLOR=\"" + cor + "\">" + texto + "</FONT></TD>\r\n";
}
const char *kTexto = " sdnum=\"1046;0;@\"";
}  // namespace

TEST_F(ExportacaoConsulta, PaginaPequenaComResumoEComUmaLinhaSo)
{
    QByteArray pagina = kCabecalhoPagina
                        + "Consulta Opera\xE7\xF5"
                          "es de 01/05/2024 at\xE9 31/05/2024 [Consulta Opera\xE7\xF5"
                          "es]</FONT><BR><BR>\r\n"
                          "<TABLE width=\"100%\" Border =\"1\" cellspacing = \"0\" cellpadding = \"0\">\r\n"
                          "  <TR>\r\n";
    // Títulos: a coluna da ordenação ("Dia") em vermelho.
    pagina += celula("center", kTexto, "Recibo") + celula("center", kTexto, "Dia", "#FF0000")
              + celula("center", kTexto, "Funcion\xE1rio") + celula("center", kTexto, "Vasilhame")
              + celula("center", kTexto, "Descri\xE7\xE3o") + celula("center", kTexto, "Qtd Recebida")
              + celula("center", kTexto, "Qtd Baixada") + celula("center", "", "Data Baixa")
              + celula("center", kTexto, "N\xFAmero NF") + "  </TR>\r\n";
    pagina += "  <TR>\r\n" + celula("center", kTexto, "7") + celula("center", kTexto, "'02/05/2024 10:00:00'")
              + celula("left", kTexto, "MARIA") + celula("left", kTexto, "'0010'")
              + celula("left", kTexto, "ENGRADADO CERVEJA BRAHMA 1 LITRO COM 12") + celula("right", kTexto, "3")
              + celula("right", kTexto, "") + celula("center", "", "") + celula("center", kTexto, "") + "  </TR>\r\n";
    pagina += "  <TR>\r\n" + celula("center", kTexto, "8") + celula("center", kTexto, "'03/05/2024 11:30:00'")
              + celula("left", kTexto, "MARIA") + celula("left", kTexto, "'GAR600'")
              + celula("left", kTexto, "GARRAFA DE VIDRO \xC2MBAR 600ML RETORN\xC1VEL") + celula("right", kTexto, "2,5")
              + celula("right", kTexto, "1") + celula("center", "", "'04/05/2024'") + celula("center", kTexto, "77")
              + "  </TR>\r\n";
    pagina += "</TABLE>\r\n";
    const QByteArray fim = "</BODY>\r\n</HTML>\r\n";
    const QByteArray resumo =
        "<TABLE width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
        "<TR>\r\n<FONT COLOR=\"#000000\" SIZE=\"1\">Total de vasilhames recebidos 5,5\r\n</TR>\r\n"
        "<TR>\r\n<FONT COLOR=\"#000000\" SIZE=\"1\">Total de vasilhames baixados 1\r\n</TR>\r\n"
        "</TABLE>\r\n";

    QStringList totais = consulta->Gerar_Totais();
    ASSERT_EQ(exportar("HTML", "Maio.htm", totais), "");
    EXPECT_EQ(ler(caminho("Maio.htm")), pagina + resumo + fim);
    EXPECT_EQ(totais, QStringList{QString()});  // usado e devolvido ao estado vazio
    EXPECT_FALSE(QFile::exists(caminho("Maio.htm_")));
    EXPECT_TRUE(QFile::exists(caminho("Html/Template.html")));

    // Uma linha só de resumo: a página fica como o modelo a fez, e o arquivo é substituído.
    QStringList umaLinha{"Total de vasilhames recebidos 5,5"};
    ASSERT_EQ(exportar("Html", "Maio.htm", umaLinha), "");
    EXPECT_EQ(ler(caminho("Maio.htm")), pagina + fim);
    EXPECT_EQ(umaLinha.size(), 1);
}

TEST_F(ExportacaoConsulta, SemLibreOfficeAPaginaIntermediariaFica)
{
    // Sem soffice no PATH: a mensagem do Excel, nenhuma planilha, a página no disco.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", pasta.path().toLocal8Bit());
    struct Casos {
        const char *arquivo;
        const char *pagina;
    } const casos[] = {{"Maio.xls", "Maio.htm"}, {"a.xls", "temp.htm"}};
    for (const Casos &c : casos) {
        QStringList totais = consulta->Gerar_Totais();
        EXPECT_EQ(exportar("Excel", c.arquivo, totais),
                  "Ocorreu o erro 429 e a geração do Excel não foi feita com sucesso!\n"
                  "O LibreOffice Calc (soffice) não está instalado.");
        EXPECT_TRUE(QFile::exists(caminho(c.pagina))) << c.pagina;
        EXPECT_FALSE(QFile::exists(caminho(c.arquivo))) << c.arquivo;
    }
    QStringList totais = consulta->Gerar_Totais();
    EXPECT_EQ(exportar("Excel", "  ", totais), "Nome do arquivo inválido");
    qputenv("PATH", path);
}

TEST(ExportacaoPlanilha, FormatosLetrasELargura)
{
    // Uma grade de 29 colunas com a terceira escondida: a 28ª do modelo é a
    // 27ª visível, a coluna AA, e é de moeda.
    QTemporaryDir pasta;
    constexpr int kColunas = 29, kMoeda = 27;
    QStandardItemModel modelo(2, kColunas);
    exportacao::GradeExportada grade;
    grade.modelo = &modelo;
    grade.legenda = "Planilha";
    for (int c = 0; c < kColunas; ++c) {
        modelo.setHeaderData(c, Qt::Horizontal, c == 0 ? QString("Código") : QString("C%1").arg(c));
        grade.colunas.push_back({c == 1 ? "dd/mm/yyyy" : c == kMoeda ? "Currency" : "", c != 2,
                                 exportacao::TipoValor::Texto, 0});
        for (int r = 0; r < 2; ++r)
            modelo.setItem(r, c, new QStandardItem(QString("t%1.%2").arg(r).arg(c)));
    }
    modelo.item(0, 0)->setText("0010");
    modelo.item(1, 0)->setText("'ENG600'");
    modelo.item(0, 1)->setText("'04/05/2024'");
    modelo.item(0, kMoeda)->setText("1.234,5");
    modelo.item(1, kMoeda)->setText("-3");
    const exportacao::ContextoExportacao contexto{pasta.path() + "/", cabecalhoFixo("Consulta"), perfilCalcDosTestes()};
    const QString xls = pasta.filePath("Maio.xls");
    QStringList totais{QString()};
    ASSERT_EQ(exportacao::exportarPara("Excel", xls, grade, totais, contexto), "");
    EXPECT_FALSE(QFile::exists(pasta.filePath("Maio.htm")));  // a página intermediária some

    const QJsonObject p = lerPlanilha(xls);
    const QJsonArray linhas = p["celulas"].toArray();
    int titulos = 0;
    while (titulos < linhas.size() && linhas[titulos].toArray()[0].toObject()["v"].toString() != "Código")
        ++titulos;
    ASSERT_LT(titulos + 2, linhas.size()) << "títulos não encontrados";
    const auto cel = [&](int r, int c) { return linhas[titulos + 1 + r].toArray()[c].toObject(); };
    constexpr int kTexto = 1, kNumero = 2;
    EXPECT_EQ(cel(0, 0)["v"].toString(), "0010");
    EXPECT_EQ(cel(0, 0)["t"].toInt(), kTexto);
    EXPECT_EQ(cel(0, 0)["f"].toString(), "@");
    EXPECT_EQ(cel(1, 0)["v"].toString(), "'ENG600'");
    EXPECT_EQ(cel(0, 1)["v"].toString(), "'04/05/2024'");
    EXPECT_EQ(cel(0, 1)["f"].toString(), "General");  // com "/": como foi lida
    EXPECT_EQ(cel(0, 2)["v"].toString(), "t0.3");     // a escondida não vai
    const int aa = kMoeda - 1;
    EXPECT_EQ(linhas[titulos].toArray()[aa].toObject()["v"].toString(), QString("C%1").arg(kMoeda));
    EXPECT_EQ(cel(0, aa)["t"].toInt(), kNumero);
    EXPECT_DOUBLE_EQ(cel(0, aa)["v"].toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(cel(1, aa)["v"].toDouble(), -3);
    EXPECT_EQ(formatoSemEscapes(cel(0, aa)["f"].toString()), "#,##0.00_);(#,##0.00)");
    const QJsonObject colunaAA = p["colunas"].toObject()[QString::number(aa)].toObject();
    EXPECT_NEAR(colunaAA["largura"].toDouble(), 12.0, 0.01);
    EXPECT_EQ(formatoSemEscapes(colunaAA["f"].toString()), "#,##0.00_);(#,##0.00)");
    EXPECT_EQ(p["colunas"].toObject()["0"].toObject()["f"].toString(), "@");  // a coluna inteira
    EXPECT_EQ(cel(0, aa + 1)["f"].toString(), "@");
}

TEST_F(ExportacaoConsulta, ModeloQueNaoSeGravaEPaginaQueNaoSeGrava)
{
    QStringList totais = consulta->Gerar_Totais();
    ASSERT_EQ(exportar("Html", "Maio.htm", totais), "");
    {
        SemEscrita travado(caminho("Html/Template.html"));
        if (!travado.ok())
            GTEST_SKIP() << "esta máquina não deixa tirar a escrita do arquivo";
        totais = consulta->Gerar_Totais();
        EXPECT_EQ(exportar("Html", "Maio.htm", totais),
                  "Ocorreu o erro 70 e o arquivo modelo de exportação não foi criado com sucesso!");
    }
    // Uma pasta que não existe: o erro de caminho, e LinhasTotais não foi usado.
    totais = consulta->Gerar_Totais();
    EXPECT_EQ(
        exportar("Html", "nao-existe/Maio.htm", totais),
        "Ocorreu o erro 76 e a exportação não foi feita com sucesso!\nCaminho não encontrado: nao-existe/Maio.htm");
    EXPECT_EQ(totais.size(), 2);
}

namespace {
// A janela da exportação sem janela: o diálogo de salvar devolve o nome dado,
// e a espera pelo Calc conta as vezes e cancela na primeira.
class TelaQueCancela : public exportacao::TelaExportacao {
public:
    explicit TelaQueCancela(QString arquivo) : arquivo_(std::move(arquivo)) {}
    QString escolherArquivo(const QString &, const QString &filtro, const QString &nome) override
    {
        filtros = filtro;
        sugerido = nome;
        return arquivo_;
    }
    void Imprimir_Form(bool) override {}
    void ampulheta(bool) override {}
    void iniciarEspera() override { ++esperas; }
    bool esperar() override { return false; }
    void terminarEspera() override { --esperas; }

    QString filtros, sugerido;
    int esperas = 0;

private:
    QString arquivo_;
};
}  // namespace

TEST_F(ExportacaoConsulta, PlanilhaCanceladaNaEsperaNaoDeixaArquivo)
{
    TelaQueCancela tela(caminho("Maio.xls"));
    exportacao::GradeExportada grade = exportacao::gradeDaConsulta(consulta->modelo(), query::Criar_Caption(criterios));
    QStringList totais = consulta->Gerar_Totais();
    EXPECT_FALSE(exportacao::fExportar("Excel", "Consulta Operações", grade, totais, contexto, tela));
    // A pasta de trabalho vem primeiro no diálogo; o Excel 97 segue como segunda escolha.
    EXPECT_EQ(tela.filtros, "Pasta de Trabalho do Excel (*.xlsx)|*.xlsx|Excel 97-2003 (*.xls)|*.xls");
    EXPECT_EQ(tela.sugerido, "Consulta Operações.xlsx");
    EXPECT_EQ(tela.esperas, 0);  // a janela de progresso abriu e fechou
    EXPECT_TRUE(mensagens.mostradas.empty());  // cancelar não é erro: nada a dizer
    EXPECT_FALSE(QFile::exists(caminho("Maio.xls")));
    EXPECT_FALSE(QFile::exists(caminho("Maio.htm")));

    // A seguinte, sem cancelar, inicia outro Calc e sai inteira.
    totais = consulta->Gerar_Totais();
    ASSERT_EQ(exportar("Excel", "Maio.xls", totais), "");
    EXPECT_EQ(lerPlanilha(caminho("Maio.xls"))["celulas"].toArray().isEmpty(), false);
    exportacao::encerrarCalc();
}
