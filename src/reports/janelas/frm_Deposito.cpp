/*
 * Builds a save-file callback tied to an owner widget; it returns the chosen PDF path, or nothing
 * when the operator cancels.
 */
#include "frm_Deposito.h"

#include <QFileDialog>

namespace reports {

std::function<std::optional<QString>(const QString &pasta, const QString &nome)> dialogoSalvarPdf(QWidget *dono)
{
    return [dono](const QString &pasta, const QString &nome) -> std::optional<QString> {
        // pasta and nome are joined as they are, so pasta needs its trailing separator.
        const QString arquivo = QFileDialog::getSaveFileName(dono, QString(), pasta + nome,
                                                             QStringLiteral("Arquivo PDF (*.pdf)"), nullptr,
                                                             QFileDialog::DontConfirmOverwrite);
        if (arquivo.isEmpty())
            return std::nullopt;
        return arquivo;
    };
}

}  // namespace reports
