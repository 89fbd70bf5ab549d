/*
 * Base dialog shared by the product pickers. It owns the list model, the grid, the legend area
 * with its drag divider and the buttons, and it saves the window and legend sizes in the ini
 * settings. Subclasses supply the query, the filters, the column fitting and the drag limit.
 * ativar runs on each show and after Atualizar: it reloads when a reload is pending or the stock
 * refresh time has passed, then organizar lays everything out in twips and redraws the legend for
 * the current row. Keys of every child pass through eventFilter first, and the chosen code leaves
 * through CodigoEscolhido.
 */
#include "JanelaSeletor.h"

#include "config/configBASE.h"
#include "config/configINI.h"
#include "sessao/Sessao.h"
#include "ui/janelas/Estilo.h"
#include "ui/janelas/Medidas.h"
#include "util/Mensagem.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTextDocument>
#include <cmath>

namespace pickers {

namespace {

// Layouts are computed in twips; each of the four values is converted to pixels separately.
QRect emPixels(const QRect &t)
{
    return ui::twips(t.x(), t.y(), t.width(), t.height());
}

}  // namespace

// A área da legenda: desenha os itens montados pelo núcleo.
class AreaLegenda : public QWidget {
public:
    using QWidget::QWidget;
    ConteudoLegenda conteudo;

protected:
    // Items carry twips positions; each is drawn one font line high across the whole width, in its
    // own colour.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().base());
        p.setFont(font());
        for (const ItemLegenda &item : conteudo.itens) {
            p.setPen(item.cor);
            p.drawText(QRect(ui::twips(item.x), ui::twips(item.y), width(), fontMetrics().height()),
                       Qt::AlignLeft | Qt::AlignTop, item.texto);
        }
    }
};

JanelaSeletor::JanelaSeletor(Sessao &sessao, PosicoesLista posicoes, const QString &titulo, int maximoPesquisa,
                             QWidget *pai)
    : QDialog(pai, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), sessao_(sessao), lista_(posicoes)
{
    setWindowTitle(titulo);
    setMinimumSize(ui::twips(kLarguraMinima) - 1, ui::twips(kAlturaMinima) - 1);
    // Forty blanks mean that nothing has been chosen; escolher and ativar reset it the same way.
    CodigoEscolhido = QString(40, QLatin1Char(' '));
    regras_ = RegrasLegenda::da(sessao_.configuracao());
    TextoPesquisa = new QLineEdit(this);
    TextoPesquisa->setMaxLength(maximoPesquisa);
    // Search box, grid, observations and divider route their events through eventFilter, which
    // sees keys before the control does.
    TextoPesquisa->installEventFilter(this);
    Lista = new QTableView(this);
    Lista->setModel(&lista_);
    Lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lista->setSelectionMode(QAbstractItemView::SingleSelection);
    Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lista->verticalHeader()->setDefaultSectionSize(ui::twips(255));
    Lista->installEventFilter(this);
    connect(Lista->horizontalHeader(), &QHeaderView::sectionClicked, this, &JanelaSeletor::ordenarPelaColuna);
    connect(Lista, &QTableView::doubleClicked, this, &JanelaSeletor::confirmar);
    connect(Lista->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &JanelaSeletor::redesenharLegenda);
    Legenda = new AreaLegenda(this);
    QFont fonte(QStringLiteral("MS Sans Serif"));
    fonte.setPointSizeF(8.25);
    Legenda->setFont(fonte);
    txtObservacoes = new QPlainTextEdit(Legenda);
    txtObservacoes->setReadOnly(true);
    txtObservacoes->hide();
    txtObservacoes->installEventFilter(this);
    // The observations box sits inside the legend, 1170 twips from its left, at the top that the
    // legend rules give.
    txtObservacoes->move(ui::twips(1170), ui::twips(regras_.topoObservacoes));
    // Uma linha inteira da caixa na fonte que a tela usa: moldura, margens do
    // texto, a linha e um pixel (15 twips) de folga para os arredondamentos.
    const int margem = static_cast<int>(std::ceil(txtObservacoes->document()->documentMargin()));
    regras_.linhaObservacoes =
        ui::emTwips(2 * txtObservacoes->frameWidth() + 2 * margem + txtObservacoes->fontMetrics().lineSpacing()) + 15;
    Divisor = new QFrame(this);
    Divisor->setCursor(Qt::SizeVerCursor);
    Divisor->installEventFilter(this);
    auto botao = [&](const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->resize(ui::twips(1215), ui::twips(375));
        // No button becomes default on focus, so Enter reaches keyPressEvent, which clicks
        // whichever button has focus.
        b->setAutoDefault(false);
        return b;
    };
    Botao_Fotos = botao(QStringLiteral("&Fotografia"));
    Botao_Fotos->hide();  // não há fotografia de produto
    Botao_Ok = botao(QStringLiteral("&Ok"));
    Botao_Cancela = botao(QStringLiteral("&Cancelar"));
    Botao_Atualiza = botao(QStringLiteral("&Atualizar"));
    connect(Botao_Ok, &QPushButton::clicked, this, &JanelaSeletor::confirmar);
    connect(Botao_Cancela, &QPushButton::clicked, this, &JanelaSeletor::cancelar);
    connect(Botao_Atualiza, &QPushButton::clicked, this, &JanelaSeletor::atualizar);
}

QString JanelaSeletor::escolher()
{
    CodigoEscolhido = QString(40, QLatin1Char(' '));
    exec();
    // exec blocks until confirmar or cancelar has set the code; trimming turns the forty blanks
    // into an empty string.
    return CodigoEscolhido.trimmed();
}

long JanelaSeletor::linhaAtual() const
{
    const QModelIndex atual = Lista->currentIndex();
    // Without a current index the first row counts as current; -1 only when the list is empty.
    return atual.isValid() ? atual.row() : (lista_.linhas() > 0 ? 0 : -1);
}

void JanelaSeletor::carregar()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        carregarLista();
        // The model's sort column is kept and crescente_ is cleared, so a first click on that
        // column sorts ascending.
        colunaOrdem_ = lista_.colunaOrdem();
        crescente_ = false;
        ajustarColunas();
        pProgramarAtualizacaoEstoque();
        // Set only after success: on a database error the reload stays pending and the next ativar
        // tries again.
        recargaPendente_ = false;
    } catch (const jet::ErroJet &e) {
        QApplication::restoreOverrideCursor();
        fMensagem(QStringLiteral("Ocorreu o erro %1 - %2!").arg(e.Number()).arg(e.Description()), msg::vbCritical);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void JanelaSeletor::pProgramarAtualizacaoEstoque()
{
    const int minutos = sessao_.configuracaoIni().OPER_MostrarEstoqueTempo;
    // Intervals above 60 minutes leave the previous schedule; 15 minutes schedules the refresh 900
    // seconds from now.
    if (minutos <= 60)
        proximaAtualizacao_ = QDateTime::currentDateTime().addSecs(minutos * 60);
}

void JanelaSeletor::posicionar(long linha, bool selecionar)
{
    Lista->clearSelection();
    if (linha < 0 || linha >= lista_.linhas())
        return;
    // The current cell goes in the sort column, or in column 0 when none is marked.
    const QModelIndex indice = lista_.index(static_cast<int>(linha), lista_.colunaOrdem() >= 0 ? lista_.colunaOrdem() : 0);
    // With selecionar false the current row moves but stays unselected, since the selection was
    // cleared above.
    Lista->selectionModel()->setCurrentIndex(indice, selecionar ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                                : QItemSelectionModel::NoUpdate);
    Lista->scrollTo(indice);
    redesenharLegenda();
}

void JanelaSeletor::redesenharLegenda()
{
    const long linha = linhaAtual();
    // While a reload is pending the rows may be stale, so the legend is left as it is.
    if (linha < 0 || recargaPendente_)
        return;
    const QFontMetrics medida(Legenda->font());
    // The legend is built in twips; each text is measured in the legend's font and converted.
    Legenda->conteudo = pMontarLegendaF3F4(
        sessao_, lista_.codigo(linha), ui::emTwips(Legenda->width()), ui::emTwips(Legenda->contentsRect().width()),
        [&](const QString &t) { return ui::emTwips(medida.horizontalAdvance(t)); }, QDate::currentDate());
    // mostrarObservacoes is optional: when it is unset, the box keeps its previous visibility and
    // text.
    if (Legenda->conteudo.mostrarObservacoes) {
        txtObservacoes->setVisible(*Legenda->conteudo.mostrarObservacoes);
        txtObservacoes->setPlainText(Legenda->conteudo.observacoes);
    }
    Legenda->update();
}

void JanelaSeletor::ativar()
{
    configINI &ini = sessao_.configuracaoIni();
    const QRect tela = screen() ? screen()->availableGeometry() : QRect(0, 0, 1920, 1080);
    // organizando_ makes organizar return at once when this resize triggers resizeEvent; the
    // layout is done once, at the end.
    organizando_ = true;
    // Saved size in twips, clamped to the available screen area, then centred.
    resize(std::min(ui::twips(ini.OPER_F4Largura), tela.width()), std::min(ui::twips(ini.OPER_F4Altura), tela.height()));
    move(tela.center() - rect().center());
    organizando_ = false;
    const QColor fundo = Lista->palette().base().color();
    for (QWidget *w : {static_cast<QWidget *>(Legenda), static_cast<QWidget *>(txtObservacoes)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, fundo);
        w->setPalette(p);
    }
    if (recargaPendente_)
        carregar();
    if (TextoPesquisa->isVisible() && TextoPesquisa->isEnabled())
        TextoPesquisa->setFocus();
    // A scheduled stock refresh reloads once its time has passed, if the interval is positive and
    // stock display is on.
    if (proximaAtualizacao_.isValid() && QDateTime::currentDateTime() > proximaAtualizacao_ && ini.OPER_MostrarEstoqueTempo > 0
        && ini.OPER_MostrarEstoque)
        carregar();
    CodigoEscolhido = QString(40, QLatin1Char(' '));
    organizar();
}

void JanelaSeletor::aplicarColunas()
{
    // Cada coluna com ao menos a largura do título na fonte da tela; a mais
    // larga (a descrição) cede o que as outras tomaram, e a grade não passa da janela.
    const std::vector<ColunaLista> &colunas = lista_.colunas();
    std::vector<int> larguras(colunas.size(), 0);
    int acrescimo = 0, maior = -1;
    // Hidden columns keep their stored width but are skipped when widening and when choosing the
    // widest.
    for (size_t i = 0; i < colunas.size(); ++i) {
        const int c = static_cast<int>(i);
        Lista->setColumnHidden(c, !colunas[i].visivel);
        larguras[i] = ui::twips(colunas[i].largura);
        if (!colunas[i].visivel)
            continue;
        const int pedida = ui::larguraColuna(Lista, c);
        if (larguras[i] < pedida) {
            acrescimo += pedida - larguras[i];
            larguras[i] = pedida;
        }
        if (maior < 0 || larguras[i] > larguras[static_cast<size_t>(maior)])
            maior = c;
    }
    // Example: a column stored at 80 px whose header needs 100 takes 20 more; if the widest has
    // 300 it drops to 280, but never below its own header width.
    if (maior >= 0) {
        int &resto = larguras[static_cast<size_t>(maior)];
        resto = std::max(ui::larguraColuna(Lista, maior), resto - acrescimo);
    }
    for (size_t i = 0; i < colunas.size(); ++i)
        Lista->setColumnWidth(static_cast<int>(i), larguras[i]);
}

void JanelaSeletor::atualizar()
{
    Botao_Atualiza->setEnabled(false);
    // The filters are refilled first; marking the reload pending makes ativar run carregar.
    encherFiltros();
    recargaPendente_ = true;
    ativar();
    Botao_Atualiza->setEnabled(true);
}

int JanelaSeletor::larguraGradeTwips() const
{
    return ui::emTwips(Lista->width());
}

void JanelaSeletor::organizar(int novaAltura)
{
    // Skipped while a reload is pending, because ativar loads before it organizes, and during
    // ativar's own resize.
    if (recargaPendente_ || organizando_)
        return;
    configINI &ini = sessao_.configuracaoIni();
    // A positive height comes from the divider or the keys and is stored; zero keeps the saved
    // one, which still passes through regras_.valida.
    if (novaAltura > 0)
        ini.OPER_F4LegendaAltura = novaAltura;
    ini.OPER_F4LegendaAltura = regras_.valida(ini.OPER_F4LegendaAltura);
    const Leiaute l = pOrganizarJanelaF3F4(QSize(ui::emTwips(width()), ui::emTwips(height())), topoLista,
                                           QSize(ui::emTwips(Botao_Ok->width()), ui::emTwips(Botao_Ok->height())),
                                           ini.OPER_F4LegendaAltura, regras_.observacoes,
                                           QPoint(ui::emTwips(txtObservacoes->x()), ui::emTwips(txtObservacoes->y())));
    Botao_Ok->setGeometry(emPixels(l.ok));
    Botao_Cancela->setGeometry(emPixels(l.cancela));
    Botao_Atualiza->setGeometry(emPixels(l.atualiza));
    // The photo button takes the OK button's place; it stays hidden.
    Botao_Fotos->setGeometry(emPixels(l.ok));
    Lista->setGeometry(emPixels(l.lista));
    Legenda->setGeometry(emPixels(l.legenda));
    Divisor->setGeometry(emPixels(l.divisor));
    if (regras_.observacoes)
        txtObservacoes->setGeometry(emPixels(l.observacoes));
    ajustarColunas();
    // O tamanho guardado só muda quando a janela mudou: reabrir com o guardado
    // dá os mesmos pixels e nada se perde nas contas de ida e volta.
    if (ui::twips(ini.OPER_F4Altura) != height())
        ini.OPER_F4Altura = ui::emTwips(height());
    if (ui::twips(ini.OPER_F4Largura) != width())
        ini.OPER_F4Largura = ui::emTwips(width());
    // The settings are written on every layout pass, so each resize or legend change is kept.
    ini.SalvarF4();
    redesenharLegenda();
}

void JanelaSeletor::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Todos os controles, também os dos filtros de cada seletor, passam as teclas pela janela.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    ativar();
}

void JanelaSeletor::resizeEvent(QResizeEvent *evento)
{
    QDialog::resizeEvent(evento);
    // While the window is hidden, its size is set by ativar, which organizes on its own.
    if (isVisible())
        organizar();
}

void JanelaSeletor::confirmar()
{
    const long linha = linhaAtual();
    // The row's code is padded or cut to forty characters; an empty list gives forty blanks.
    CodigoEscolhido = (linha >= 0 ? lista_.codigo(linha) : QString()).leftJustified(40, QLatin1Char(' '), true);
    accept();
}

void JanelaSeletor::cancelar()
{
    CodigoEscolhido = QString(40, QLatin1Char(' '));
    reject();
}

void JanelaSeletor::ordenarPelaColuna(int coluna)
{
    // Clicking the sort column again flips the direction. A new column starts ascending, except
    // quantity columns, which start descending; columns beyond the list's descriptions also start
    // ascending.
    if (coluna == colunaOrdem_)
        crescente_ = !crescente_;
    else
        crescente_ = lista_.colunas().size() <= static_cast<size_t>(coluna)
                     || lista_.colunas()[coluna].formato != ColunaLista::Quantidade;
    colunaOrdem_ = coluna;
    lista_.ordenar(coluna, crescente_);
    redesenharLegenda();
}

bool JanelaSeletor::teclaDaLegenda(const QKeyEvent *tecla, bool &mais) const
{
    // Alt com o + ou o - do teclado numérico, com as observações à mostra.
    mais = tecla->key() == Qt::Key_Plus;
    const bool sinal = mais || tecla->key() == Qt::Key_Minus;
    return sinal && (tecla->modifiers() & Qt::AltModifier) && (tecla->modifiers() & Qt::KeypadModifier)
           && txtObservacoes->isVisible();
}

bool JanelaSeletor::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // A janela vê as teclas antes dos controles: a caixa de pesquisa não
        // recebe o + e o - que redimensionam a legenda.
        bool mais = false;
        if (teclaDaLegenda(tecla, mais)) {
            organizar(
                alturaPorTecla(mais, ui::emTwips(Legenda->height()), ui::emTwips(Lista->height()), regras_.minimo()));
            return true;
        }
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        // Quote characters are swallowed in the search box and never typed.
        if (objeto == TextoPesquisa && (tecla->text() == QLatin1String("\"") || tecla->text() == QLatin1String("'")))
            return true;
        // Enter in the search box moves to the grid; Enter in the grid confirms the current row.
        if (objeto == TextoPesquisa && enter) {
            Lista->setFocus();
            return true;
        }
        if (objeto == Lista && enter) {
            confirmar();
            return true;
        }
        if (objeto == txtObservacoes) {
            // Inside the observations box, the keypad + and - resize the legend even without Alt.
            const bool maisNaCaixa = tecla->key() == Qt::Key_Plus && (tecla->modifiers() & Qt::KeypadModifier);
            const bool menos = tecla->key() == Qt::Key_Minus && (tecla->modifiers() & Qt::KeypadModifier);
            if (maisNaCaixa || menos) {
                organizar(alturaPorTecla(maisNaCaixa, ui::emTwips(Legenda->height()), ui::emTwips(Lista->height()),
                                         regras_.minimo()));
                return true;
            }
        }
    }
    if (objeto == Divisor) {
        const auto tipo = evento->type();
        // A left press starts the drag and any release ends it; both still go on to the dialog's
        // filter, and only moves while dragging are consumed.
        if (tipo == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton)
            arrastando_ = true;
        else if (tipo == QEvent::MouseButtonRelease)
            arrastando_ = false;
        else if (tipo == QEvent::MouseMove && arrastando_) {
            const QPoint ponto = Divisor->mapTo(this, static_cast<QMouseEvent *>(evento)->position().toPoint());
            const int atual = sessao_.configuracaoIni().OPER_F4LegendaAltura;
            if (ponto.y() < Legenda->y()) {
                // Above the legend, sobra is how far the pointer is above the grid's bottom. A
                // 3000-twip grid with the pointer 2500 below its top grows the legend by 500,
                // which is accepted only while the result stays below limiteArrasto of the window
                // height.
                const int sobra = ui::emTwips(Lista->height()) - ui::emTwips(ponto.y() - Lista->y());
                const int candidata = atual + sobra;
                if (sobra != 0 && static_cast<double>(candidata) / ui::emTwips(height()) < limiteArrasto())
                    organizar(candidata);
            } else {
                // Inside the legend, the height shrinks by the pointer's depth, so 1500 becomes
                // 1200 for 300 twips, and never below the larger of the two minimums.
                const int candidata = atual - ui::emTwips(ponto.y() - Legenda->y());
                if (candidata >= std::max(regras_.minimoArrasto, regras_.minimo()))
                    organizar(candidata);
            }
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void JanelaSeletor::keyPressEvent(QKeyEvent *evento)
{
    bool mais = false;
    if (teclaDaLegenda(evento, mais)) {
        organizar(alturaPorTecla(mais, ui::emTwips(Legenda->height()), ui::emTwips(Lista->height()), regras_.minimo()));
        return;
    }
    if (evento->key() == Qt::Key_Escape) {
        cancelar();
        return;
    }
    // Enter clicks the focused button if there is one and is otherwise swallowed, never reaching
    // QDialog's default handling.
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)) {
        if (auto *b = qobject_cast<QPushButton *>(focusWidget()))
            b->click();
        return;
    }
    QDialog::keyPressEvent(evento);
}

}  // namespace pickers
