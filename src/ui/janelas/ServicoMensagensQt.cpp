/*
 * Turns a msg::Mensagem into a modal QMessageBox over the active window. The text gets
 * non-breaking hyphens and CRLF is turned into LF; the icon follows the message's icon code. The
 * button code selects a list of pairs linking each QMessageBox button to the program's answer
 * code. The answer is the code paired with the button pressed, or the message's give-up answer
 * when nothing matches.
 */
#include "ServicoMensagensQt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace ui {

namespace {
// Palavra com hífen ("Cadastre-o") não se parte no fim da linha da caixa: um
// separador invisível sem quebra (U+2060) logo depois do hífen.
QString hifensSemQuebra(QString texto)
{
    // The lookarounds match only hyphens between word characters, with Unicode letters counted.
    // The static pattern is compiled once.
    static const QRegularExpression hifen(QStringLiteral("(?<=\\w)-(?=\\w)"), QRegularExpression::UseUnicodePropertiesOption);
    return texto.replace(hifen, QStringLiteral("-\u2060"));
}
}  // namespace

int ServicoMensagensQt::mostrar(const msg::Mensagem &m)
{
    QMessageBox caixa(QApplication::activeWindow());
    caixa.setWindowTitle(m.titulo);
    QString texto = hifensSemQuebra(m.texto);
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    caixa.setText(texto);
    switch (m.icone()) {
    case msg::vbCritical: caixa.setIcon(QMessageBox::Critical); break;
    case msg::vbQuestion: caixa.setIcon(QMessageBox::Question); break;
    case msg::vbExclamation: caixa.setIcon(QMessageBox::Warning); break;
    case msg::vbInformation: caixa.setIcon(QMessageBox::Information); break;
    // Any other icon code leaves the box without an icon.
    default: break;
    }
    struct Par {
        QMessageBox::StandardButton botao;
        int resposta;
    };
    // The order of the pairs is the index botaoPadrao refers to. Example: vbYesNoCancel with
    // botaoPadrao 1 makes No the default.
    std::vector<Par> pares;
    switch (m.botoes()) {
    case msg::vbOKCancel: pares = {{QMessageBox::Ok, msg::vbOK}, {QMessageBox::Cancel, msg::vbCancel}}; break;
    case msg::vbAbortRetryIgnore:
        pares = {{QMessageBox::Abort, msg::vbAbort}, {QMessageBox::Retry, msg::vbRetry}, {QMessageBox::Ignore, msg::vbIgnore}};
        break;
    case msg::vbYesNoCancel:
        pares = {{QMessageBox::Yes, msg::vbYes}, {QMessageBox::No, msg::vbNo}, {QMessageBox::Cancel, msg::vbCancel}};
        break;
    case msg::vbYesNo: pares = {{QMessageBox::Yes, msg::vbYes}, {QMessageBox::No, msg::vbNo}}; break;
    case msg::vbRetryCancel: pares = {{QMessageBox::Retry, msg::vbRetry}, {QMessageBox::Cancel, msg::vbCancel}}; break;
    // Any unlisted button code shows OK alone.
    default: pares = {{QMessageBox::Ok, msg::vbOK}}; break;
    }
    QMessageBox::StandardButtons botoes;
    for (const Par &p : pares)
        botoes |= p.botao;
    caixa.setStandardButtons(botoes);
    const size_t padrao = static_cast<size_t>(m.botaoPadrao());
    // An out-of-range index falls back to the first button: with vbYesNo, index 2 makes Yes the
    // default.
    caixa.setDefaultButton(pares[padrao < pares.size() ? padrao : 0].botao);
    // exec returns the standard button that closed the box. Closing the box some other way may
    // yield a value found in no pair.
    const auto escolhido = static_cast<QMessageBox::StandardButton>(caixa.exec());
    for (const Par &p : pares)
        if (p.botao == escolhido)
            return p.resposta;
    return m.respostaDeDesistencia();
}

}  // namespace ui
