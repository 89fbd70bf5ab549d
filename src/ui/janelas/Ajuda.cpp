/*
 * Shows help as HTML files named by context number in a modal dialog, and routes F1 there through
 * an application-wide event filter. The filter reads the active window's contextoAjuda property
 * and leaves F1 alone when that window sets trataF1.
 */
#include "Ajuda.h"

#include "util/PastasDoPrograma.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace ui {

namespace {

QString pagina(int contexto)
{
    // For example, contexto 12 reads Ajuda/12.html under the data folder. The folder text is
    // joined with no separator added.
    return util::pastaDadosDoPrograma() + QStringLiteral("Ajuda/%1.html").arg(contexto);
}

class FiltroAjuda : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(evento)->key() != Qt::Key_F1)
            return false;
        auto *w = qobject_cast<QWidget *>(objeto);
        if (!w)
            return false;
        const QVariant contexto = w->window()->property("contextoAjuda");
        // Windows without the property, or ones that set trataF1, get the key passed on.
        if (!contexto.isValid() || w->window()->property("trataF1").toBool())
            return false;
        abrirAjuda(contexto.toInt(), w->window());
        // Returning true consumes F1, so the focused widget does not also receive it.
        return true;
    }
};

}  // namespace

void abrirAjuda(int contexto, QWidget *dono)
{
    QDialog janela(dono);
    janela.setWindowTitle(QStringLiteral("Ajuda - Controle de Vasilhames"));
    auto *texto = new QTextBrowser(&janela);
    QFile arquivo(pagina(contexto));
    if (arquivo.open(QIODevice::ReadOnly))
        texto->setHtml(QString::fromUtf8(arquivo.readAll()));
    else
        texto->setPlainText(QStringLiteral("A página de ajuda %1 não foi encontrada.").arg(contexto));
    auto *layout = new QVBoxLayout(&janela);
    layout->addWidget(texto);
    janela.resize(640, 480);
    // exec() blocks until the dialog closes. The browser and layout are its children, so they go
    // with it on return.
    janela.exec();
}

void instalarAjuda(QObject *aplicacao)
{
    // The filter is parented to the application object, which owns it from here on.
    aplicacao->installEventFilter(new FiltroAjuda(aplicacao));
}

}  // namespace ui
