/*
 * A product picker window that lists products alphabetically, with optional filters that are
 * created only when their configuration key is on. It has two modes. With "Consulta completa"
 * unchecked, typing moves the grid within the already loaded list. With it checked, each keystroke
 * restarts a 300 ms single-shot timer; when the timer fires, consultar starts a database query and
 * lerLote reads it 500 rows per event-loop turn. geracao_ is raised by each keystroke, each reload
 * and each new query, so any batch chain left over from an older query stops at its next turn.
 * lendo_ together with the timer tells consultando whether work is still in flight.
 */
#include "SeletorDescricao.h"

#include "config/configBASE.h"
#include "pickers/CargaLista.h"
#include "sessao/Sessao.h"
#include "ui/janelas/ComboColunas.h"
#include "ui/janelas/Estilo.h"
#include "util/Mensagem.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

namespace pickers {

namespace {

// The number of rows read per event-loop turn, so the window keeps repainting and taking keys
// between batches.
constexpr int kLote = 500;

void encher(QComboBox *combo, const ItensLista &itens)
{
    // A filter that is switched off in the configuration has a null pointer, so it is skipped.
    if (!combo)
        return;
    ui::encherCombo(combo, itens);
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

// O item escolhido acima do primeiro ("(Todos)"); o primeiro quando nenhum.
std::optional<QString> escolhido(QComboBox *combo, bool texto)
{
    if (!combo)
        return std::nullopt;
    // With no selection, the combo is reset to the first item, so it reads as "no filter".
    if (combo->currentIndex() < 0)
        combo->setCurrentIndex(0);
    if (combo->currentIndex() <= 0)
        return std::nullopt;
    return texto ? combo->currentText() : combo->currentData().toString();
}

}  // namespace

SeletorDescricao::SeletorDescricao(Sessao &sessao, QWidget *pai)
    : JanelaSeletor(sessao, kPosicoesPorDescricao, QStringLiteral("Produtos em Ordem Alfabética"), 50, pai)
{
    setObjectName(QStringLiteral("frm_Selecionar_Produto_Descricao"));
    // As posições em twips são o mínimo: os rótulos inteiros na fonte da tela
    // empurram as colunas para a direita, e a altura é a que as caixas pedem.
    const QFontMetrics medida(font());
    // The widest of the label texts sets the room left of both columns.
    int rotulos = 0;
    for (const char *t :
         {"Pesquisa", "Grupo", "SubGrupo", "Categoria", "Fornecedor", "Observação", "Localização", "Cadastrado"})
        rotulos = std::max(rotulos, medida.horizontalAdvance(QString::fromUtf8(t)));
    // The first column of controls starts at 1170 twips, or further right when the widest label
    // plus its margins needs more room.
    const int coluna1 = std::max(ui::twips(1170), ui::twips(45) + rotulos + ui::twips(165));
    // The second column starts after a 2200-twip control, a 165-twip gap and room for another
    // label.
    const int coluna2 = std::max(ui::twips(4845), coluna1 + ui::twips(2200 + 165) + rotulos + ui::twips(165));
    const int altura = std::max(ui::twips(315), TextoPesquisa->sizeHint().height());
    auto *lblPesquisa = new QLabel(QStringLiteral("Pesquisa"), this);
    lblPesquisa->adjustSize();
    lblPesquisa->move(coluna1 - lblPesquisa->width() - ui::twips(45),
                      ui::twips(90) + (altura - lblPesquisa->height()) / 2);
    TextoPesquisa->setGeometry(coluna1, ui::twips(90), ui::twips(5000), altura);
    chkConsultaRapida = new QCheckBox(QStringLiteral("Consulta co&mpleta"), this);
    // The checkbox sits at 6300 twips or 130 twips right of the search box, whichever is further
    // right.
    chkConsultaRapida->setGeometry(std::max(ui::twips(6300), TextoPesquisa->geometry().right() + ui::twips(130)),
                                   ui::twips(90), chkConsultaRapida->sizeHint().width(), altura);
    const configBASE &c = sessao.configuracao();
    // Os filtros ligados, em duas colunas, uma linha a cada 360 twips (ou a altura das caixas).
    const int passo = std::max(ui::twips(360), altura + ui::twips(45));
    // Filter rows start at 450 twips, below the search row.
    int y = ui::twips(450);
    bool segunda = false;
    // colocar deletes a control whose configuration key is off and returns false. Enabled controls
    // alternate between the columns, and y moves down only after the second column is filled:
    // Grupo at (coluna1, 450), SubGrupo at (coluna2, 450), then Categoria at (coluna1, 450 +
    // passo).
    auto colocar = [&](const char *chave, QWidget *controle, const QString &legenda) {
        if (!c.chave(QLatin1String(chave))) {
            delete controle;
            return false;
        }
        const int x = segunda ? coluna2 : coluna1;
        controle->setGeometry(x, y, ui::twips(2200), altura);
        auto *rotulo = new QLabel(legenda, this);
        rotulo->adjustSize();
        rotulo->move(x - rotulo->width() - ui::twips(165), y + (altura - rotulo->height()) / 2);
        controle->installEventFilter(this);
        if (segunda)
            y += passo;
        segunda = !segunda;
        return true;
    };
    auto combo = [&](const char *chave, const QString &legenda) -> QComboBox * {
        auto *cb = new QComboBox(this);
        return colocar(chave, cb, legenda) ? cb : nullptr;
    };
    auto caixa = [&](const char *chave, const QString &legenda) -> QLineEdit * {
        auto *t = new QLineEdit(this);
        t->setMaxLength(50);
        return colocar(chave, t, legenda) ? t : nullptr;
    };
    cbGrupo = combo("FiltrarPorGrupoF4", QStringLiteral("Grupo"));
    cbSubGrupo = combo("FiltrarPorSubGrupoF4", QStringLiteral("SubGrupo"));
    cbCategoria = combo("FiltrarPorCategoriaF4", QStringLiteral("Categoria"));
    cbFornecedor = combo("FiltrarPorFornecedorPrF3F4", QStringLiteral("Fornecedor"));
    txtFiltrarObservacoes = caixa("FiltrarPorObsF4", QStringLiteral("Observação"));
    txtFiltrarLocalizacao = caixa("FiltrarPorLocalizacaoF4", QStringLiteral("Localização"));
    cbCadastro = combo("FiltrarPorCadastroF4", QStringLiteral("Cadastrado"));
    // An odd number of enabled filters leaves a half-filled row; this step moves past it. For
    // example, three filters leave y at 450 + passo, and this line makes it 450 + 2·passo.
    if (segunda)
        y += passo;
    // Unlike the code picker, no extra gap is added here, because y already points one step below
    // the last row.
    topoLista = ui::emTwips(y);
    if (cbCadastro)
        for (const auto &[texto, dias] : {std::pair{"Todos", 0}, {"nos últimos 7 dias", 7}, {"nos últimos 15 dias", 15},
                                          {"nos últimos 30 dias", 30}, {"nos últimos 45 dias", 45}, {"nos últimos 60 dias", 60}})
            cbCadastro->addItem(QString::fromUtf8(texto), dias);
    encherFiltros();
    espera_ = new QTimer(this);
    espera_->setSingleShot(true);
    // Each keystroke calls start() again, which restarts the 300 ms wait, so the query runs only
    // after a pause in typing.
    espera_->setInterval(300);
    connect(espera_, &QTimer::timeout, this, &SeletorDescricao::consultar);
    connect(TextoPesquisa, &QLineEdit::textChanged, this, &SeletorDescricao::digitando);
    connect(chkConsultaRapida, &QCheckBox::clicked, this, &SeletorDescricao::trocarFiltro);
    for (QComboBox *cb : {cbGrupo, cbSubGrupo, cbCategoria, cbFornecedor, cbCadastro})
        if (cb)
            connect(cb, &QComboBox::activated, this, &SeletorDescricao::trocarFiltro);
    for (QLineEdit *t : {txtFiltrarObservacoes, txtFiltrarLocalizacao})
        if (t)
            connect(t, &QLineEdit::textChanged, this, &SeletorDescricao::trocarFiltro);
}

void SeletorDescricao::encherFiltros()
{
    Camada_BaseDados &camada = sessao_.camada();
    if (cbFornecedor)
        encher(cbFornecedor, pCarregarFornecedores(camada));
    if (cbCategoria)
        encher(cbCategoria, pCarregarCategorias(camada));
    if (cbGrupo)
        encher(cbGrupo, pCarregarGrupos(camada, false));
    if (cbSubGrupo)
        encher(cbSubGrupo, pCarregarGrupos(camada, true));
}

FiltrosDescricao SeletorDescricao::filtros() const
{
    FiltrosDescricao f;
    // completa follows the checkbox state.
    f.completa = chkConsultaRapida->isChecked();
    f.pesquisa = TextoPesquisa->text();
    if (txtFiltrarObservacoes)
        f.observacao = txtFiltrarObservacoes->text();
    if (txtFiltrarLocalizacao)
        f.localizacao = txtFiltrarLocalizacao->text();
    if (const auto cat = escolhido(cbCategoria, false))
        f.categoria = cat->toInt();
    f.grupo = escolhido(cbGrupo, true);
    f.subgrupo = escolhido(cbSubGrupo, true);
    if (const auto forn = escolhido(cbFornecedor, false))
        f.fornecedor = forn->toInt();
    if (cbCadastro) {
        if (cbCadastro->currentIndex() < 0)
            cbCadastro->setCurrentIndex(0);
        f.diasCadastro = cbCadastro->currentData().toInt();
    }
    return f;
}

void SeletorDescricao::carregarLista()
{
    // Raising the generation ends any batch chain still reading from an earlier query.
    ++geracao_;
    lendo_ = false;
    legendas_ = carregarPorDescricao(sessao_, lista_, filtros(), larguraGradeTwips(), QDate::currentDate());
    // The first row is selected after each full load.
    posicionar(0, true);
}

void SeletorDescricao::ajustarColunas()
{
    lista_.definirColunas(colunasPorDescricao(legendas_, opcoesColunas(sessao_), larguraGradeTwips()));
    aplicarColunas();
}

bool SeletorDescricao::consultando() const
{
    // True from the first keystroke in complete mode until the last batch is read or a read fails.
    return espera_->isActive() || lendo_;
}

void SeletorDescricao::digitando()
{
    if (recargaPendente_)
        return;
    // In complete mode, any reading in progress is made stale and the query waits for the timer.
    if (chkConsultaRapida->isChecked()) {
        // Uma tecla nova adia a consulta e deixa velha a que estiver sendo lida.
        ++geracao_;
        lendo_ = false;
        espera_->start();
        return;
    }
    const long linha = linhaPorDescricao(lista_, TextoPesquisa->text());
    // When the text is not found, the grid goes to row 0 and passes false as the second argument.
    posicionar(linha >= 0 ? linha : 0, linha >= 0);
}

void SeletorDescricao::consultar()
{
    // This query's generation; the increment also stops any earlier batch chain.
    const int geracao = ++geracao_;
    try {
        lista_.comecar(sessao_.camada().BancoDados,
                       instrucaoPorDescricao(sessao_, Precos::daConfiguracao(sessao_.configuracao()), filtros(),
                                             QDate::currentDate()),
                       QDate::currentDate());
    } catch (const jet::ErroJet &e) {
        // On an error the query is abandoned before lendo_ is set, so consultando turns false once
        // the timer has stopped.
        fMensagem(QStringLiteral("Ocorreu o erro %1 - %2!").arg(e.Number()).arg(e.Description()), msg::vbCritical);
        return;
    }
    lendo_ = true;
    // Columns are set before the first batch so rows appear under the right headers.
    ajustarColunas();
    lista_.marcarColuna(1);
    lerLote(geracao);
}

void SeletorDescricao::lerLote(int geracao)
{
    // A generation that differs from the current one means a newer keystroke, reload or query has
    // taken over.
    if (geracao != geracao_)
        return;
    bool mais = false;
    try {
        // lerLote reports whether more rows remain after this batch.
        mais = lista_.lerLote(kLote);
    } catch (const jet::ErroJet &e) {
        lendo_ = false;
        fMensagem(QStringLiteral("Ocorreu o erro %1 - %2!").arg(e.Number()).arg(e.Description()), msg::vbCritical);
        return;
    }
    // The first row is selected only while nothing is current, so later batches do not move the
    // operator's selection.
    if (lista_.linhas() > 0 && !Lista->currentIndex().isValid())
        posicionar(0, true);
    if (mais)
        QTimer::singleShot(0, this, [this, geracao] { lerLote(geracao); });
    else
        lendo_ = false;
}

void SeletorDescricao::trocarFiltro()
{
    // In the unchecked mode a filter change reloads the whole list before positioning; in complete
    // mode digitando starts the delayed query instead.
    if (!chkConsultaRapida->isChecked())
        carregar();
    digitando();
}


bool SeletorDescricao::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter on any filter combo applies the filters at once, without waiting for activation.
    if (evento->type() == QEvent::KeyRelease && qobject_cast<QComboBox *>(objeto)) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            trocarFiltro();
            return true;
        }
    }
    if (evento->type() == QEvent::FocusIn && objeto == TextoPesquisa)
        QTimer::singleShot(0, TextoPesquisa, &QLineEdit::selectAll);
    return JanelaSeletor::eventFilter(objeto, evento);
}

}  // namespace pickers
