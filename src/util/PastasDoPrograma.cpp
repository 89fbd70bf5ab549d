#include "PastasDoPrograma.h"

#include "Ambiente.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace util {

namespace {

// Instalado, a pasta relativa ao executável existe; na árvore de compilação,
// não, e vale a pasta do próprio executável.
QString pastaInstaladaOuDoExecutavel(const char *relativa)
{
    const QDir executavel(QCoreApplication::applicationDirPath());
    const QString instalada = QDir::cleanPath(executavel.filePath(QString::fromUtf8(relativa)));
    return pastaComSeparador(QFileInfo(instalada).isDir() ? instalada : executavel.path());
}

}  // namespace

QString pastaComponentesDoPrograma()
{
    return pastaInstaladaOuDoExecutavel(ZELTA_RELATIVO_BIBLIOTECAS) + QStringLiteral("Dlls/");
}

QString pastaDadosDoPrograma()
{
    return pastaInstaladaOuDoExecutavel(ZELTA_RELATIVO_DADOS);
}

QString recursoDaLojaOuDoPrograma(const QString &caminhoSistema, const QString &relativo)
{
    const QString daLoja = caminhoSistema + relativo;
    return QFileInfo::exists(daLoja) ? daLoja : pastaDadosDoPrograma() + relativo;
}

}  // namespace util
