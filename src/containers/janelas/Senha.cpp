/*
 * Login dialog that makes the employee whose password is typed the session's operator. The
 * constructor lays out a title, a masked entry of up to 10 characters and Ok/Cancel buttons, and
 * Ok is enabled only while the text has a non-blank character. botOk looks the employee up in the
 * current business unit. On success it fills the session operator, emits funcionarioMudou,
 * reapplies the theme if it changed, and accepts. Every cancel path goes through reject, which
 * sets cancelado before closing.
 */
#include "Senha.h"

#include "config/configBASE.h"
#include "containers/BuscarFuncionario.h"
#include "sessao/Sessao.h"
#include "ui/Temas.h"
#include "ui/janelas/Estilo.h"
#include "util/Mensagem.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace containers {

Senha::Senha(Sessao &sessao, QWidget *dono) : QDialog(dono, Qt::Dialog | Qt::FramelessWindowHint), sessao_(sessao)
{
    // Sizes and positions here are in twips, converted to pixels by ui::twips.
    setFixedSize(ui::twips(3780), ui::twips(1890));
    ui::molduraFixa(this);
    setProperty("contextoAjuda", 10046);
    auto *SSPanel1 = new QLabel(QStringLiteral("Senha do funcionário"), this);
    SSPanel1->setAlignment(Qt::AlignCenter);
    QFont fonte(QStringLiteral("MS Sans Serif"), 18);
    fonte.setStyleHint(QFont::SansSerif);
    SSPanel1->setFont(fonte);
    SSPanel1->setGeometry(0, ui::twips(120), width(), ui::twips(540));
    SSPanel1->setFrameShape(QFrame::Panel);
    ui::caberNaLargura(SSPanel1);

    Texto = new QLineEdit(this);
    Texto->setMaxLength(10);
    Texto->setEchoMode(QLineEdit::Password);
    Texto->setGeometry(ui::twips(600), ui::twips(780), ui::twips(2580), ui::twips(390));
    QFont pontos = Texto->font();
    pontos.setPointSizeF(14.25);
    Texto->setFont(pontos);

    botOk_ = new QPushButton(QStringLiteral("&Ok"), this);
    botOk_->setGeometry(ui::twips(600), ui::twips(1320), ui::twips(1200), ui::twips(420));
    botOk_->setEnabled(false);
    botCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    botCancelar->setGeometry(ui::twips(1980), ui::twips(1320), ui::twips(1200), ui::twips(420));

    // Ok follows the text, so a password made only of spaces keeps it disabled and the button
    // never calls botOk with blank input.
    connect(Texto, &QLineEdit::textChanged, this, [this](const QString &t) { botOk_->setEnabled(!t.trimmed().isEmpty()); });
    connect(botOk_, &QPushButton::clicked, this, &Senha::botOk);
    connect(botCancelar, &QPushButton::clicked, this, &Senha::reject);
    ui::Objetos_Inicializar().Inicializar(this);
    // Centers the dialog over the owner; with no owner the default placement stays.
    if (dono)
        move(dono->geometry().center() - rect().center());
}

void Senha::botOk()
{
    QString texto = Texto->text();
    // The typed text goes to the lookup untrimmed; only the enable check trims it.
    const auto f = fBuscarFuncionario(sessao_.camada(), sessao_.configuracao().MinhaUN(), texto);
    if (!f.encontrado) {
        fMensagem(QStringLiteral("Senha inválida!"), msg::vbInformation);
        // Selects from the start as many characters as the trimmed text has, so typing again
        // replaces the rejected password.
        Texto->setSelection(0, Texto->text().trimmed().size());
        Texto->setFocus();
        return;
    }
    Operador &operador = sessao_.operador;
    operador.Codigo = f.Codigo;
    operador.Nome = f.Nome;
    // Emitted after Codigo and Nome are set, so receivers already see the new operator.
    emit funcionarioMudou();
    // The theme is looked up by the employee code as text. Only a theme different from the
    // operator's current one is applied to the parent and restyles this dialog.
    const int tema = ui::fTemaDoFuncionario(sessao_.camada(), QString::number(f.Codigo), true);
    if (tema != operador.Tema) {
        operador.Tema = tema;
        ui::pAplicarTema(operador.Tema, parentWidget(), sessao_.ambiente.caminhoSistema);
        ui::pEstilizarJanela(this, false, false, false);
    }
    accept();
}

void Senha::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        // With Ok disabled, Enter does nothing at all.
        if (botOk_->isEnabled())
            botOk();
        return;  // o Enter é engolido
    }
    // Esc cancela ao ser pressionado, como em todo diálogo: o soltar da
    // tecla pode nem chegar a esta janela.
    if (evento->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void Senha::reject()
{
    // Set before closing so the caller can tell a cancel from an accept once the dialog returns.
    // The button, Esc and QDialog's own close all land here.
    cancelado = true;
    QDialog::reject();
}

}  // namespace containers
