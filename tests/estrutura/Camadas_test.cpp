// A forma do código: as camadas do motor só incluem as de baixo, as bibliotecas
// do SQLite e do PostgreSQL ficam cada uma na sua pasta, e as pastas não se
// incluem em círculo.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>

namespace {

const QString kFontes = QStringLiteral(ZELTA_FONTES);

struct Inclusoes {
    QStringList locais;   // "pasta/Arquivo.h"
    QStringList sistema;  // <arquivo.h>
};

// Pasta (relativa a src) de cada fonte -> o que cada fonte dela inclui.
QHash<QString, QList<Inclusoes>> lerFontes()
{
    static const QRegularExpression local(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"),
                                          QRegularExpression::MultilineOption);
    static const QRegularExpression sistema(QStringLiteral(R"re(^\s*#\s*include\s+<([^>]+)>)re"),
                                            QRegularExpression::MultilineOption);
    QHash<QString, QList<Inclusoes>> porPasta;
    QDirIterator it(kFontes, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString texto = QString::fromUtf8(f.readAll());
        Inclusoes inc;
        for (auto m = local.globalMatch(texto); m.hasNext();)
            inc.locais << m.next().captured(1);
        for (auto m = sistema.globalMatch(texto); m.hasNext();)
            inc.sistema << m.next().captured(1);
        const QString pasta = QDir(kFontes).relativeFilePath(QFileInfo(caminho).path());
        porPasta[pasta] << inc;
    }
    return porPasta;
}

QString pastaDe(const QString &inclusao)
{
    const int barra = inclusao.lastIndexOf(QLatin1Char('/'));
    return barra < 0 ? QString() : inclusao.left(barra);
}

TEST(Camadas, CadaCamadaDoMotorSoIncluiAsDeBaixo)
{
    const QHash<QString, QStringList> permitidas = {
        {QStringLiteral("comum"), {QStringLiteral("comum")}},
        {QStringLiteral("vba"), {QStringLiteral("comum"), QStringLiteral("vba")}},
        {QStringLiteral("sql"), {QStringLiteral("comum"), QStringLiteral("vba"), QStringLiteral("sql")}},
        {QStringLiteral("sqlite"),
         {QStringLiteral("comum"), QStringLiteral("vba"), QStringLiteral("sql"), QStringLiteral("sqlite")}},
        {QStringLiteral("postgres"),
         {QStringLiteral("comum"), QStringLiteral("vba"), QStringLiteral("sql"), QStringLiteral("postgres")}},
        {QStringLiteral("dao"),
         {QStringLiteral("comum"), QStringLiteral("vba"), QStringLiteral("sql"), QStringLiteral("sqlite"),
          QStringLiteral("postgres"), QStringLiteral("dao")}},
    };
    const auto fontes = lerFontes();
    for (auto it = fontes.begin(); it != fontes.end(); ++it) {
        if (!it.key().startsWith(QLatin1String("data/motor")))
            continue;
        const QString camada = it.key().section(QLatin1Char('/'), 2, 2);
        ASSERT_TRUE(permitidas.contains(camada)) << "pasta do motor fora das camadas: " << it.key().toStdString();
        EXPECT_LE(it.value().size(), 40) << "pasta grande demais: " << it.key().toStdString();
        for (const Inclusoes &inc : it.value())
            for (const QString &incluido : inc.locais) {
                const QString pasta = pastaDe(incluido);
                if (pasta.isEmpty() || pasta == QLatin1String("util"))
                    continue;
                EXPECT_TRUE(pasta.startsWith(QLatin1String("data/motor/"))
                            && permitidas[camada].contains(pasta.section(QLatin1Char('/'), 2, 2)))
                    << it.key().toStdString() << " inclui " << incluido.toStdString();
            }
    }
}

TEST(Camadas, SqliteELibpqSoNaPastaDeCadaUm)
{
    const QHash<QString, QString> dono = {{QStringLiteral("sqlite3.h"), QStringLiteral("data/motor/sqlite")},
                                          {QStringLiteral("libpq-fe.h"), QStringLiteral("data/motor/postgres")}};
    const auto fontes = lerFontes();
    for (auto it = fontes.begin(); it != fontes.end(); ++it)
        for (const Inclusoes &inc : it.value())
            for (const QString &incluido : inc.sistema)
                EXPECT_EQ(it.key(), dono.value(incluido, it.key())) << incluido.toStdString();
}

TEST(Camadas, PastasNaoSeIncluemEmCirculo)
{
    const auto fontes = lerFontes();
    QHash<QString, QSet<QString>> arestas;
    for (auto it = fontes.begin(); it != fontes.end(); ++it)
        for (const Inclusoes &inc : it.value())
            for (const QString &incluido : inc.locais) {
                const QString pasta = pastaDe(incluido);
                if (!pasta.isEmpty() && pasta != it.key() && fontes.contains(pasta))
                    arestas[it.key()].insert(pasta);
            }
    // Busca em profundidade: uma pasta ainda aberta encontrada de novo fecha um círculo.
    enum Estado { Nova, Aberta, Fechada };
    QHash<QString, Estado> estado;
    QStringList caminho;
    std::function<void(const QString &)> visitar = [&](const QString &p) {
        estado[p] = Aberta;
        caminho << p;
        for (const QString &q : arestas.value(p)) {
            if (estado.value(q, Nova) == Aberta) {
                ADD_FAILURE() << "círculo: " << (caminho.mid(caminho.indexOf(q)) << q).join(QLatin1String(" -> ")).toStdString();
            } else if (estado.value(q, Nova) == Nova) {
                visitar(q);
            }
        }
        caminho.removeLast();
        estado[p] = Fechada;
    };
    for (auto it = fontes.begin(); it != fontes.end(); ++it)
        if (estado.value(it.key(), Nova) == Nova)
            visitar(it.key());
}

}  // namespace
