/*
 * Progress window for printing. The constructor builds a hidden panel with a label, a bar and a
 * Cancel button bound to the caller's cancel flag. iniciar shows it under a wait cursor, avancar
 * updates it and processarEventos lets clicks through. terminar hides it and pops the cursor, so
 * every iniciar must be paired with a terminar.
 */
#include "frm_Mensagem.h"

#include "ui/janelas/Estilo.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace reports {

frm_Mensagem::frm_Mensagem(bool &cancelar, QWidget *dono)
    : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), cancelar_(cancelar)
{
    setFixedSize(ui::twips(8175), ui::twips(1410));
    setAutoFillBackground(true);
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    setPalette(branco);
    painelProgresso = new QWidget(this);
    painelProgresso->setGeometry(ui::twips(0, 0, 8205, 1440));
    Serie = new QLabel(QStringLiteral("Mensagem"), painelProgresso);
    QFont fonte(QStringLiteral("Source Sans Pro"));
    fonte.setPointSize(12);
    Serie->setFont(fonte);
    Serie->setGeometry(ui::twips(1530, 315, 4950, 400));
    Percent = new QProgressBar(painelProgresso);
    Percent->setGeometry(ui::twips(1530, 750, 4950, 345));
    Percent->setRange(0, 100);
    Botao_Cancelar = new QPushButton(QStringLiteral("&Cancelar"), painelProgresso);
    Botao_Cancelar->setGeometry(ui::twips(6750, 765, 1140, 345));
    painelProgresso->hide();
    // This only sets the referenced flag; the report has to check it between lines.
    connect(Botao_Cancelar, &QPushButton::clicked, this, [this] { cancelar_ = true; });
    inicializador_.Inicializar(this, false, true);
}

void frm_Mensagem::iniciar()
{
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    painelProgresso->show();
    Serie->setText(QStringLiteral("Imprimindo"));
    Percent->setValue(0);
    show();
    raise();
    repaint();
}

void frm_Mensagem::avancar(double percentual, const QString &serie)
{
    // The percentage is truncated, so 42.9 shows as 42.
    Percent->setValue(static_cast<int>(percentual));
    Serie->setText(serie);
}

void frm_Mensagem::terminar()
{
    hide();
    QApplication::restoreOverrideCursor();
}

void frm_Mensagem::processarEventos()
{
    // Without this call inside the print loop, a click on Cancelar is never delivered.
    QCoreApplication::processEvents();
}

bool frm_Mensagem::event(QEvent *evento)
{
    // Fica na frente das outras janelas enquanto imprime.
    if (evento->type() == QEvent::WindowDeactivate && isVisible())
        raise();
    return QDialog::event(evento);
}

}  // namespace reports
