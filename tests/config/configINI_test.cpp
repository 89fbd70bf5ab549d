/*
 * Tests the ini file used by configINI and the config::GetString and config::WriteString helpers,
 * kept under the config folder of the test directory and compared as CP1252 bytes. A missing file
 * gives the built-in defaults, and the folder appears only when a save runs. Lookups ignore case,
 * surrounding blanks and quotes, skip comment lines and honour the buffer size. Writes change only
 * the line of the key, append missing keys inside their section and missing sections at the end,
 * and follow the file's own line ending.
 */
#include "Auxiliar.h"

#include "config/ArquivoIni.h"
#include "config/configINI.h"
#include "util/Cp1252.h"

#include <QDir>
#include <QFile>

class ArquivoIni : public ComMensagens {
protected:
    QString arquivo() const { return pasta.filePath("config/Zelta/zelta.ini"); }
    void escrever(const QByteArray &bytes)
    {
        // The folder is made first because otherwise only a save creates it, and the file cannot
        // be opened without it.
        QDir().mkpath(pasta.filePath("config/Zelta"));
        QFile f(arquivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray conteudo() const
    {
        QFile f(arquivo());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Expected text goes through the same CP1252 encoding as the file, because the tests compare
    // raw bytes.
    static QByteArray cp(const QString &texto) { return util::textoCp1252(texto); }
};

TEST_F(ArquivoIni, SemArquivoValemOsPadroesEAPastaNasceNaGravacao)
{
    const configINI ini;
    EXPECT_EQ(ini.OPER_F4Largura, 8970);
    EXPECT_EQ(ini.OPER_F4Altura, 6450);
    EXPECT_EQ(ini.OPER_F4LegendaAltura, 870);
    EXPECT_EQ(ini.OPER_F4QualCodigo, 0);
    EXPECT_EQ(ini.OPER_MostrarEstoqueTempo, 30);
    EXPECT_TRUE(ini.OPER_MostrarEstoque && ini.OPER_MostrarEstoqueMinMax);
    EXPECT_EQ(ini.TECLADO_Tipo, 0);
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("config/Zelta")));

    configINI alterado;
    alterado.OPER_F4Largura = 9000;
    alterado.OPER_F4QualCodigo = 2;
    // SalvarF4 writes the four F4 keys under the Operação section with CRLF endings, creating the
    // folder and the file.
    alterado.SalvarF4();
    EXPECT_EQ(conteudo(), cp("[Operação]\r\nF4Largura=9000\r\nF4Altura=6450\r\nF4LegendaAltura=870\r\nF4QualCodigo=2\r\n"));
    EXPECT_EQ(configINI().OPER_F4Largura, 9000);
}

TEST_F(ArquivoIni, LeituraComoOPerfilParticular)
{
    // The section name matches regardless of case, so the first section, written in capitals,
    // wins; its values apply and the later lowercase section with F4Largura=1 is ignored.
    escrever(cp("; zelta.ini da loja\r\n"
                "[Nota Fiscal]\r\nNome=Epson\r\n"
                "[OPERAÇÃO]\r\n"
                "  f4largura = 12000  \r\n"
                "F4Altura=\"7000\"\r\n"
                "F4LegendaAltura=99999999999\r\n"
                "MostrarEstoqueTempo=4567\r\n"
                "F4QualCodigo=x9\r\n"
                "Descricao='Água gelada'\r\n"
                ";F4Largura=1\r\n"
                "[Operação]\r\nF4Largura=1\r\n"));
    const configINI ini;
    EXPECT_EQ(ini.OPER_F4Largura, 12000);       // sem diferença de maiúsculas, brancos fora
    EXPECT_EQ(ini.OPER_F4Altura, 7000);         // aspas fora
    EXPECT_EQ(ini.OPER_F4LegendaAltura, 870);   // não cabe em 32 bits: fica o padrão
    EXPECT_EQ(ini.OPER_MostrarEstoqueTempo, 45);  // tamanho 3: dois caracteres
    EXPECT_EQ(ini.OPER_F4QualCodigo, 0);         // não converte

    struct Caso {
        const char *secao, *chave, *padrao;
        int tamanho;
        QString esperado;
    };
    // tamanho counts the terminator, so at most tamanho-1 characters come back: 5 gives "Água", 3
    // gives "12" and 1 gives an empty string. A missing key returns the default with its trailing
    // blanks removed, and n is the length returned.
    const Caso casos[] = {
        {"Operação", "Descricao", "", 60, "Água gelada"},
        {"Operação", "Descricao", "", 5, "Água"},
        {"Operação", "F4Largura", "", 3, "12"},
        {"nota fiscal", "NOME", "", 42, "Epson"},
        {"Nota Fiscal", "Modelo", "padrão  ", 42, "padrão"},
        {"Saldo", "Valor", "0", 42, "0"},
        {"Operação", "Descricao", "", 1, ""},
    };
    for (const Caso &c : casos) {
        QString lido;
        const int n = config::GetString(QString::fromUtf8(c.secao), QString::fromUtf8(c.chave), QString::fromUtf8(c.padrao),
                                        lido, c.tamanho, "zelta.ini");
        EXPECT_EQ(lido, c.esperado) << c.secao << "/" << c.chave;
        EXPECT_EQ(n, c.esperado.size());
    }
}

TEST_F(ArquivoIni, GravacaoMexeSoNaLinhaDaChave)
{
    // Bytes que a suíte escreveu: comentário, seção de outro programa, chave
    // com brancos, linha em branco no fim da seção e arquivo sem quebra final.
    const QByteArray antes = cp("[Cheques]\r\nPorta=COM1\r\n\r\n"
                                "[Operação]\r\n"
                                "  f4largura = 8970  \r\n"
                                "TodasCores=SIM\r\n"
                                "\r\n"
                                "[Saldo]\r\nValor=12,50");
    escrever(antes);
    configINI ini;
    // Only the existing F4Largura line is rewritten: its indent and key case stay, and the blanks
    // around '=' go. The keys that were not there are added after the last non-blank line of the
    // section, so they land before the blank line.
    ini.OPER_F4Largura = 9100;
    ini.OPER_F4Altura = 6000;
    ini.SalvarF4();
    EXPECT_EQ(conteudo(), cp("[Cheques]\r\nPorta=COM1\r\n\r\n"
                             "[Operação]\r\n"
                             "  f4largura=9100\r\n"
                             "TodasCores=SIM\r\n"
                             "F4Altura=6000\r\n"
                             "F4LegendaAltura=870\r\n"
                             "F4QualCodigo=0\r\n"
                             "\r\n"
                             "[Saldo]\r\nValor=12,50"));

    // Valor com quebra de linha vai numa linha só; seção nova no fim, mesmo sem
    // quebra final no arquivo; um arquivo só com LF ganha linhas com LF.
    EXPECT_TRUE(config::WriteString("Saldo", "Data", "01/05\r\n/2024\n", "zelta.ini"));
    EXPECT_TRUE(config::WriteString("NFe", "Utilizada", "SIM", "zelta.ini"));
    EXPECT_TRUE(conteudo().endsWith(cp("[Saldo]\r\nValor=12,50\r\nData=01/05/2024\r\n[NFe]\r\nUtilizada=SIM\r\n")));
    // A file that uses only LF gets its new line ending in LF as well.
    escrever("[A]\nx=1\n");
    EXPECT_TRUE(config::WriteString("A", "y", "2", "zelta.ini"));
    EXPECT_EQ(conteudo(), "[A]\nx=1\ny=2\n");
}
