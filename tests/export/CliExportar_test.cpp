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
