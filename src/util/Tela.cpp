#include "Tela.h"

#include <QGuiApplication>
#include <QScreen>

namespace util {

int fAlturaBarraTarefas()
{
    const QScreen *tela = QGuiApplication::primaryScreen();
    if (!tela)
        return 0;
    const int pixels = tela->geometry().bottom() - tela->availableGeometry().bottom();
    // 15 twips por pixel a 96 dpi.
    return qRound(pixels * 1440.0 / tela->logicalDotsPerInch());
}

}  // namespace util
