/*
 * Lets pending Qt events run, so a cancel request is seen.
 */
#include "Progresso.h"

#include <QCoreApplication>

namespace reports {

void ProgressoSemJanela::processarEventos()
{
    QCoreApplication::processEvents();
}

}  // namespace reports
