/*
 * A dialog for querying operations, with a criteria page and a result page. The criteria are
 * period, receipt, invoice number, employee, code range and exclusion. The result page is a grid
 * bound to the model of consulta_. A toolbar built from paginas_ switches between the pages.
 * Executar_Comando is the central dispatch: it updates paginas_, shows or hides the pages, and
 * copies the bar's flags to the actions through aplicarBarra. confirmar runs Consultar, which
 * reads criterios(), calls consulta_.Consulta, and either shows the result page or disables it and
 * returns focus to a date box. Every child gets an event filter for keys. Geometry is laid out by
 * hand in twips, under a fixed toolbar band.
 */
#include "Consulta.h"

#include "config/configBASE.h"
#include "data/CarregarLista.h"
#include "data/TratamentoErro.h"
#include "pickers/janelas/Seletores.h"
#include "sessao/Sessao.h"
#include "ui/janelas/ComboColunas.h"
#include "ui/janelas/DataInicial.h"
#include "ui/janelas/Medidas.h"
#include "util/Formatos.h"
#include "util/Mensagem.h"
#include "util/Tela.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace query {

namespace {
// The toolbar band height is reserved by resizeEvent, by the minimum window height and by the
// window fit in pAjustarJanelaAGrade.
constexpr int kFaixaBarra = 630;  // twips da faixa da barra de comandos

// Os rótulos alinhados à direita, encostados nas caixas: a coluna deles tem
// a largura do maior texto na fonte da tela.
QLabel *rotulo(QWidget *pai, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The box gets a maximum length, and ui::caberTexto sizes it from the sample texts and the width
// given in twips.
QLineEdit *caixa(QWidget *pai, int largura, int maximo, const QStringList &amostras = {})
{
    auto *c = new QLineEdit(pai);
    c->setMaxLength(maximo);
    ui::caberTexto(c, amostras, largura);
    return c;
}
}  // namespace

Consulta::Consulta(Sessao &sessao, QWidget *dono)
    : QDialog(dono), sessao_(sessao), consulta_(sessao.camada().BancoDados, sessao.configuracao().PD_Restaurante())
{
    setWindowTitle(QStringLiteral("Consulta Operações"));
    setProperty("contextoAjuda", 10047);
    montar();
    Criar_Menu();
    inicializador_.Inicializar(this);
    // The period boxes start with the two texts returned by util::pPeriodoDoMes.
    const auto [inicio, hoje] = util::pPeriodoDoMes();
    DataIni->setText(inicio);
    Datafim->setText(hoje);
    // Only employees with at least one of the four role flags set are listed.
    const ItensLista funcionarios = pCarregarLista(
        sessao_.camada(),
        QStringLiteral("TABELA_FUN WHERE (GERENTE = TRUE OR VENDEDOR = TRUE OR OPERADOR = TRUE OR ADMINISTRATIVO = TRUE)"),
        QStringLiteral("Nome"), QStringLiteral("Codigo"), QStringLiteral("Funcionários"), QStringLiteral("Todos"));
    ui::encherCombo(CBFuncionario, funcionarios);  // nome e código
    // criterios() turns an entry with no data into -1.
    CBFuncionario->setCurrentIndex(0);
    // O mínimo das medidas em twips, ou o que os critérios pedem na fonte da tela.
    criteriosCampos_->adjustSize();
    const QSize campos = criteriosCampos_->size();
    // The minimum is the larger of the twips size and what the criteria need in the screen font.
    // The height adds the toolbar band, the criteria, the gaps around the separator, the Ok button
    // and a bottom margin.
    const int minimaLargura = std::max(ui::twips(6685), campos.width());
    const int minimaAltura =
        std::max(ui::twips(3990), ui::twips(kFaixaBarra) + campos.height() + ui::twips(120 + 30 + 90)
                                      + Botao_Ok->height() + ui::twips(90));
    setMinimumSize(minimaLargura, minimaAltura);
    setGeometry(ui::twips(100), ui::twips(100), minimaLargura, minimaAltura);
    // The dialog opens on the criteria page.
    Executar_Comando(kSelecao);
}

void Consulta::montar()
{
    CommandBars = new QToolBar(this);
    CommandBars->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // This is only the first geometry; resizeEvent sets it again on every resize.
    CommandBars->setGeometry(0, 0, ui::twips(6685), ui::twips(kFaixaBarra));

    Selecao = new QWidget(this);
    // Os critérios numa grade: rótulos à direita, caixas, "até" e a segunda caixa.
    criteriosCampos_ = new QWidget(Selecao);
    auto *grade = new QGridLayout(criteriosCampos_);
    grade->setContentsMargins(ui::twips(60), ui::twips(90), ui::twips(90), ui::twips(45));
    grade->setHorizontalSpacing(ui::twips(90));
    grade->setVerticalSpacing(ui::twips(45));
    QWidget *campos = criteriosCampos_;
    // Both a digit sample and the mask's placeholder sample are given, so the box fits whichever
    // is wider in the font.
    const QStringList amostraData{QStringLiteral("00/00/0000"), QStringLiteral("__/__/____")};
    auto *lblPeriodo0 = rotulo(campos, QStringLiteral("Período de"));
    DataIni = caixa(campos, 1140, 10, amostraData);
    // With the mask, each digit is optional and empty places show as underscores.
    DataIni->setInputMask(QStringLiteral("99/99/9999;_"));
    auto *lblPeriodo1 = rotulo(campos, QStringLiteral("até"));
    Datafim = caixa(campos, 1140, 10, amostraData);
    Datafim->setInputMask(QStringLiteral("99/99/9999;_"));
    QuickData = new ui::DataInicial(campos);
    // A fixed size keeps the grid column from stretching the quick-date control.
    QuickData->setFixedSize(QuickData->size());
    auto *lblRecibo = rotulo(campos, QStringLiteral("Recibo"));
    // One validator serves both boxes; the pattern also accepts empty text.
    auto *soDigitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    txtRecibo = caixa(campos, 1500, 10);
    txtRecibo->setValidator(soDigitos);
    auto *lblNota = rotulo(campos, QStringLiteral("Nº da Nota"));
    txtNota = caixa(campos, 1500, 10);
    txtNota->setValidator(soDigitos);
    auto *lblFuncionario = rotulo(campos, QStringLiteral("Funcionário"));
    CBFuncionario = new QComboBox(campos);
    CBFuncionario->setMinimumWidth(ui::twips(3450));
    auto *lblCodigo0 = rotulo(campos, QStringLiteral("Código de"));
    TxCodIni = caixa(campos, 1500, 40);
    auto *lblCodigo1 = rotulo(campos, QStringLiteral("até"));
    TxCodFim = caixa(campos, 1500, 40);
    // The end code stays disabled until a start code is typed (see the textChanged handler below).
    TxCodFim->setEnabled(false);
    Exclusao = new QCheckBox(QStringLiteral("Exclusão"), campos);
    QFont negrito = Exclusao->font();
    negrito.setBold(true);
    Exclusao->setFont(negrito);
    // A linha cinza ao lado dos critérios que a exclusão inverte.
    auto *AgrupaExclusao = new QFrame(campos);
    AgrupaExclusao->setFrameShape(QFrame::VLine);
    AgrupaExclusao->setStyleSheet(QStringLiteral("color: grey;"));
    grade->addWidget(lblPeriodo0, 0, 1);
    grade->addWidget(DataIni, 0, 2);
    grade->addWidget(lblPeriodo1, 0, 3);
    grade->addWidget(Datafim, 0, 4);
    grade->addWidget(QuickData, 0, 5, Qt::AlignLeft | Qt::AlignVCenter);
    grade->addWidget(lblRecibo, 1, 1);
    grade->addWidget(txtRecibo, 1, 2);
    grade->addWidget(lblNota, 2, 1);
    grade->addWidget(txtNota, 2, 2);
    // The line spans rows 3 to 5 in column 0, beside the employee, code and exclusion rows.
    grade->addWidget(AgrupaExclusao, 3, 0, 3, 1);
    grade->addWidget(lblFuncionario, 3, 1);
    grade->addWidget(CBFuncionario, 3, 2, 1, 3);
    grade->addWidget(lblCodigo0, 4, 1);
    grade->addWidget(TxCodIni, 4, 2);
    grade->addWidget(lblCodigo1, 4, 3);
    grade->addWidget(TxCodFim, 4, 4);
    grade->addWidget(Exclusao, 5, 1, 1, 2, Qt::AlignLeft);
    grade->setColumnStretch(6, 1);  // o que sobra da largura fica à direita
    Separador = new QFrame(Selecao);
    Separador->setStyleSheet(QStringLiteral("background: #6593CF;"));  // &H00CF9365& em BGR
    Botao_Ok = new QPushButton(QStringLiteral("&Ok"), Selecao);
    Botao_Ok->resize(std::max(ui::twips(1410), Botao_Ok->sizeHint().width()),
                     std::max(ui::twips(315), Botao_Ok->sizeHint().height()));
    Botao_Ok->setToolTip(QStringLiteral("Clique aqui para iniciar a consulta."));
    // Each list is enabled or disabled as a group by HabilitarCriterios.
    criteriosLivres_ = {lblPeriodo0, DataIni, lblPeriodo1, Datafim, QuickData, lblFuncionario, CBFuncionario,
                        lblCodigo0, TxCodIni, lblCodigo1, Exclusao};
    criteriosRecibo_ = {txtRecibo, lblRecibo};
    criteriosNota_ = {txtNota, lblNota};

    areaGrade = new QWidget(this);
    auto *layout = new QVBoxLayout(areaGrade);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    lblLegenda = new QLabel(areaGrade);
    lblLegenda->setAlignment(Qt::AlignCenter);
    lblLegenda->setFrameShape(QFrame::Panel);
    Grid = new QTableView(areaGrade);
    layout->addWidget(lblLegenda);
    layout->addWidget(Grid);
    Grid->setModel(&consulta_.modelo());
    Grid->verticalHeader()->hide();  // sem seletores de registro
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Grid->setWordWrap(false);
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A largura em twips, ou a que o título e as datas pedem na fonte da tela.
    Valor dataHora;
    dataHora.tipo = Valor::Numero;
    dataHora.numero = 46387.99998;  // 31/12/2026 23:59:58: todas as casas da data e da hora
    for (int i = 0; i < kColunas; ++i) {
        // Only the date columns get a sample; each width is the larger of the table's twips width
        // and what the sample text needs.
        const QStringList amostras =
            i == kColunaDia || i == kColunaDataBaixa ? QStringList{textoCelula(i, dataHora)} : QStringList{};
        Grid->setColumnWidth(i, std::max(ui::twips(kColunasConsulta[i].largura), ui::larguraColuna(Grid, i, amostras)));
    }
    // The grid stays hidden until a query returns rows.
    areaGrade->hide();
    MnuAjustar = new QMenu(QStringLiteral("Ajustar Colunas"), this);

    connect(Botao_Ok, &QPushButton::clicked, this, &Consulta::confirmar);
    connect(txtRecibo, &QLineEdit::textChanged, this, &Consulta::HabilitarCriterios);
    connect(txtNota, &QLineEdit::textChanged, this, &Consulta::HabilitarCriterios);
    // Clearing the start code also clears and disables the end code, so a range never keeps an
    // orphan end.
    connect(TxCodIni, &QLineEdit::textChanged, this, [this](const QString &texto) {
        if (texto.trimmed().isEmpty())
            TxCodFim->clear();
        TxCodFim->setEnabled(!texto.trimmed().isEmpty());
    });
    connect(QuickData, &ui::DataInicial::escolhido, this, [this] {
        // pAplicarDataRapida
        if (QuickData->Resultado().isEmpty())
            return;
        // A quick date fills the start, sets the end to today, and runs the query through Ok, so
        // the apostrophe check in confirmar still applies.
        DataIni->setText(QuickData->Resultado());
        Datafim->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        Botao_Ok->click();
    });
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &Consulta::ordenarPelaColuna);
    connect(Grid, &QWidget::customContextMenuRequested, this, &Consulta::mostrarMenuAjustar);
    // The filter goes only on the children that exist at this point.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

void Consulta::Criar_Menu()
{
    for (const ui::Botao &b : paginas_.barra.botoes) {
        QAction *a = CommandBars->addAction(b.legenda);
        a->setToolTip(b.descricao);
        // Only the three page buttons are checkable; the others are one-off commands.
        a->setCheckable(b.id == kSelecao || b.id == kResultado || b.id == kResumo);
        // The id is captured by value, so each action keeps its own button.
        connect(a, &QAction::triggered, this, [this, id = b.id] { Executar_Comando(id); });
        acoes_.insert(b.id, a);
    }
}

void Consulta::aplicarBarra()
{
    for (const ui::Botao &b : paginas_.barra.botoes) {
        QAction *a = acoes_.value(b.id);
        a->setEnabled(b.habilitado);
        a->setVisible(b.visivel);
        a->setChecked(b.marcado);
    }
}

void Consulta::Executar_Comando(int Meu_Qual)
{
    // paginas_ is updated first, so the title and the bar flags reflect the new command.
    paginas_.executar(Meu_Qual);
    setWindowTitle(paginas_.titulo(vPeriodoTexto));
    switch (Meu_Qual) {
    case kSelecao:
        Selecao->show();
        areaGrade->hide();
        break;
    case kResultado:
        Selecao->hide();
        areaGrade->show();
        break;
    case kResumo:
        Selecao->hide();
        areaGrade->hide();
        update();
        break;
    // Export and filter act, then switch back to the result page through a recursive call, which
    // applies the bar. They return so aplicarBarra does not run twice.
    case kExportar:
        pExportar();
        Executar_Comando(kResultado);
        return;
    case kFiltrar:
        pFiltrarGrade();
        Executar_Comando(kResultado);
        return;
    case kImprimir:
        imprimirPelaBarra();
        break;
    default:
        break;
    }
    aplicarBarra();
}

void Consulta::HabilitarCriterios()
{
    // query::HabilitarCriterios decides from the receipt and invoice texts which groups are
    // enabled.
    const EstadoCriterios e = query::HabilitarCriterios(txtRecibo->text(), txtNota->text());
    for (QWidget *w : criteriosLivres_)
        w->setEnabled(e.livres);
    // The end code needs both the free criteria and a non-blank start code.
    TxCodFim->setEnabled(e.livres && !TxCodIni->text().trimmed().isEmpty());
    for (QWidget *w : criteriosRecibo_)
        w->setEnabled(e.recibo);
    for (QWidget *w : criteriosNota_)
        w->setEnabled(e.nota);
}

Criterios Consulta::criterios() const
{
    Criterios c;
    c.dataIni = DataIni->text();
    c.dataFim = Datafim->text();
    c.recibo = txtRecibo->text();
    c.nota = txtNota->text();
    // An entry without data gives -1.
    c.funcionario = CBFuncionario->currentData().isValid() ? CBFuncionario->currentData().toInt() : -1;
    c.codigoIni = TxCodIni->text();
    c.codigoFim = TxCodFim->text();
    c.exclusao = Exclusao->isChecked();
    return c;
}

void Consulta::confirmar()
{
    // An apostrophe in either code stops the query here.
    if (util::fTemApostrofo({TxCodIni->text(), TxCodFim->text()}))
        return;
    Consultar();
    // The window is fitted to the grid only once, on the first result shown, and only when it is
    // neither minimized nor maximized.
    if (!ajustadaAGrade_ && areaGrade->isVisible() && !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        // Moving to the origin first lets pAjustarJanelaAGrade clamp against the whole screen,
        // since it measures from x() and y().
        move(0, 0);
        pAjustarJanelaAGrade();
        const QScreen *tela = screen();
        const QRect t = tela ? tela->geometry() : QRect();
        // The window is centred in the screen height less the taskbar, which fAlturaBarraTarefas
        // gives in twips.
        move((t.width() - frameGeometry().width()) / 2,
             (t.height() - ui::twips(util::fAlturaBarraTarefas()) - frameGeometry().height()) / 2);
    }
}

void Consulta::Consultar()
{
    const Criterios c = criterios();
    // consulta_ sets campo to tell which date box was refused.
    util::CampoPeriodo campo = util::CampoPeriodo::Inicial;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ConsultaOperacoes::Resultado r = ConsultaOperacoes::Resultado::Recusada;
    try {
        r = consulta_.Consulta(c, &campo);
    } catch (const jet::ErroJet &e) {
        QApplication::restoreOverrideCursor();
        mod_TratamentoErro::Sub_MsgErr_GravaLog(sessao_.destinoLog(), textoErro(e.Number(), e.Description()),
                                                QStringLiteral("Consulta.Consulta"));
        paginas_.desabilitarResultado();
        aplicarBarra();
        return;
    }
    QApplication::restoreOverrideCursor();
    if (r != ConsultaOperacoes::Resultado::Linhas) {
        paginas_.desabilitarResultado();
        aplicarBarra();
        // A refusal on the final date focuses the end box; any other outcome without rows focuses
        // the start box.
        QLineEdit *foco = r == ConsultaOperacoes::Resultado::Recusada && campo == util::CampoPeriodo::Final ? Datafim : DataIni;
        if (foco->isEnabled())
            foco->setFocus();
        return;
    }
    lblLegenda->setText(Criar_Caption(c));
    vPeriodoTexto = textoPeriodo(c);
    Executar_Comando(kResultado);
    // With the Dia column recorded as the current sort, a first click on the Dia header flips the
    // direction instead of starting ascending.
    vColunaOrdem = kColunaDia;
}

QString Consulta::legendaGrade() const
{
    return lblLegenda->text();
}

void Consulta::ordenarPelaColuna(int coluna)
{
    // Clicking the same column flips the direction. Another column starts ascending: for example,
    // Dia then Dia gives descending, and Dia then Recibo gives ascending.
    vOrdemCrescente = coluna == vColunaOrdem ? !vOrdemCrescente : true;
    vColunaOrdem = coluna;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    try {
        consulta_.ordenar(coluna, vOrdemCrescente);
    } catch (const jet::ErroJet &e) {
        mod_TratamentoErro::Sub_MsgErr_GravaLog(sessao_.destinoLog(), textoErro(e.Number(), e.Description()),
                                                QStringLiteral("mod_Formulario_Organizar.pOrdenarGrade"));
    }
    // The cursor is restored whether or not the sort failed.
    QApplication::restoreOverrideCursor();
}

void Consulta::pFiltrarGrade()
{
    std::vector<long> linhas;
    for (const QModelIndex &i : Grid->selectionModel()->selectedRows())
        linhas.push_back(i.row());
    // With no row selected there is nothing to filter.
    if (linhas.empty())
        return;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    try {
        // The selected rows filter by receipt and vasilhame. The right(10) check adds "
        // (FILTRADO)" only once, however many filters are applied.
        if (consulta_.filtrar(linhas, {kColunaRecibo, kColunaVasilhame})) {
            const QString legenda = lblLegenda->text().trimmed();
            lblLegenda->setText(legenda.right(10) == QLatin1String("(FILTRADO)") ? legenda : legenda + QStringLiteral(" (FILTRADO)"));
        }
    } catch (const jet::ErroJet &e) {
        mod_TratamentoErro::Sub_MsgErr_GravaLog(sessao_.destinoLog(), textoErro(e.Number(), e.Description()),
                                                QStringLiteral("mod_Formulario_Organizar.pFiltrarGrade"));
    }
    QApplication::restoreOverrideCursor();
}

void Consulta::pAjustarColunas(int coluna)
{
    // The title is saved so the progress text added below can be removed at the end.
    const QString titulo = windowTitle();
    setCursor(Qt::WaitCursor);
    setWindowTitle(titulo + (coluna < 0 ? QStringLiteral(" - Ajustando tamanho das colunas ...")
                                        : QStringLiteral(" - Ajustando tamanho da coluna <")
                                              + QString::fromUtf8(kColunasConsulta[coluna].legenda) + QStringLiteral("> ...")));
    Grid->clearSelection();
    Grid->scrollToTop();
    const QFontMetrics medida(Grid->font());
    const QFontMetrics medidaTitulo(Grid->horizontalHeader()->font());
    ModeloConsulta &modelo = consulta_.modelo();
    for (int c = 0; c < kColunas; ++c) {
        // A coluna of -1 measures every visible column, otherwise only that one; hidden columns
        // are skipped.
        if ((coluna >= 0 && c != coluna) || Grid->isColumnHidden(c))
            continue;
        // Each width starts from the header text plus 15 twips.
        int maior = medidaTitulo.horizontalAdvance(QString::fromUtf8(kColunasConsulta[c].legenda)) + ui::twips(15);
        // As linhas que a grade já leu: medir um resultado de um ano inteiro o traria todo para a memória.
        for (int linha = 0; linha < modelo.rowCount(); ++linha) {
            const Valor v = modelo.valor(linha, c);
            // Right-aligned number cells are measured in the quantity format; other cells use the
            // cell text.
            const bool numero = (kColunasConsulta[c].alinhamento & Qt::AlignRight) && v.tipo == Valor::Numero;
            const QString texto = numero ? util::fFormatarQuantidade(v.numero) : textoCelula(c, v);
            maior = std::max(maior, medida.horizontalAdvance(texto));
        }
        // The widest text gets 120 twips of padding.
        Grid->setColumnWidth(c, maior + ui::twips(120));
    }
    setWindowTitle(titulo);
    unsetCursor();
}

void Consulta::pInverterSelecao()
{
    QItemSelectionModel *selecao = Grid->selectionModel();
    const long selecionadas = static_cast<long>(selecao->selectedRows().size());
    // Inverting leaves totalLinhas minus the selected rows selected. For example, 1000 rows with
    // 10 selected gives 990, which is refused when above kMaximoSelecionadas.
    if (consulta_.totalLinhas - selecionadas > kMaximoSelecionadas) {
        fMensagem(QStringLiteral("Não posso inverter seleção"), msg::vbCritical);
        return;
    }
    // All rows are loaded first, so rowCount and the range below cover the whole result.
    consulta_.modelo().lerTudo();
    QItemSelection todas(consulta_.modelo().index(0, 0),
                         consulta_.modelo().index(consulta_.modelo().rowCount() - 1, kColunas - 1));
    selecao->select(todas, QItemSelectionModel::Toggle);
}

void Consulta::mostrarMenuAjustar(const QPoint &onde)
{
    // columnAt gives -1 outside any column, and then only the adjust-all entry is offered.
    vColunaMenu = Grid->columnAt(onde.x());
    MnuAjustar->clear();
    MnuAjustar->addAction(QStringLiteral("Ajustar todas colunas"), this, [this] { pAjustarColunas(-1); });
    if (vColunaMenu >= 0) {
        const int coluna = vColunaMenu;
        MnuAjustar->addAction(QStringLiteral("Ajustar coluna <") + QString::fromUtf8(kColunasConsulta[coluna].legenda)
                                  + QStringLiteral(">"),
                              this, [this, coluna] { pAjustarColunas(coluna); });
    }
    MnuAjustar->addSeparator();
    MnuAjustar->addAction(QStringLiteral("Inverter seleção"), this, &Consulta::pInverterSelecao);
    MnuAjustar->popup(Grid->viewport()->mapToGlobal(onde));
}

void Consulta::pAjustarJanelaAGrade()
{
    // The flag is set first, so confirmar never fits the window again.
    ajustadaAGrade_ = true;
    const QRect tela = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
    int colunas = 0;
    for (int c = 0; c < kColunas; ++c)
        if (!Grid->isColumnHidden(c))
            colunas += Grid->columnWidth(c);
    const int borda = frameGeometry().width() - width();
    // The width is the frame border, plus the visible columns, plus a 340-twip allowance. When it
    // would pass the screen's right edge from x(), it is cut to end 100 twips short.
    int largura = borda + colunas + ui::twips(645) - ui::twips(305);
    if (tela.width() - x() < largura)
        largura = tela.width() - x() - ui::twips(100);
    // At most 1000 rows count. Four extra row heights plus 240 twips and the toolbar band give the
    // height, clamped to 100 twips above the screen bottom.
    const int linhas = static_cast<int>(std::min<long>(consulta_.totalLinhas, 1000));
    int altura = Grid->verticalHeader()->defaultSectionSize() * (linhas + 4) + ui::twips(240) + ui::twips(kFaixaBarra);
    if (tela.height() - y() - ui::twips(100) < altura)
        altura = tela.height() - y() - ui::twips(100);
    // resize takes the client size, so the border is taken off, and the result never goes below
    // the minimum.
    resize(std::max(largura - borda, minimumWidth()), std::max(altura, minimumHeight()));
}

bool Consulta::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // pTeclaFormulario: Enter na seleção aperta "&Ok"; Alt + letra vai à barra.
        // Enter numa figura da escolha rápida é dela.
        const auto *controle = qobject_cast<QWidget *>(objeto);
        // Enter inside the quick-date control is left to it.
        const bool naEscolhaRapida = controle && QuickData->isAncestorOf(controle);
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && Selecao->isVisible()
            && !naEscolhaRapida) {
            Botao_Ok->click();
            return true;
        }
        if (tecla->modifiers() == Qt::AltModifier) {
            bool consumida = false;
            // pExecutarAtalho returns the id to run (0 for none), and says through consumida
            // whether the key is used up.
            const int id = ui::pExecutarAtalho(paginas_.barra, tecla->key(), 4, consumida);
            if (id)
                Executar_Comando(id);
            if (consumida)
                return true;
        }
    }
    // F3 and F4 are handled on release in the code boxes; F4 passes true to the picker. An empty
    // choice leaves the box unchanged.
    if (evento->type() == QEvent::KeyRelease && (objeto == TxCodIni || objeto == TxCodFim)) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_F3 || tecla == Qt::Key_F4) {
            const QString codigo = pickers::Seletores::de(this, sessao_).escolher(tecla == Qt::Key_F4);
            if (!codigo.isEmpty())
                static_cast<QLineEdit *>(objeto)->setText(codigo);
            return true;
        }
    }
    if (evento->type() == QEvent::FocusIn && (objeto == TxCodIni || objeto == TxCodFim))
        QTimer::singleShot(0, static_cast<QLineEdit *>(objeto), &QLineEdit::selectAll);
    if (evento->type() == QEvent::FocusOut && objeto == TxCodFim && TxCodIni->text().trimmed().isEmpty()
        && TxCodFim->text().trimmed().isEmpty())
        TxCodFim->setEnabled(false);
    return QDialog::eventFilter(objeto, evento);
}

void Consulta::keyPressEvent(QKeyEvent *evento)
{
    // Esc fecha; as outras teclas chegam pelo filtro dos controles.
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (evento->modifiers() == Qt::AltModifier || evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        // Alt and Enter keys that reach the dialog itself go through the same filter logic, with
        // the dialog as the object.
        eventFilter(this, evento);
        return;
    }
    QDialog::keyPressEvent(evento);
}

void Consulta::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Focus and the bar state are set after the show has finished, when the widgets are visible.
    QTimer::singleShot(0, this, [this] {
        if (DataIni->isEnabled() && Selecao->isVisible())
            DataIni->setFocus();
        paginas_.HabilitarComandos();
        aplicarBarra();
    });
}

void Consulta::resizeEvent(QResizeEvent *evento)
{
    QDialog::resizeEvent(evento);
    // pOrganizarFormulario: a faixa de cima é da barra de comandos.
    const int faixa = ui::twips(kFaixaBarra);
    CommandBars->setGeometry(0, 0, width(), faixa);
    Selecao->setGeometry(0, faixa, width(), height() - faixa);
    // The criteria take the page width, or their natural width if that is larger, and their
    // natural height.
    criteriosCampos_->setGeometry(0, 0, std::max(Selecao->width(), criteriosCampos_->sizeHint().width()),
                                  criteriosCampos_->sizeHint().height());
    // Ok is anchored to the bottom right with 105 and 90 twips margins, and the separator sits 120
    // twips above it.
    Botao_Ok->move(Selecao->width() - Botao_Ok->width() - ui::twips(105), Selecao->height() - Botao_Ok->height() - ui::twips(90));
    areaGrade->setGeometry(0, faixa, width(), height() - faixa);
    Separador->setGeometry(0, Botao_Ok->y() - ui::twips(120), Selecao->width(), ui::twips(30));
}

void Consulta::paintEvent(QPaintEvent *evento)
{
    QDialog::paintEvent(evento);
    // The summary page has both panes hidden and is painted directly by pintarResumo.
    if (paginas_.pagina() == kResumo)
        pintarResumo();
}

}  // namespace query
