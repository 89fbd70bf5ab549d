#include "Auxiliar.h"

#include "query/janelas/Consulta.h"
#include "ui/janelas/DataInicial.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

class JanelaConsulta : public ComProgramaDemo {
protected:
    void SetUp() override
    {
        ComProgramaDemo::SetUp();
        const QDate hoje = QDate::currentDate();
        for (int i = 0; i < 3; ++i)
            sessao.camada().BancoDados.Execute(
                QString("INSERT INTO Tabela_Vasilhames (Codigo, Dia, Funcionario, Codigo_Vasilhame, Quantidade) "
                        "VALUES (%1, #%2 10:00:00#, 2, 'GAR600', %3)")
                    .arg(i + 1)
                    .arg(hoje.toString("MM/dd/yyyy"))
                    .arg(i + 1));
    }
    // Os botões da barra: id, visível, habilitado, marcado (escondido, o Qt o dá por desabilitado).
    static QString barra(const query::Consulta &j)
    {
        QString s;
        for (int id : {70, 71, 73, 74, 77, 78}) {
            const QAction *a = j.acao(id);
            s += QString("%1%2%3%4 ").arg(id).arg(a->isVisible() ? "v" : "-").arg(a->isEnabled() ? "h" : "-").arg(a->isChecked() ? "*" : "");
        }
        return s.trimmed();
    }
};

TEST_F(JanelaConsulta, TeclasPaginasEBotoes)
{
    query::Consulta j(sessao, nullptr);
    j.show();
    QApplication::setActiveWindow(&j);
    QTest::qWait(20);
    EXPECT_EQ(j.windowTitle(), "Consulta Operações");
    EXPECT_EQ(j.DataIni->text(), "01/" + QDate::currentDate().toString("MM/yyyy"));
    EXPECT_EQ(j.Datafim->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(j.CBFuncionario->currentText(), " (Todos)");
    EXPECT_EQ(QApplication::focusWidget(), j.DataIni);
    EXPECT_EQ(barra(j), "70vh* 71v- 73v- 74-- 77-- 78--");
    EXPECT_FALSE(j.TxCodFim->isEnabled());

    // Enter na seleção roda a consulta.
    QTest::keyClick(j.DataIni, Qt::Key_Return);
    EXPECT_TRUE(mensagens.mostradas.empty()) << ultimaMensagem().toStdString();
    EXPECT_TRUE(j.Grid->isVisible());
    EXPECT_FALSE(j.Selecao->isVisible());
    EXPECT_EQ(j.Grid->model()->rowCount(), 3);
    EXPECT_EQ(j.windowTitle(), "Consulta Operações de " + j.DataIni->text() + " até " + j.Datafim->text());
    EXPECT_EQ(j.legendaGrade(), "Consulta Operações");
    EXPECT_EQ(barra(j), "70vh 71vh* 73vh 74vh 77vh 78vh");
    EXPECT_EQ(j.Grid->model()->headerData(1, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

    QTest::keyClick(j.Grid, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(barra(j), "70vh 71vh 73vh* 74vh 77-- 78--");
    EXPECT_FALSE(j.Grid->isVisible());
    j.grab().save(QDir::temp().filePath("zelta-consulta-resumo.png"));
    QTest::keyClick(&j, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(barra(j), "70vh 71vh* 73vh 74vh 77vh 78vh");
    QTest::keyClick(j.Grid, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(barra(j), "70vh* 71vh 73vh 74-- 77-- 78--");
    EXPECT_TRUE(j.Selecao->isVisible());

    // Consulta vazia: só "&Seleção" fica; uma consulta com linhas devolve os comandos.
    j.DataIni->setText("01/01/2001");
    j.Datafim->setText("31/01/2001");
    QTest::keyClick(j.TxCodIni, Qt::Key_Return);
    EXPECT_EQ(ultimaMensagem(), "Não há registros no período e seleção informada!");
    EXPECT_EQ(barra(j), "70vh 71v- 73v- 74-- 77-- 78--");
    QTest::keyClick(j.DataIni, Qt::Key_C, Qt::AltModifier);  // desabilitado: nada
    EXPECT_TRUE(j.Selecao->isVisible());
    j.DataIni->setText("01/01/2001");
    j.Datafim->setText(QDate::currentDate().toString("dd/MM/yyyy"));
    QTest::mouseClick(j.Botao_Ok, Qt::LeftButton);
    EXPECT_EQ(barra(j), "70vh 71vh* 73vh 74vh 77vh 78vh");
    EXPECT_EQ(mensagens.mostradas.size(), 1u);

    // Aspa num código: o aviso e nada mais.
    QTest::keyClick(j.Grid, Qt::Key_S, Qt::AltModifier);
    QTest::keyClicks(j.TxCodIni, "GAR'");
    EXPECT_TRUE(j.TxCodFim->isEnabled());
    QTest::keyClick(j.TxCodIni, Qt::Key_Return);
    EXPECT_EQ(ultimaMensagem(), "O caracter ' não pode ser utilizado nas consultas!");
    EXPECT_EQ(mensagens.mostradas.back().estilo, msg::vbExclamation);
    EXPECT_TRUE(j.Selecao->isVisible());
    EXPECT_EQ(barra(j), "70vh* 71vh 73vh 74-- 77-- 78--");
    j.TxCodIni->clear();
    EXPECT_FALSE(j.TxCodFim->isEnabled());

    // Recibo digitado: os outros critérios param; a nota também.
    QTest::keyClicks(j.txtRecibo, "2x");
    EXPECT_EQ(j.txtRecibo->text(), "2");
    EXPECT_FALSE(j.DataIni->isEnabled());
    EXPECT_FALSE(j.CBFuncionario->isEnabled());
    EXPECT_FALSE(j.Exclusao->isEnabled());
    EXPECT_FALSE(j.txtNota->isEnabled());
    QTest::keyClick(j.txtRecibo, Qt::Key_Return);
    EXPECT_EQ(j.Grid->model()->rowCount(), 1);

    // O título da coluna ordena; o mesmo título de novo inverte.
    QTest::keyClick(j.Grid, Qt::Key_S, Qt::AltModifier);
    j.txtRecibo->clear();
    QTest::keyClick(j.DataIni, Qt::Key_Return);
    emit j.Grid->horizontalHeader()->sectionClicked(5);
    EXPECT_TRUE(j.vOrdemCrescente);
    emit j.Grid->horizontalHeader()->sectionClicked(5);
    EXPECT_FALSE(j.vOrdemCrescente);
    EXPECT_EQ(j.Grid->model()->index(0, 5).data().toString(), "3");
    EXPECT_EQ(j.consulta().vTotalRecebido, 6);

    // Filtro pela seleção: linhas e totais juntos, legenda marcada uma vez.
    j.Grid->selectRow(0);
    QTest::keyClick(j.Grid, Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(j.Grid->model()->rowCount(), 1);
    EXPECT_EQ(j.consulta().vTotalRecebido, 3);
    j.Grid->selectRow(0);
    QTest::keyClick(j.Grid, Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(j.legendaGrade(), "Consulta Operações (FILTRADO)");

    QTest::keyClick(j.Grid, Qt::Key_Escape);
    EXPECT_FALSE(j.isVisible());
}

TEST_F(JanelaConsulta, EscolhaRapidaDaDataRodaAConsulta)
{
    query::Consulta j(sessao, nullptr);
    j.show();
    QTest::qWait(20);
    EXPECT_EQ(j.QuickData->Image2->toolTip(), "Últimos 30 dias");
    QTest::mouseClick(j.QuickData->Image2, Qt::LeftButton);
    EXPECT_EQ(j.DataIni->text(), QDate::currentDate().addDays(-29).toString("dd/MM/yyyy"));
    EXPECT_EQ(j.Datafim->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_TRUE(j.Grid->isVisible());
    EXPECT_EQ(j.Grid->model()->rowCount(), 3);

    QTest::keyClick(&j, Qt::Key_S, Qt::AltModifier);
    j.DataIni->setText("01/01/2001");
    QTest::mouseClick(j.QuickData, Qt::LeftButton, {}, QPoint(j.QuickData->Image2->x() - 1, 1));  // entre as figuras
    EXPECT_TRUE(j.QuickData->Resultado().isEmpty());
    EXPECT_EQ(j.DataIni->text(), "01/01/2001");
    EXPECT_TRUE(j.Selecao->isVisible());
    j.QuickData->setEnabled(false);
    QTest::mouseClick(j.QuickData->Image1, Qt::LeftButton);
    EXPECT_EQ(j.DataIni->text(), "01/01/2001");
}

TEST_F(JanelaConsulta, LetrasDeAtalhoSempreSublinhadas)
{
    query::Consulta j(sessao, nullptr);
    j.show();
    QTest::qWait(20);
    EXPECT_EQ(j.style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, &j), 1);
    auto *selecao = qobject_cast<QToolButton *>(j.CommandBars->widgetForAction(j.acao(70)));
    ASSERT_NE(selecao, nullptr);
    EXPECT_EQ(selecao->defaultAction()->text(), "&Seleção");

    // Na barra, "&Seleção" se desenha diferente de "Seleção": o S sublinhado, na mesma largura.
    QToolBar barra;
    barra.setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *comAtalho = barra.addAction("E&xportar");
    QAction *semAtalho = barra.addAction("Exportar");
    barra.show();
    QTest::qWait(20);
    QWidget *a = barra.widgetForAction(comAtalho), *b = barra.widgetForAction(semAtalho);
    ASSERT_EQ(a->size(), b->size());
    EXPECT_NE(a->grab().toImage(), b->grab().toImage());
}

TEST_F(JanelaConsulta, EscolhaRapidaPeloTeclado)
{
    query::Consulta j(sessao, nullptr);
    j.show();
    QApplication::setActiveWindow(&j);
    QTest::qWait(20);
    // Tab da data final chega às duas figuras, na ordem.
    j.Datafim->setFocus();
    QTest::keyClick(j.Datafim, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), j.QuickData->Image1);
    QTest::keyClick(j.QuickData->Image1, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), j.QuickData->Image2);
    // Enter em "Últimos 30 dias": o período e a consulta, como o clique.
    QTest::keyClick(j.QuickData->Image2, Qt::Key_Return);
    EXPECT_EQ(j.DataIni->text(), QDate::currentDate().addDays(-29).toString("dd/MM/yyyy"));
    EXPECT_EQ(j.Datafim->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_TRUE(j.Grid->isVisible());

    // Espaço em "Hoje".
    QTest::keyClick(j.Grid, Qt::Key_S, Qt::AltModifier);
    j.DataIni->setText("01/01/2001");
    j.QuickData->Image1->setFocus();
    QTest::keyClick(j.QuickData->Image1, Qt::Key_Space);
    EXPECT_EQ(j.DataIni->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_TRUE(j.Grid->isVisible());
    EXPECT_TRUE(mensagens.mostradas.empty()) << ultimaMensagem().toStdString();
}

TEST_F(JanelaConsulta, FuncionariosComNomeECodigo)
{
    query::Consulta j(sessao, nullptr);
    j.show();
    QTest::qWait(20);
    QAbstractItemModel *modelo = j.CBFuncionario->model();
    ASSERT_GE(modelo->columnCount(), 2);
    EXPECT_EQ(j.CBFuncionario->currentText(), " (Todos)");
    EXPECT_EQ(modelo->index(0, 1).data().toString(), "");  // "Todos" não tem código
    // MARIA, código 2: o nome na caixa, as duas colunas na lista aberta.
    const int maria = j.CBFuncionario->findData(2);
    ASSERT_GT(maria, 0);
    EXPECT_EQ(modelo->index(maria, 0).data().toString(), "MARIA");
    EXPECT_EQ(modelo->index(maria, 1).data().toString(), "2");
    auto *lista = qobject_cast<QTreeView *>(j.CBFuncionario->view());
    ASSERT_NE(lista, nullptr);
    EXPECT_FALSE(lista->isColumnHidden(1));
    EXPECT_GE(lista->minimumWidth(), lista->columnWidth(0) + lista->columnWidth(1));
    // O código escolhido vai para a consulta.
    j.CBFuncionario->setCurrentIndex(maria);
    QTest::keyClick(j.DataIni, Qt::Key_Return);
    EXPECT_EQ(j.legendaGrade(), "Consulta Operações/Funcionário 2");
}
