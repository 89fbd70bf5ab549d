/*
 * Two small frameless dialogs of fixed size that share the red "Número do Recibo" title.
 * Reimprimir asks for a receipt number and closes only once reciboExiste finds it; Recibo shows a
 * number with a single OK. Reimprimir reports its outcome both through done() and through Tag.
 * Each show resets Tag to CANCELAR, and only a found receipt sets it to OK.
 */
#include "DialogosRecibo.h"

#include "containers/Movimentacao.h"
#include "ui/janelas/Estilo.h"
#include "util/Mensagem.h"

#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace containers {

namespace {
// Builds the title label across the full dialog width. ui::caberNaLargura is applied after the
// font and geometry are set.
QLabel *titulo(QWidget *pai)
{
    auto *l = new QLabel(QStringLiteral("Número do Recibo"), pai);
    QFont f(QStringLiteral("MS Sans Serif"), 18);
    f.setStyleHint(QFont::SansSerif);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: red;"));
    l->setGeometry(0, ui::twips(120), ui::twips(3780), ui::twips(480));
    ui::caberNaLargura(l);
    return l;
}
}  // namespace

Reimprimir::Reimprimir(jet::Database &banco, QWidget *dono)
    : QDialog(dono, Qt::Dialog | Qt::FramelessWindowHint), banco_(banco)
{
    setFixedSize(ui::twips(3780), ui::twips(1890));
    ui::molduraFixa(this);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    titulo(this);
    txtNumero = new QLineEdit(this);
    // Only whole numbers from 0 to INT32_MAX can be typed, so numero() fits in a qint32.
    txtNumero->setValidator(new QIntValidator(0, INT32_MAX, txtNumero));
    txtNumero->setAlignment(Qt::AlignRight);
    txtNumero->setGeometry(ui::twips(600, 720, 2580, 420));
    botOk_ = new QPushButton(QStringLiteral("&Ok"), this);
    botOk_->setGeometry(ui::twips(600, 1320, 1200, 420));
    // OK starts disabled and then follows the text: it is enabled only while the field is not
    // empty.
    botOk_->setEnabled(false);
    auto *botCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    botCancelar->setGeometry(ui::twips(1980, 1320, 1200, 420));
    connect(txtNumero, &QLineEdit::textChanged, this, [this](const QString &t) { botOk_->setEnabled(!t.isEmpty()); });
    connect(botOk_, &QPushButton::clicked, this, &Reimprimir::botOk);
    connect(botCancelar, &QPushButton::clicked, this, &Reimprimir::cancelar);
    ui::pEstilizarJanela(this, true, false, false);
    ui::prepararTeclado(this);
}

qint32 Reimprimir::numero() const
{
    // Empty text gives 0.
    return txtNumero->text().toInt();
}

void Reimprimir::showEvent(QShowEvent *evento)
{
    // Tag is reset on every show, so an OK from an earlier use never carries into the next one.
    Tag = QStringLiteral("CANCELAR");
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    QDialog::showEvent(evento);
    txtNumero->setFocus();
}

void Reimprimir::botOk()
{
    if (reciboExiste(banco_, numero())) {
        // Tag is set before the dialog closes, so a caller reading it after exec sees OK.
        Tag = QStringLiteral("OK");
        hide();
        done(Accepted);
        return;
    }
    // If the receipt is not found, the dialog stays open with the field cleared for another
    // number.
    fMensagem(QStringLiteral("Recibo não encontrado!"), msg::vbExclamation);
    txtNumero->clear();
    txtNumero->setFocus();
}

void Reimprimir::cancelar()
{
    Tag = QStringLiteral("CANCELAR");
    done(Rejected);
}

void Reimprimir::keyPressEvent(QKeyEvent *evento)
{
    // Enter goes through botOk, the same check as the button, and only when the text is not blank.
    // Otherwise the key is swallowed and nothing happens.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        if (!txtNumero->text().trimmed().isEmpty())
            botOk();
        return;
    }
    // Esc cancela ao ser pressionado, como em todo diálogo.
    if (evento->key() == Qt::Key_Escape) {
        cancelar();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// The number is fixed at construction, and the dialog is centered on dono here, not when it is
// shown.
Recibo::Recibo(QWidget *dono, qint32 numero) : QDialog(dono, Qt::Dialog | Qt::FramelessWindowHint)
{
    setFixedSize(ui::twips(3780), ui::twips(1890));
    ui::molduraFixa(this);
    titulo(this);
    auto *lblNumero = new QLabel(QString::number(numero), this);
    QFont f(QStringLiteral("MS Sans Serif"), 24);
    f.setStyleHint(QFont::SansSerif);
    f.setBold(true);
    lblNumero->setFont(f);
    lblNumero->setAlignment(Qt::AlignCenter);
    lblNumero->setGeometry(0, ui::twips(660), ui::twips(3780), ui::twips(560));
    auto *botOK = new QPushButton(QStringLiteral("&Ok"), this);
    botOK->setGeometry(ui::twips(1290, 1320, 1200, 420));
    // As the default button, OK is pressed by Enter.
    botOK->setDefault(true);
    connect(botOK, &QPushButton::clicked, this, &QDialog::accept);
    ui::Objetos_Inicializar().Inicializar(this);
    if (dono)
        move(dono->geometry().center() - rect().center());
}

}  // namespace containers
