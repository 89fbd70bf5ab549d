/*
 * Chooses the store folder at startup. A folder counts only if it holds Zelta.mdb, and the
 * remembered choice is kept in user settings named after the executable.
 */
#include "PastaDaLoja.h"

#include "util/Ambiente.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace app {

namespace {
// As configurações do usuário, as mesmas do recibo.
QSettings configuracoesDaPartida()
{
    const QString programa = util::Ambiente().nomeExecutavel;
    // Organization and application are both the executable name, so each executable keeps its own
    // settings.
    return QSettings(programa, programa);
}
constexpr const char *kChavePastaDeTrabalho = "Programa/PastaDeTrabalho";
}  // namespace

bool pastaTemBanco(const QString &pasta)
{
    return !pasta.isEmpty() && QFileInfo::exists(QDir(pasta).filePath(QStringLiteral("Zelta.mdb")));
}

QString pastaDaLojaNaPartida(const QString &corrente, const QString &lembrada)
{
    if (pastaTemBanco(corrente))
        return corrente;
    return pastaTemBanco(lembrada) ? lembrada : QString();
}

QString pastaDoBanco(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    // The name check ignores case, but pastaTemBanco still needs a file spelled Zelta.mdb in that
    // folder.
    if (info.fileName().compare(QLatin1String("Zelta.mdb"), Qt::CaseInsensitive) != 0
        || !pastaTemBanco(info.absolutePath()))
        return {};
    return info.absolutePath();
}

QString pastaLembrada()
{
    return configuracoesDaPartida().value(QLatin1String(kChavePastaDeTrabalho)).toString();
}

void lembrarPasta(const QString &pasta)
{
    configuracoesDaPartida().setValue(QLatin1String(kChavePastaDeTrabalho), pasta);
}

}  // namespace app
