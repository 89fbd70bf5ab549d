#include "Abertos.h"

#include "sessao/Sessao.h"
#include "ui/janelas/Estilo.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace query {

Abertos::Abertos(Sessao &sessao, QWidget *dono) : QDialog(dono), sessao_(sessao)
{
    setWindowTitle(QStringLiteral("Vasilhames em Aberto"));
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
    Grid = new QTableWidget(this);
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
    tabela_ = VasilhamesEmAberto(sessao_.camada().BancoDados, txtAte->date(), visao);
    setWindowTitle(QStringLiteral("Vasilhames em Aberto - ") + tituloAbertos(visao, txtAte->date()));
    Grid->clear();
    Grid->setColumnCount(static_cast<int>(tabela_.legendas.size()));
    Grid->setHorizontalHeaderLabels(tabela_.legendas);
    Grid->setRowCount(static_cast<int>(tabela_.linhas.size()));
    for (int l = 0; l < Grid->rowCount(); ++l)
        for (int c = 0; c < Grid->columnCount(); ++c)
            Grid->setItem(l, c, new QTableWidgetItem(tabela_.linhas[static_cast<size_t>(l)][c]));
    Grid->resizeColumnsToContents();
    lblTotais->setText(tabela_.totais.join(QLatin1Char('\n')));
}

void Abertos::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(evento);
}

}  // namespace query
