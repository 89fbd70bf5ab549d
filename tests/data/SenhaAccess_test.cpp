// A senha de banco de dados da página zero: arquivos reais sem senha e cópias
// deles com uma senha gravada por um escritor à parte, como o Access grava.
#include "Auxiliar.h"

#include "data/importacao/LeituraIsolada.h"
#include "data/importacao/SenhaAccess.h"
#include "util/Cp1252.h"

#include <QFile>
#include <bit>
#include <functional>

using namespace importacao;

namespace {

constexpr int kPagina = 4096;

// Bytes da página zero sem a sequência fixa, e gravação de volta com ela.
QByteArray claro(const QByteArray &pagina, int pos, int n)
{
    QByteArray b = pagina.mid(pos, n);
    for (int i = 0; i < n; ++i)
        b[i] = static_cast<char>(b.at(i) ^ sequenciaDaPaginaZero().at(pos - 0x18 + i));
    return b;
}

void gravarClaro(QByteArray &pagina, int pos, const QByteArray &bytes)
{
    for (int i = 0; i < bytes.size(); ++i)
        pagina[pos + i] = static_cast<char>(bytes.at(i) ^ sequenciaDaPaginaZero().at(pos - 0x18 + i));
}

// O campo em 0x42: Windows-1252 no Jet 3; do Jet 4 em diante UCS-2 com a
// máscara da data de criação (0x72) truncada para 32 bits.
void gravarSenha(QByteArray &pagina, const QString &senha)
{
    const bool jet3 = pagina.at(0x14) == 0;
    QByteArray campo = jet3 ? util::textoCp1252(senha) : QByteArray();
    if (!jet3) {
        for (const QChar c : senha)
            campo.append(static_cast<char>(c.unicode() & 0xff)).append(static_cast<char>(c.unicode() >> 8));
    }
    campo = campo.leftJustified(jet3 ? 20 : 40, '\0', true);
    if (!jet3) {
        const QByteArray data = claro(pagina, 0x72, 8);
        quint64 bits = 0;
        for (int i = 7; i >= 0; --i)
            bits = bits << 8 | static_cast<quint8>(data.at(i));
        const auto dias = static_cast<qint32>(std::bit_cast<double>(bits));
        for (int i = 0; i < campo.size(); ++i)
            campo[i] = static_cast<char>(campo.at(i) ^ (dias >> (8 * (i % 4))));
    }
    gravarClaro(pagina, 0x42, campo);
}

class SenhaAccess : public ComPasta {
protected:
    // A página zero de uma cópia do exemplo; `mudar` altera a cópia no disco.
    QByteArray paginaZero(const QString &nome, const std::function<void(QByteArray &)> &mudar = {})
    {
        const QString copia = caminho(nome);
        QFile::remove(copia);
        QFile::copy(QStringLiteral(ZELTA_EXEMPLOS "/") + nome, copia);
        QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
        QFile f(copia);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite)) << nome.toStdString();
        QByteArray pagina = f.read(kPagina);
        if (mudar) {
            mudar(pagina);
            f.seek(0);
            f.write(pagina);
            f.seek(0);
            pagina = f.read(kPagina);
        }
        return pagina;
    }
};

QString erroDe(const QString &caminho, const QByteArray &cabecalho, const QString &informada)
{
    try {
        exigirSenha(caminho, cabecalho, informada);
    } catch (const ErroArquivo &e) {
        return e.mensagem();
    }
    return {};
}

const QStringList kExemplos{"nwind.mdb", "DateTestDatabase.mdb", "testEmoticonsV2010.accdb", "extDateTestV2019.accdb"};

}  // namespace

TEST(SenhaAccessSequencia, ComecaNoCampoDaSenhaPelaChaveFixaDoJet3DoMdbtools)
{
    const QByteArray sequencia = sequenciaDaPaginaZero();
    ASSERT_EQ(sequencia.size(), 128);
    EXPECT_EQ(sequencia.mid(0x42 - 0x18, 18).toHex(), QByteArray("86fbec375d449cfac65e28e613b68a605494"));
}

TEST_F(SenhaAccess, ExemplosReaisNaoTemSenhaEAceitamQualquerUma)
{
    for (const QString &nome : kExemplos) {
        const QByteArray pagina = paginaZero(nome);
        EXPECT_EQ(lerSenhaDoArquivo(pagina).protecao, ProtecaoAccess::SemSenha) << nome.toStdString();
        EXPECT_EQ(erroDe(nome, pagina, {}), QString());
        EXPECT_EQ(erroDe(nome, pagina, QStringLiteral("qualquer")), QString());
    }
}

TEST_F(SenhaAccess, SenhaGravadaVoltaEConfereComoNoAccess)
{
    const QString cheia = QStringLiteral("abcdefghijABCDEFGHIJ");  // os 20 caracteres do campo, sem NUL
    const struct {
        const char *arquivo;
        QString gravada, informada;
        bool confere;
    } casos[] = {
        {"nwind.mdb", "Zelta97", "Zelta97", true},
        {"nwind.mdb", "Zelta97", "zelta97", false},
        {"nwind.mdb", "ação", "ação", true},
        {"nwind.mdb", cheia, cheia, true},
        {"nwind.mdb", "Zelta97", "", false},
        {"DateTestDatabase.mdb", "vormitex", "vormitex", true},
        {"DateTestDatabase.mdb", "vormitex", "VORMITEX", false},
        {"DateTestDatabase.mdb", "ação", "ação", true},
        {"DateTestDatabase.mdb", "ação", "acao", false},
        {"DateTestDatabase.mdb", "ação", "", false},
        {"DateTestDatabase.mdb", cheia, cheia, true},
        {"testEmoticonsV2010.accdb", "ação", "ação", true},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << "caso " << n++);  // sem as senhas na saída
        const QString nome = QString::fromUtf8(c.arquivo);
        const QByteArray pagina = paginaZero(nome, [&](QByteArray &p) { gravarSenha(p, c.gravada); });
        const SenhaDoArquivo lida = lerSenhaDoArquivo(pagina);
        EXPECT_EQ(lida.protecao, ProtecaoAccess::Senha);
        EXPECT_TRUE(lida.senha == c.gravada);
        EXPECT_EQ(senhaConfere(lida, c.informada), c.confere);
        const QString esperado =
            c.confere ? QString()
            : c.informada.isEmpty()
                ? QStringLiteral("O arquivo %1 é protegido por senha: informe-a com --senha-origem ou na variável "
                                 "ZELTA_SENHA_ORIGEM.")
                      .arg(nome)
                : QStringLiteral("A senha informada não abre o arquivo %1.").arg(nome);
        EXPECT_EQ(erroDe(nome, pagina, c.informada), esperado);
    }
}

TEST_F(SenhaAccess, ChaveDeCriptografiaSoBarraOAccessNovo)
{
    // No Jet 4 a chave é a da codificação antiga, que a libmdb lê.
    const struct {
        const char *arquivo;
        ProtecaoAccess esperada;
    } casos[] = {
        {"testEmoticonsV2010.accdb", ProtecaoAccess::Criptografado},
        {"extDateTestV2019.accdb", ProtecaoAccess::Criptografado},
        {"DateTestDatabase.mdb", ProtecaoAccess::SemSenha},
    };
    for (const auto &c : casos) {
        const QString nome = QString::fromUtf8(c.arquivo);
        const QByteArray pagina =
            paginaZero(nome, [](QByteArray &p) { gravarClaro(p, 0x3e, QByteArray::fromHex("1f2e3d4c")); });
        EXPECT_EQ(lerSenhaDoArquivo(pagina).protecao, c.esperada) << c.arquivo;
        if (c.esperada != ProtecaoAccess::Criptografado)
            continue;
        EXPECT_FALSE(senhaConfere(lerSenhaDoArquivo(pagina), QStringLiteral("qualquer")));
        EXPECT_EQ(erroDe(nome, pagina, QStringLiteral("qualquer")),
                  QStringLiteral("O arquivo %1 é criptografado pelo Access (senha do Access 2007 ou posterior): "
                                 "retire a senha no Access e importe de novo.")
                      .arg(nome));
    }
}

TEST_F(SenhaAccess, CabecalhoCurtoOuDeOutroArquivoSoESemSenhaSeNaoCabeSenha)
{
    // O campo do Jet 3 acaba em 0x56; no Jet 4 a data de criação acaba em 0x7a.
    const struct {
        const char *arquivo;
        int tamanho;
        ProtecaoAccess esperada;
    } casos[] = {
        {"nwind.mdb", 0x55, ProtecaoAccess::SemSenha},
        {"nwind.mdb", 0x56, ProtecaoAccess::Senha},
        {"DateTestDatabase.mdb", 0x79, ProtecaoAccess::SemSenha},
        {"DateTestDatabase.mdb", 0x7a, ProtecaoAccess::Senha},
        {"DateTestDatabase.mdb", 3, ProtecaoAccess::SemSenha},
    };
    for (const auto &c : casos) {
        const QByteArray pagina =
            paginaZero(QString::fromUtf8(c.arquivo), [](QByteArray &p) { gravarSenha(p, QStringLiteral("Zelta97")); });
        EXPECT_EQ(lerSenhaDoArquivo(pagina.left(c.tamanho)).protecao, c.esperada) << c.arquivo << " " << c.tamanho;
    }
    EXPECT_EQ(lerSenhaDoArquivo({}).protecao, ProtecaoAccess::SemSenha);
    EXPECT_EQ(lerSenhaDoArquivo(QByteArray(kPagina, '\0')).protecao, ProtecaoAccess::SemSenha);
}

// A importação lê pelo processo filho: sem a senha, a mensagem chega inteira
// a quem importa; com ela, o arquivo abre.
TEST_F(SenhaAccess, LeituraDoArquivoPedeASenha)
{
    for (const char *nome : {"nwind.mdb", "delColTestV2000.mdb"}) {
        SCOPED_TRACE(nome);
        paginaZero(QString::fromLatin1(nome), [](QByteArray &p) { gravarSenha(p, QStringLiteral("Vasilhame1")); });
        const QString arquivo = caminho(QString::fromLatin1(nome));
        for (const auto &[informada, mensagem] : {std::pair{"", "protegido por senha"}, std::pair{"vasilhame1", "não abre"}}) {
            try {
                const LeituraIsolada origem(arquivo, QString::fromUtf8(informada), nullptr);
                ADD_FAILURE() << informada;
            } catch (const ErroArquivo &e) {
                EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(mensagem))) << e.mensagem().toStdString();
            }
        }
        const LeituraIsolada origem(arquivo, QStringLiteral("Vasilhame1"), nullptr);
        EXPECT_FALSE(origem.tabelas().empty());
    }
}
