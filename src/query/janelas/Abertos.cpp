#include "Abertos.h"

#include "sessao/Sessao.h"
#include "ui/janelas/Estilo.h"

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
    connect(txtAte, &QDateEdit::dateChanged, this, &Abertos::atualizar);
    ui::Objetos_Inicializar().Inicializar(this);
    resize(900, 500);
    atualizar();
}

void Abertos::atualizar()
{
    const VisaoAbertos visao = optRecibo->isChecked()        ? VisaoAbertos::Recibo
                               : optFuncionario->isChecked() ? VisaoAbertos::Funcionario
                                                             : VisaoAbertos::Vasilhame;
    modelo_.definir(VasilhamesEmAberto(sessao_.camada().BancoDados, txtAte->date(), visao));
    legenda_ = tituloAbertos(visao, txtAte->date());
    setWindowTitle(QString::fromUtf8(kJanelaAbertos) + QStringLiteral(" - ") + legenda_);
    Grid->resizeColumnsToContents();
    lblTotais->setText(tabela().totais.join(QLatin1Char('\n')));
}

void Abertos::keyPressEvent(QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter na data só confirma a data; não aperta o primeiro botão.
        return;
    default:
        QDialog::keyPressEvent(evento);
    }
}

}  // namespace query
