/*
 * Defines the program-wide globals and keeps two overridable hooks in file-local state: the
 * executable name and the shutdown handler.
 */
#include "Globais.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdlib>

namespace app {

Funcionario FuncionarioAtual;
QString CaminhoSistema;
QString VersaoSistema;
jet::Database BancoLocal;
QString ArquivoBanco = QStringLiteral("Zelta.mdb");

namespace {
QString g_nome;
std::function<void(int)> g_encerrar;
}  // namespace

QString nomeExecutavel()
{
    // A name set by definirNomeExecutavel wins; with no name set and no QCoreApplication instance,
    // the fixed name is returned.
    if (!g_nome.isEmpty())
        return g_nome;
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QStringLiteral("zelta-vasilhames");
}

void definirNomeExecutavel(const QString &nome)
{
    g_nome = nome;
}

QString pastaComSeparador(const QString &pasta)
{
    return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

void encerrarPrograma(int codigo)
{
    // The handler runs first, and std::exit still follows if it returns, so this function does not
    // return to its caller.
    if (g_encerrar)
        g_encerrar(codigo);
    std::exit(codigo);
}

void definirEncerramento(std::function<void(int)> tratador)
{
    g_encerrar = std::move(tratador);
}

QString pastaTemporariaUsuario()
{
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    // An empty XDG_CACHE_HOME counts as unset and falls back to .cache/ under the home folder.
    if (!cache.isEmpty())
        return pastaComSeparador(QString::fromLocal8Bit(cache));
    return pastaComSeparador(QDir::homePath()) + QStringLiteral(".cache/");
}

}  // namespace app
