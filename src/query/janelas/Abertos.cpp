/*
 * A dialog that shows the open vasilhames for a date in one of three views. The chosen date and
 * view go to a CalculoAbertos object. It runs the query away from the window and answers through
 * its pronto signal, which reaches mostrar, or through falhou. Radio toggles recalculate at once.
 * Date edits go through the single-shot pausa_ timer, so only a pause, Enter or leaving the box
 * starts a calculation. pedido_ holds the last request so a repeat is skipped; it is cleared on
 * failure or cancel so the same request can run again. totaisMostrados_ keeps the totals text of
 * the last result, which is put back in the label whenever a calculation ends without a new table.
 */
#include "Abertos.h"

#include "data/TratamentoErro.h"
#include "query/CalculoAbertos.h"
#include "sessao/Sessao.h"
#include "ui/janelas/Estilo.h"
#include "util/Mensagem.h"

#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace query {

Abertos::Abertos(Sessao &sessao, QWidget *dono) : QDialog(dono), sessao_(sessao)
{
    setWindowTitle(QString::fromUtf8(kJanelaAbertos));
    auto *topo = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("&Até"), this);
    txtAte = new QDateEdit(QDate::currentDate(), this);
    txtAte->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txtAte->setCalendarPopup(true);
    rotulo->setBuddy(txtAte);
    optVasilhame = new QRadioButton(QStringLiteral("Por &vasilhame"), this);
    optRecibo = new QRadioButton(QStringLiteral("Por &recibo"), this);
    optFuncionario = new QRadioButton(QStringLiteral("Por &funcionário"), this);
    optVasilhame->setChecked(true);
    topo->addWidget(rotulo);
    topo->addWidget(txtAte);
    topo->addSpacing(16);
    for (QRadioButton *o : {optVasilhame, optRecibo, optFuncionario}) {
        topo->addWidget(o);
        // toggled fires for the button being unchecked and for the one being checked, so only the
        // checked one calls atualizar and a switch computes once.
        connect(o, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                atualizar();
        });
    }
    topo->addStretch();
    cmdImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    cmdExportar = new QPushButton(QStringLiteral("E&xportar"), this);
    topo->addWidget(cmdImprimir);
    topo->addWidget(cmdExportar);
    connect(cmdImprimir, &QPushButton::clicked, this, &Abertos::imprimir);
    connect(cmdExportar, &QPushButton::clicked, this, &Abertos::exportar);
    Grid = new QTableView(this);
    Grid->setModel(&modelo_);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->verticalHeader()->hide();
    lblTotais = new QLabel(this);
    auto *coluna = new QVBoxLayout(this);
    coluna->addLayout(topo);
    coluna->addWidget(Grid, 1);
    coluna->addWidget(lblTotais);
    // Results arrive later through signals, so the window stays responsive while the database
    // works.
    calculo_ = new CalculoAbertos(sessao_.camada().BancoDados, this);
    connect(calculo_, &CalculoAbertos::pronto, this, &Abertos::mostrar);
    connect(calculo_, &CalculoAbertos::falhou, this, [this](int numero, const QString &descricao) {
        // Clearing the last request lets the same date and view be asked again after an error.
        pedido_.reset();
        lblTotais->setText(totaisMostrados_);
        fMensagem(textoErro(numero, descricao), msg::vbCritical);
    });
    // Cada tecla na data muda a data: só a pausa, o Enter ou a saída da caixa recalculam.
    pausa_.setSingleShot(true);
    pausa_.setInterval(kPausaDigitacaoMs);
    connect(&pausa_, &QTimer::timeout, this, &Abertos::atualizar);
    // Each date change restarts the timer through the argument-less start, so the calculation
    // waits until typing has paused for kPausaDigitacaoMs.
    connect(txtAte, &QDateEdit::dateChanged, &pausa_, qOverload<>(&QTimer::start));
    connect(txtAte, &QDateEdit::editingFinished, this, &Abertos::atualizar);
    ui::Objetos_Inicializar().Inicializar(this);
    resize(900, 500);
    // The first calculation uses today's date and the vasilhame view set above.
    atualizar();
}

VisaoAbertos Abertos::visaoEscolhida() const
{
    return optRecibo->isChecked()        ? VisaoAbertos::Recibo
           : optFuncionario->isChecked() ? VisaoAbertos::Funcionario
                                         : VisaoAbertos::Vasilhame;
}

void Abertos::atualizar()
{
    // Stopping the timer keeps a pending pause from firing a second request once this one is
    // taken.
    pausa_.stop();
    const std::pair<QDate, VisaoAbertos> pedido{txtAte->date(), visaoEscolhida()};
    // An empty pedido_ never equals a pair, so the first call and any call after a reset always go
    // through.
    if (pedido_ == pedido)
        return;
    pedido_ = pedido;
    lblTotais->setText(QStringLiteral("Calculando, aguarde ... (Esc cancela)"));
    calculo_->pedir(pedido.first, pedido.second);
}

bool Abertos::calculando() const
{
    // A pending pause counts as calculating, so Esc during typing cancels instead of closing the
    // window.
    return calculo_->calculando() || pausa_.isActive();
}

void Abertos::esperarCalculo()
{
    // A date still waiting on the timer is requested now, so the wait below covers it.
    if (pausa_.isActive())
        atualizar();
    // Events keep being processed in slices of up to 50 ms, so the pronto signal can be delivered
    // while the loop waits.
    while (calculo_->calculando())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void Abertos::cancelarCalculo()
{
    pausa_.stop();
    calculo_->cancelar();
    // A grade fica a do último cálculo; pedir a mesma data de novo recalcula.
    pedido_.reset();
    lblTotais->setText(totaisMostrados_);
}

void Abertos::mostrar(const TabelaAbertos &tabela, const QDate &ate, VisaoAbertos visao)
{
    // The model now holds the table that tabela() returns for printing and export.
    modelo_.definir(tabela);
    legenda_ = tituloAbertos(visao, ate);
    setWindowTitle(QString::fromUtf8(kJanelaAbertos) + QStringLiteral(" - ") + legenda_);
    Grid->resizeColumnsToContents();
    totaisMostrados_ = tabela.totais.join(QLatin1Char('\n'));
    lblTotais->setText(totaisMostrados_);
}

void Abertos::keyPressEvent(QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_Escape:
        // Esc is the only key that cancels; with nothing running, it closes the window.
        if (calculando())
            cancelarCalculo();
        else
            close();
        return;
    // Swallowing Enter keeps QDialog from pressing a default button; the date box's
    // editingFinished still triggers atualizar.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter na data só confirma a data; não aperta o primeiro botão.
        return;
    default:
        QDialog::keyPressEvent(evento);
    }
}

}  // namespace query
