/*
 * Dialog where the operator chooses between spreadsheet and HTML export, then runs fExportar with
 * itself as the TelaExportacao that supplies the file dialog, wait cursor and progress window. Two
 * checkable toolbar actions mirror the buttons in barra_: Executar_Comando marks one, aplicarBarra
 * copies the bar state onto the actions and Imprimir_Form swaps the visible icons and the drawn
 * caption. Alt shortcuts typed in any child widget reach the bar through eventFilter. The progress
 * window exists only between iniciarEspera and terminarEspera, and esperar pumps its events and
 * reports whether the operator cancelled.
 */
#include "ExportarExcelHtml.h"

#include "data/TratamentoErro.h"
#include "reports/janelas/frm_Mensagem.h"
#include "ui/janelas/Estilo.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolBar>

namespace exportacao {

namespace {
constexpr int kFaixaBarra = 630;  // twips da faixa da barra de comandos

// O ícone do tema da área de trabalho (nítido em qualquer tamanho); sem ele,
// o do estilo, ampliado.
QLabel *imagem(QWidget *pai, const QString &doTema, QStyle::StandardPixmap reserva, int tamanho)
{
    // The icon is requested at tamanho and then scaled to a tamanho by tamanho square, so a
    // smaller style icon is enlarged; the label is resized to that square so that move() places it
    // by its top-left corner.
    auto *l = new QLabel(pai);
    const QIcon tema = QIcon::fromTheme(doTema);
    const QIcon icone = tema.isNull() ? pai->style()->standardIcon(reserva) : tema;
    l->setPixmap(icone.pixmap(tamanho, tamanho).scaled(tamanho, tamanho, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    l->setAlignment(Qt::AlignCenter);
    l->resize(tamanho, tamanho);
    return l;
}
}  // namespace

// LinhasTotais and log are kept as references, so the caller's objects must outlive the dialog.
ExportarExcelHtml::ExportarExcelHtml(QWidget *janelaDaGrade, GradeExportada grade, const QString &NomeArquivoSugerido,
                                     QStringList &LinhasTotais, ContextoExportacao contexto,
                                     const mod_TratamentoErro::DestinoLog &log)
    : QDialog(janelaDaGrade), grade_(std::move(grade)), nomeSugerido_(NomeArquivoSugerido), LinhasTotais_(LinhasTotais),
      contexto_(std::move(contexto)), log_(log)
{
    if (janelaDaGrade) {
        setWindowTitle(janelaDaGrade->windowTitle());
        setWindowIcon(janelaDaGrade->windowIcon());
    }
    setFixedSize(ui::twips(5900), ui::twips(4680));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    CommandBars = new QToolBar(this);
    CommandBars->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The toolbar spans the whole dialog width; paintEvent uses its height as the top of the white
    // page area.
    CommandBars->setGeometry(0, 0, width(), ui::twips(kFaixaBarra));
    ui::pAdicionarBotao(barra_, kExcel, QStringLiteral("  &Excel  "), QStringLiteral("Exporta para Excel"), true,
                        false);
    ui::pAdicionarBotao(barra_, kHtml, QStringLiteral("  &Html  "), QStringLiteral("Exporta para Html"), true, false);
    // Each bar button becomes a checkable action stored in acoes_ under its id, which is how
    // aplicarBarra finds it again; the lambda captures the id by value.
    for (const ui::Botao &b : barra_.botoes) {
        QAction *a = CommandBars->addAction(b.legenda);
        a->setToolTip(b.descricao);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, id = b.id] { Executar_Comando(id); });
        acoes_.insert(b.id, a);
    }
    const int pequeno = ui::twips(240), grande = ui::twips(1440);
    const QString planilha = QStringLiteral("x-office-spreadsheet"), pagina = QStringLiteral("text-html");
    IcoExcel = imagem(this, planilha, QStyle::SP_FileDialogDetailedView, pequeno);
    IcoExplorer = imagem(this, pagina, QStyle::SP_DriveNetIcon, pequeno);
    Imagem_Excel = imagem(this, planilha, QStyle::SP_FileDialogDetailedView, grande);
    Imagem_Html = imagem(this, pagina, QStyle::SP_DriveNetIcon, grande);
    // The small and the large icon of both formats share the same positions; Imprimir_Form keeps
    // only one pair visible at a time.
    for (QLabel *i : {IcoExcel, IcoExplorer})
        i->move(ui::twips(180), ui::twips(675));
    for (QLabel *i : {Imagem_Excel, Imagem_Html})
        i->move((width() - grande) / 2, ui::twips(1230));
    Botao_Ok = new QPushButton(QStringLiteral("&OK"), this);
    Botao_Ok->resize(ui::twips(1215), ui::twips(375));
    connect(Botao_Ok, &QPushButton::clicked, this, &ExportarExcelHtml::Botao_Ok_Click);

    inicializador_.Inicializar(this);
    // The filter is installed on every child that exists at this point, after the initialiser ran,
    // so Alt shortcuts are seen whichever widget has focus; widgets created later are not covered.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // Starts with Excel marked, which also sets the icons and the page caption.
    Executar_Comando(kExcel);
}

ExportarExcelHtml::~ExportarExcelHtml() = default;

void ExportarExcelHtml::iniciarEspera()
{
    // Cleared before each wait so a cancel from an earlier export does not abort this one; the
    // progress window receives the flag by reference.
    cancelar_ = false;
    progresso_ = std::make_unique<reports::frm_Mensagem>(cancelar_, this);
    progresso_->setWindowTitle(windowTitle());
    // Só a janela de progresso recebe o teclado e o mouse enquanto o Calc trabalha.
    progresso_->setWindowModality(Qt::ApplicationModal);
    progresso_->iniciar();
    progresso_->Serie->setText(QStringLiteral("Criando arquivo, aguarde ..."));
    progresso_->Percent->setRange(0, 0);  // sem percentual: a barra só mostra que anda
}

bool ExportarExcelHtml::esperar()
{
    // Returns false as soon as the flag handed to the progress window is set.
    progresso_->processarEventos();
    return !cancelar_;
}

void ExportarExcelHtml::terminarEspera()
{
    progresso_->terminar();
    progresso_.reset();
}

void ExportarExcelHtml::aplicarBarra()
{
    for (const ui::Botao &b : barra_.botoes) {
        QAction *a = acoes_.value(b.id);
        a->setEnabled(b.habilitado);
        a->setChecked(b.marcado);
    }
}

void ExportarExcelHtml::Executar_Comando(int Qual)
{
    // Any Qual other than kExcel selects the second button, the Html one.
    int posicao = Qual == kExcel ? 0 : 1;
    ui::pMarcarBotao(barra_, posicao);
    aplicarBarra();
    Imprimir_Form(false);
}

bool ExportarExcelHtml::excelMarcado() const
{
    // With an empty bar nothing counts as Excel, so the dialog behaves as Html.
    return !barra_.botoes.empty() && barra_.botoes.front().marcado;
}

void ExportarExcelHtml::Imprimir_Form(bool Imprimindo)
{
    const bool excel = excelMarcado();
    IcoExcel->setVisible(excel);
    Imagem_Excel->setVisible(excel);
    IcoExplorer->setVisible(!excel);
    Imagem_Html->setVisible(!excel);
    textoPagina_ = Imprimindo ? QStringLiteral("Criando arquivo, aguarde ...")
                   : excel    ? QStringLiteral("Exporta dados para o Microsoft Excel")
                              : QStringLiteral("Exporta dados para Página WEB");
    // A página aparece já, antes do trabalho que segue sem voltar ao laço de eventos.
    repaint();
}

void ExportarExcelHtml::paintEvent(QPaintEvent *evento)
{
    QDialog::paintEvent(evento);
    QPainter g(this);
    // Everything under the toolbar is painted white; adding the ascent makes 810 twips the top of
    // the caption text rather than its baseline.
    g.fillRect(QRect(0, CommandBars->height(), width(), height() - CommandBars->height()), Qt::white);
    g.setPen(Qt::black);
    g.drawText(ui::twips(870), ui::twips(810) + g.fontMetrics().ascent(), textoPagina_);
}

void ExportarExcelHtml::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Ativação: o OK a 90 twips das bordas; centrada na tela.
    Botao_Ok->move(width() - Botao_Ok->width() - ui::twips(90), height() - Botao_Ok->height() - ui::twips(90));
    if (const QScreen *tela = screen())
        move(tela->geometry().center() - rect().center());
}

void ExportarExcelHtml::Botao_Ok_Click()
{
    const QString tipo = excelMarcado() ? QStringLiteral("Excel") : QStringLiteral("Html");
    // OK stays disabled during the export so a second click cannot start another one.
    Botao_Ok->setEnabled(false);
    try {
        // True closes the dialog; false leaves it open with Excel marked again and OK re-enabled.
        if (fExportar(tipo, nomeSugerido_, grade_, LinhasTotais_, contexto_, *this)) {
            Botao_Ok->setEnabled(true);
            accept();
            return;
        }
        Executar_Comando(kExcel);
    } catch (const std::bad_alloc &) {
        // Uma grade grande demais para a memória: o erro 7 do sistema de origem.
        ampulheta(false);
        // Besides logging, this pops one override cursor so the wait cursor does not remain after
        // the failure.
        mod_TratamentoErro::Sub_MsgErr_GravaLog(log_, QStringLiteral("Ocorreu o erro 7 - Memória insuficiente"),
                                                QStringLiteral("frm_Ope_Exportar_ExcelHtml.Botao_OK_Click"));
    }
    Botao_Ok->setEnabled(true);
}

QString ExportarExcelHtml::escolherArquivo(const QString &pasta, const QString &filtro, const QString &nome)
{
    // "Descrição (*.ext)|*.ext|...": a descrição já traz o padrão.
    const QStringList partes = filtro.split(QLatin1Char('|'));
    QStringList descricoes, extensoes;
    // The filter alternates descriptions and patterns; a trailing unpaired element is dropped. For
    // "Excel (*.xls)|*.xls|Html (*.html)|*.html" this gives the descriptions "Excel (*.xls)" and
    // "Html (*.html)" and the extensions "xls" and "html", taking the text after the last "*.".
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        descricoes << partes[i];
        extensoes << partes[i + 1].section(QStringLiteral("*."), -1);
    }
    QFileDialog CD(this, windowTitle(), pasta);
    CD.setObjectName(QStringLiteral("CD"));
    // The non-native dialog is needed so that the fileNameEdit line edit can be found below.
    CD.setOption(QFileDialog::DontUseNativeDialog);
    CD.setOption(QFileDialog::DontConfirmOverwrite);  // a pergunta de substituir é da exportação
    CD.setAcceptMode(QFileDialog::AcceptSave);
    CD.setNameFilters(descricoes);
    CD.setDefaultSuffix(extensoes.value(0));
    // Trocar o tipo troca a extensão do nome digitado.
    connect(&CD, &QFileDialog::filterSelected, &CD, [&](const QString &escolhido) {
        const QString extensao = extensoes.value(descricoes.indexOf(escolhido));
        CD.setDefaultSuffix(extensao);
        if (auto *campo = CD.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
            const QString atual = campo->text();
            const qsizetype ponto = atual.lastIndexOf(QLatin1Char('.'));
            // Only a known extension is swapped: choosing Html turns "dados.xls" into
            // "dados.html", but "dados.txt" stays as it is and ".xls" is untouched because its dot
            // is at position 0.
            if (ponto > 0 && extensoes.contains(atual.mid(ponto + 1), Qt::CaseInsensitive))
                campo->setText(atual.left(ponto + 1) + extensao);
        }
    });
    CD.selectFile(nome);
    if (CD.exec() != QDialog::Accepted || CD.selectedFiles().isEmpty())
        return {};
    // An empty string means the operator cancelled or nothing was selected.
    return QDir::toNativeSeparators(CD.selectedFiles().constFirst());
}

void ExportarExcelHtml::ampulheta(bool ligada)
{
    // Override cursors stack in Qt, so each call with true must be matched by one with false.
    if (ligada)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}

bool ExportarExcelHtml::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // Only presses with Alt alone are handled; Alt combined with Shift or Ctrl goes on to the
        // normal handling.
        if (tecla->modifiers() == Qt::AltModifier) {
            bool consumida = false;
            const int id = ui::pExecutarAtalho(barra_, tecla->key(), 4, consumida);
            // A nonzero id runs that command; the key is swallowed only when the bar reports it as
            // consumed.
            if (id)
                Executar_Comando(id);
            if (consumida)
                return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void ExportarExcelHtml::keyPressEvent(QKeyEvent *evento)
{
    if (evento->modifiers() == Qt::AltModifier) {
        // Alt keys that reach the dialog itself take the same path as the children's and are never
        // passed on to QDialog, even when the bar did not consume them.
        eventFilter(this, evento);
        return;
    }
    QDialog::keyPressEvent(evento);  // Esc fecha
}

}  // namespace exportacao
