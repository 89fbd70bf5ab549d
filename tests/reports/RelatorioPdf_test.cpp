// O relatório da grade e o resumo em PDF pelo zelta-cli, lidos de volta com o
// poppler: cabeçalhos, todas as linhas, quebras de folha, linhas separadoras,
// totais depois das linhas e a folha deitada.
#include "Auxiliar.h"
#include "LeituraPdf.h"
#include "Linhas.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

class RelatorioPdf : public ComProgramaDemo {
protected:
    void SetUp() override
    {
        ComProgramaDemo::SetUp();
        gravarLinhas(sessao.camada().BancoDados, kLinhas);
        sessao.fecharBancos();
        copiarComponentes(pasta.path());
    }
    static constexpr int kLinhas = 150;
};

// As linhas de dados de uma folha: as que trazem a nota de uma linha.
QStringList linhasDeDados(const QString &texto)
{
    return texto.split('\n').filter(QRegularExpression("\\b7\\d{4}\\s*$"));
}

}  // namespace

TEST_F(RelatorioPdf, GradeComCabecalhosQuebrasSeparadoresETotais)
{
    const Saida s = consultaCli(pasta.path(), {"--pdf", caminho("grade.pdf"), "--separador", "5"});
    ASSERT_EQ(s.codigo, 0) << s.erros.toStdString();
    const QString arquivo = caminho("grade.pdf");
    EXPECT_EQ(tamanhoFolha(arquivo), "595 x 842");
    const int folhas = folhasPdf(arquivo);
    ASSERT_GE(folhas, 3);
    QStringList todas;
    for (int f = 1; f <= folhas; ++f) {
        const QString texto = textoPdf(arquivo, f);
        // Em toda folha: a loja, a linha de título com a página, o título e as legendas.
        EXPECT_TRUE(texto.contains("Distribuidora de Bebidas")) << f;
        EXPECT_TRUE(texto.contains(QRegularExpression("Controle de Vasilhames 10\\.01\\.001 - \\d\\d/\\d\\d/\\d\\d - "
                                                      "\\d\\d:\\d\\d - Pág\\. " + QString::number(f))))
            << f;
        EXPECT_TRUE(texto.contains("Consulta Operações de 01/05/2024 até 31/05/2024 [Consulta Operações]")) << f;
        EXPECT_TRUE(texto.contains(QRegularExpression("Recibo\\s+Dia\\s+Funcionário"))) << f;
        const QStringList dados = linhasDeDados(texto);
        todas += dados;
        // Um traço sob o cabeçalho e um a cada 5 linhas que tenham outra abaixo na mesma folha.
        EXPECT_EQ(tracosHorizontais(arquivo, f), 1 + (dados.size() - 1) / 5) << f;
    }
    ASSERT_EQ(todas.size(), kLinhas);
    for (int i = 1; i <= kLinhas; ++i)
        EXPECT_TRUE(todas[i - 1].contains(QRegularExpression("^\\s*" + QString::number(i) + "\\s+'?10/05/2024")))
            << todas[i - 1].toStdString();
    // Os totais depois da última linha, na última folha.
    const QString ultima = textoPdf(arquivo, folhas);
    const qsizetype totais = ultima.indexOf("Total de vasilhames recebidos 11325");
    ASSERT_GE(totais, 0);
    EXPECT_GT(totais, ultima.indexOf(notaDaLinha(kLinhas)));
    EXPECT_TRUE(ultima.contains("Total de vasilhames baixados 150"));

    // Sem separador: só o traço do cabeçalho.
    ASSERT_EQ(consultaCli(pasta.path(), {"--pdf", caminho("sem.pdf")}).codigo, 0);
    EXPECT_EQ(tracosHorizontais(caminho("sem.pdf"), 1), 1);
}

TEST_F(RelatorioPdf, PaisagemResumoEComponenteFaltando)
{
    ASSERT_EQ(consultaCli(pasta.path(), {"--pdf", caminho("deitada.pdf"), "--paisagem"}).codigo, 0);
    EXPECT_EQ(tamanhoFolha(caminho("deitada.pdf")), "842 x 595");
    // Deitada cabem menos linhas por folha.
    ASSERT_EQ(consultaCli(pasta.path(), {"--pdf", caminho("em-pe.pdf")}).codigo, 0);
    EXPECT_GT(folhasPdf(caminho("deitada.pdf")), folhasPdf(caminho("em-pe.pdf")));

    const Saida resumo = consultaCli(pasta.path(), {"--resumo", "--pdf", caminho("resumo.pdf"), "--funcionario", "2"});
    ASSERT_EQ(resumo.codigo, 0) << resumo.erros.toStdString();
    EXPECT_EQ(folhasPdf(caminho("resumo.pdf")), 1);
    const QString texto = textoPdf(caminho("resumo.pdf"));
    EXPECT_TRUE(texto.contains("Consulta Operações de 01/05/2024 até 31/05/2024")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Consulta Operações/Funcionário 2"));
    EXPECT_TRUE(texto.contains(QRegularExpression("Total de vasilhames recebidos\\s+11325")));
    EXPECT_TRUE(texto.contains(QRegularExpression("Total de vasilhames baixados\\s+150")));
    EXPECT_FALSE(texto.contains("70001"));

    // Um PDF antigo com o mesmo nome é trocado.
    QFile velho(caminho("resumo.pdf"));
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly | QIODevice::Truncate));
    velho.write("velho");
    velho.close();
    ASSERT_EQ(consultaCli(pasta.path(), {"--resumo", "--pdf", caminho("resumo.pdf")}).codigo, 0);
    EXPECT_EQ(folhasPdf(caminho("resumo.pdf")), 1);

    // Nem na pasta de trabalho nem ao lado do programa (uma cópia dele, sem os componentes).
    QFile::remove(caminho("Dlls/ZeltaPDF.so"));
    QDir().mkpath(caminho("programa"));
    ASSERT_TRUE(QFile::copy(ZELTA_CLI, caminho("programa/zelta-cli")));
    const Saida falta = cliNaPasta(
        pasta.path(), {"consulta", "--de", "01/05/2024", "--ate", "31/05/2024", "--pdf", caminho("nada.pdf")}, {},
        caminho("programa/zelta-cli"));
    EXPECT_EQ(falta.codigo, 1);
    // Um script não responde perguntas: o que falta, o comando que instala e código 1.
    // A última linha (antes dela o Qt pode avisar do ambiente).
    EXPECT_EQ(falta.erros.trimmed().section('\n', -1),
              "O componente (EX Zelta PDF) não está instalado: falta Dlls/ZeltaPDF.so na pasta de trabalho e em "
                  + caminho("programa/Dlls/")
                  + " (os do programa). Para instalá-lo: zelta-cli componentes --atualizar "
                    "ZeltaPDF.so");
    // Com os componentes ao lado do programa, a pasta de trabalho não precisa deles.
    EXPECT_EQ(consultaCli(pasta.path(), {"--resumo", "--pdf", caminho("resumo.pdf")}).codigo, 0);
    EXPECT_FALSE(falta.erros.contains("deseja")) << falta.erros.toStdString();
    EXPECT_FALSE(QFile::exists(caminho("nada.pdf")));
    // O comando dado roda; sem servidor configurado, diz onde configurá-lo.
    const Saida instalar = cliNaPasta(pasta.path(), {"componentes", "--atualizar", "ZeltaPDF.so"});
    EXPECT_EQ(instalar.codigo, 1);
    EXPECT_TRUE(instalar.saida.contains("EX Zelta PDF: Nenhum servidor de atualizações está configurado (zelta.conf, "
                                        "[Atualizacoes] Servidor): nada foi baixado."))
        << instalar.saida.toStdString();
}
