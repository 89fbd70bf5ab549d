#include "Auxiliar.h"
#include "LerPlanilha.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>

// zelta-cli consulta --html/--xls: processos reais sobre o banco de demonstração.
class CliExportar : public ComProgramaDemo {
protected:
    void SetUp() override
    {
        ComProgramaDemo::SetUp();
        jet::Database &banco = sessao.camada().BancoDados;
        banco.Execute("INSERT INTO Tabela_Vasilhames (Codigo, Dia, Funcionario, Codigo_Vasilhame, Quantidade, "
                      "QuantidadeBaixada, DataBaixa) VALUES (7, #05/02/2024 10:00:00#, 2, '0010', 3, 1, #05/04/2024#)");
    }
    struct Saida {
        int codigo;
        QString saida, erros;
    };
    Saida cli(const QStringList &args, const QString &path = {})
    {
        QProcess p;
        QProcessEnvironment ambiente = ambienteCli(pasta.path());
        ambiente.insert("XDG_CACHE_HOME", cacheDosTestes());  // o perfil do LibreOffice dos testes
        if (!path.isEmpty())
            ambiente.insert("PATH", path);
        p.setProcessEnvironment(ambiente);
        p.setWorkingDirectory(pasta.path());
        p.start(QStringLiteral(ZELTA_CLI),
                QStringList{"consulta", "--banco", caminho("Zelta.mdb"), "--de", "01/05/2024", "--ate", "31/05/2024"}
                    + args);
        p.waitForFinished(300000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
};

TEST_F(CliExportar, PaginaEPlanilhaSubstituindoOQueExiste)
{
    QFile velho(caminho("Maio.xls"));
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("velho");
    velho.close();
    const Saida s = cli({"--html", "Pagina.htm", "--xls", "Maio.xls"});
    ASSERT_EQ(s.codigo, 0) << s.erros.toStdString();
    EXPECT_EQ(s.saida, "Arquivo de exportação gerado com sucesso.\r\nPagina.htm\n"
                       "Arquivo de exportação gerado com sucesso.\r\nMaio.xls\n");
    QFile pagina(caminho("Pagina.htm"));
    ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
    const QByteArray html = pagina.readAll();
    EXPECT_TRUE(html.contains("Consulta Opera\xE7\xF5"
                              "es de 01/05/2024 at\xE9 31/05/2024 [Consulta Opera\xE7\xF5"
                              "es]"));
    EXPECT_TRUE(html.endsWith("Total de vasilhames baixados 1\r\n</TR>\r\n</TABLE>\r\n</BODY>\r\n</HTML>\r\n"));
    EXPECT_FALSE(QFile::exists(caminho("Pagina.htm_")));
    EXPECT_FALSE(QFile::exists(caminho("Maio.htm")));  // a página intermediária da planilha
    const QJsonArray linhas = lerPlanilha(caminho("Maio.xls"))["celulas"].toArray();
    int titulos = 0;
    while (titulos < linhas.size() && linhas[titulos].toArray()[0].toObject()["v"].toString() != "Recibo")
        ++titulos;
    ASSERT_LT(titulos + 1, linhas.size());
    const QJsonArray linha = linhas[titulos + 1].toArray();
    const auto confere = [&](int coluna, const QString &valor, const QString &formato) {
        EXPECT_EQ(linha[coluna].toObject()["v"].toString(), valor) << coluna;
        EXPECT_EQ(linha[coluna].toObject()["t"].toInt(), 1) << coluna;  // texto
        EXPECT_EQ(linha[coluna].toObject()["f"].toString(), formato) << coluna;
    };
    confere(0, "7", "@");
    confere(3, "'0010'", "@");
    confere(5, "3", "@");
    confere(6, "1", "@");
    confere(7, "'04/05/2024'", "General");  // "Data Baixa" fica como foi lida
}

TEST_F(CliExportar, SemLibreOfficeSaiComAMensagem)
{
    // a.xls tem 5 caracteres: a página intermediária é temp.htm na pasta do sistema.
    const Saida s = cli({"--xls", "a.xls"}, pasta.path());
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.erros.contains("Ocorreu o erro 429 e a geração do Excel não foi feita com sucesso!\n"
                                 "O LibreOffice Calc (soffice) não está instalado."))
        << s.erros.toStdString();
    EXPECT_TRUE(QFile::exists(caminho("temp.htm")));
    EXPECT_FALSE(QFile::exists(caminho("a.xls")));
}

TEST_F(CliExportar, PastaDeTrabalhoComTiposLargurasEResumo)
{
    const Saida s = cli({"--xlsx", "Maio.xlsx"});
    ASSERT_EQ(s.codigo, 0) << s.erros.toStdString();
    EXPECT_EQ(s.saida, "Arquivo de exportação gerado com sucesso.\r\nMaio.xlsx\n");
    EXPECT_FALSE(QFile::exists(caminho("Maio.htm")));  // sem página intermediária
    const QJsonObject p = lerPastaDeTrabalho(caminho("Maio.xlsx"));
    ASSERT_FALSE(p.isEmpty());
    EXPECT_EQ(p["folha"].toString(), "Consulta Operações");
    const QJsonArray linhas = p["celulas"].toArray();
    ASSERT_EQ(linhas.size(), 8);
    const auto cel = [&](int linha, int coluna) { return linhas[linha].toArray()[coluna].toObject(); };
    // O cabeçalho da página, uma linha cada: a loja como a página a mostra, o título e a legenda.
    EXPECT_TRUE(cel(0, 0)["v"].toString().startsWith("Distribuidora de Bebidas Água Viva Ltda  -  Zelta - Gestão "
                                                      "Comercial Versão "))
        << cel(0, 0)["v"].toString().toStdString();
    EXPECT_EQ(cel(1, 0)["v"].toString(), "Consulta Operações de 01/05/2024 até 31/05/2024 [Consulta Operações]");
    EXPECT_TRUE(cel(2, 0)["v"].isNull());
    QStringList titulos;
    for (const QJsonValue &c : linhas[3].toArray())
        titulos << c.toObject()["v"].toString();
    EXPECT_EQ(titulos.join('|'),
              "Recibo|Dia|Funcionário|Vasilhame|Descrição|Qtd Recebida|Qtd Baixada|Data Baixa|Número NF");
    struct Caso {
        int coluna;
        QJsonValue valor;
        const char *tipo, *formato;
    } const casos[] = {
        {0, "7", "s", "@"},  // o recibo como texto
        {1, "2024-05-02T10:00:00", "d", "dd/mm/yyyy hh:mm:ss"},
        {2, "MARIA", "s", "@"},
        {3, "0010", "s", "@"},  // o zero à esquerda fica
        {5, 3, "n", "General"},
        {6, 1, "n", "General"},
        {7, "2024-05-04T00:00:00", "d", "dd/mm/yyyy"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(cel(4, c.coluna)["v"], c.valor) << c.coluna;
        EXPECT_EQ(cel(4, c.coluna)["t"].toString(), c.tipo) << c.coluna;
        EXPECT_EQ(cel(4, c.coluna)["f"].toString(), c.formato) << c.coluna;
    }
    EXPECT_TRUE(cel(4, 8)["v"].isNull());  // sem nota
    EXPECT_TRUE(cel(5, 0)["v"].isNull());
    EXPECT_EQ(cel(6, 0)["v"].toString(), "Total de vasilhames recebidos 3");
    EXPECT_EQ(cel(7, 0)["v"].toString(), "Total de vasilhames baixados 1");
    // As larguras da grade: Descrição (3000 twips) é a mais larga, Recibo (1200) a mais estreita.
    const QJsonObject larguras = p["larguras"].toObject();
    EXPECT_GT(larguras["E"].toDouble(), larguras["C"].toDouble());
    EXPECT_GT(larguras["C"].toDouble(), larguras["A"].toDouble());
    EXPECT_NEAR(larguras["A"].toDouble(), 80.0 / 7, 1.0);  // 80 pixels
}
