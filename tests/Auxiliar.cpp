#include "Auxiliar.h"

#include "app/Globais.h"

#include <QProcess>

jet::Database ComPasta::novoBanco(const QString &nome, const QString &senha)
{
    return jet::Workspace::padrao().CreateDatabase(caminho(nome), senha, 1000);
}

void ComMensagens::SetUp()
{
    msg::instalar(&mensagens);
    app::definirEncerramento([](int codigo) { throw ProgramaEncerrado{codigo}; });
    app::CaminhoSistema = app::pastaComSeparador(pasta.path());
    app::definirNomeExecutavel(QStringLiteral("zelta-vasilhames"));
}

void ComMensagens::TearDown()
{
    msg::instalar(nullptr);
    app::definirEncerramento({});
}

bool criarDemo(const QString &pasta, const QStringList &extra)
{
    QProcess p;
    p.start(QStringLiteral(ZELTA_CLI), QStringList{"demo"} + extra + QStringList{pasta});
    return p.waitForFinished(120000) && p.exitCode() == 0;
}
