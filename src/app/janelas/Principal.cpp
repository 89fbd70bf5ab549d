/*
 * The main window for recording entries and returns of containers. A code is typed or picked,
 * validated against the database layer (which fills the description), and then added with a
 * quantity to Itens. AtualizarGrade rebuilds the grid from Itens and clears the inputs, and gravar
 * records the whole list and resets. ModoDevolucao switches to a return of a loaded receipt: the
 * inputs are disabled and the grid is enlarged. Itens, NumeroRecibo and ModoDevolucao are reset
 * together, followed by AjustarModo and AtualizarGrade. The F1 command menu is rebuilt from the
 * menu model each time, with visibility recomputed for the current operator and station.
 */
#include "Principal.h"

#include "app/Inicializacao.h"
#include "app/RegistrarMovimento.h"
#include "config/configBASE.h"
#include "containers/BuscarFuncionario.h"
#include "containers/IncluirLinha.h"
#include "containers/Movimentacao.h"
#include "containers/janelas/DialogosRecibo.h"
#include "containers/janelas/Senha.h"
#include "pickers/janelas/Seletores.h"
#include "query/janelas/Abertos.h"
#include "query/janelas/Consulta.h"
#include "receipt/ConfiguracaoRecibo.h"
#include "receipt/ImprimirRecibo.h"
#include "receipt/janelas/Configuracao.h"
#include "sessao/Sessao.h"
#include "ui/Temas.h"
#include "ui/janelas/Ajuda.h"
#include "util/Encerramento.h"
#include "util/Mensagem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QStandardItemModel>
#include <QSpinBox>
#include <QTableView>
#include <QTextEdit>
#include <QTime>
#include <QTimer>

namespace app {

namespace {

// Builds the bold or regular font used by captions and inputs. The style hint lets Qt pick a
// sans-serif substitute when the named family is missing.
QFont fonteSans(double pontos, bool negrito)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

// Creates a grey bold caption placed through ui::twips. The label is owned by pai, so callers may
// drop the returned pointer.
QLabel *rotulo(QWidget *pai, const QString &texto, int x, int y, int largura, int altura)
{
    auto *l = new QLabel(texto, pai);
    l->setGeometry(ui::twips(x, y, largura, altura));
    l->setFont(fonteSans(12, true));
    l->setStyleSheet(QStringLiteral("color: grey;"));
    return l;
}

}  // namespace

// atualizacoes reads its system folders from whatever directory is current when the window is
// constructed.
Principal::Principal(Sessao &sessao)
    : atualizacoes(updates::pastasDoSistema(QDir::currentPath()), updates::lerConfiguracaoAtualizacoes(),
                   QCoreApplication::applicationFilePath()),
      sessao_(sessao)
{
    setWindowTitle(QStringLiteral("Controle de Vasilhames"));
    // The widgets must exist before the startup steps below, because AjustarModo, CriarMenu and
    // escreverRelogio all touch them.
    montar();
    // Partida: 1, 2, 3 a 11, 4 e 12 a 17.
    atualizacoes.Registrar();
    inicializador_.Inicializar(this);
    iniciarPrograma(sessao_, ZELTA_VERSAO_MAIOR, ZELTA_VERSAO_MENOR, ZELTA_VERSAO_REVISAO);
    const QScreen *tela = QApplication::primaryScreen();
    int altura = ui::twips(6720);
    // On a screen at most ui::twips(7200) tall, the height becomes the available height minus the
    // frame's title and borders, so the whole frame fits. Otherwise the design height
    // ui::twips(6720) is kept.
    if (tela && tela->geometry().height() <= ui::twips(7200))
        altura = tela->availableGeometry().height() - (frameGeometry().height() - geometry().height());
    setFixedSize(ui::twips(9510), altura);
    // The operation starts empty, in entry mode. AjustarModo then sets the caption, the grid
    // geometry and which inputs are enabled.
    Itens.limpar();
    ModoDevolucao = false;
    NumeroRecibo = 0;
    AjustarModo();
    CriarMenu();
    escreverRelogio();
    // The operator's current theme is applied first. AplicarTema may then replace it with the one
    // stored in the database, or with a default when it is zero.
    ui::pAplicarTema(sessao_.operador.Tema, this, sessao_.ambiente.caminhoSistema);
    ui::pEstilizarJanela(this, false, false, false);
    AplicarTema();
    // Centres the window on the available area of the primary screen.
    if (tela)
        move(tela->availableGeometry().center() - rect().center());
}

void Principal::montar()
{
    auto *area = new QWidget(this);
    setCentralWidget(area);

    lblSituacao = new QLabel(QStringLiteral("Entrada de Vasilhames"), area);
    // Centro da posição original (2888 + 3735/2), largura da janela: a fonte substituta é mais larga.
    lblSituacao->setGeometry(ui::twips(0, 180, 9510, 435));
    lblSituacao->setAlignment(Qt::AlignCenter);
    lblSituacao->setFont(fonteSans(18, false));
    lblSituacao->setStyleSheet(QStringLiteral("color: red;"));

    rotulo(area, QStringLiteral("Vasilhame"), 135, 855, 2000, 300);
    auto *quantidade = rotulo(area, QStringLiteral("Quantidade"), 5940, 855, 1710, 300);
    quantidade->setAlignment(Qt::AlignRight);
    txtCodigo = new QLineEdit(area);
    txtCodigo->setGeometry(ui::twips(135, 1170, 5685, 420));
    txtCodigo->setMaxLength(40);
    txtCodigo->setFont(fonteSans(12, true));
    txtQuantidade = new QSpinBox(area);
    txtQuantidade->setGeometry(ui::twips(5940, 1170, 1710, 420));
    // The quantity is capped at 999999999. Zero is allowed, but it keeps Incluir disabled through
    // HabilitarIncluir.
    txtQuantidade->setRange(0, 999999999);
    txtQuantidade->setAlignment(Qt::AlignRight);
    botIncluir = new QPushButton(QStringLiteral("&Incluir"), area);
    botIncluir->setGeometry(ui::twips(7785, 1170, 1590, 405));
    rotulo(area, QStringLiteral("Descrição do Vasilhame"), 135, 1710, 4000, 300);
    txtDescricao = new QTextEdit(area);
    txtDescricao->setGeometry(ui::twips(135, 2025, 9240, 960));
    txtDescricao->setReadOnly(true);
    txtDescricao->setFont(fonteSans(12, true));
    Grid = new QTableView(area);
    Grid->setGeometry(ui::twips(135, 3150, 9240, 2250));
    // Three columns, matching the rows that Itens.grade() produces. AtualizarGrade right-aligns
    // the third.
    modelo_ = new QStandardItemModel(0, 3, Grid);
    modelo_->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Quantidade")});
    Grid->setModel(modelo_);
    Grid->setColumnWidth(0, ui::twips(2200));
    Grid->setColumnWidth(1, ui::twips(5450));
    Grid->setColumnWidth(2, ui::twips(1300));
    Grid->verticalHeader()->hide();
    // The grid is read-only. Lines leave it only by Delete, handled in eventFilter, and only
    // outside return mode.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->installEventFilter(this);
    botGravar = new QPushButton(QStringLiteral("&Gravar (F5)"), area);
    botGravar->setGeometry(ui::twips(5805, 5535, 1725, 765));
    // Gravar stays disabled until AtualizarGrade finds lines. Executar_Comando and closeEvent read
    // its enabled state as "an operation is in progress".
    botGravar->setEnabled(false);
    botLimpar = new QPushButton(QStringLiteral("&Cancelar (F11)"), area);
    botLimpar->setGeometry(ui::twips(7650, 5535, 1725, 765));

    auto *SSPanel1 = new QFrame(area);
    SSPanel1->setFrameShape(QFrame::Panel);
    SSPanel1->setFrameShadow(QFrame::Sunken);
    // The status panel sits at the bottom of the design height: 285 tall, starting at 6720 - 285.
    SSPanel1->setGeometry(0, ui::twips(6720 - 285), ui::twips(9510), ui::twips(285));
    lblVersao = new QLabel(QStringLiteral("Zelta versão"), SSPanel1);
    lblVersao->setGeometry(ui::twips(90, 20, 4600, 250));
    lblVersao->setToolTip(QStringLiteral("Sobre"));
    // Shows the operator's name. A click on it opens the operator dialog through eventFilter.
    lblVendedor = new QLabel(QStringLiteral("#"), SSPanel1);
    lblVendedor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Do fim do relógio até a mesma margem da esquerda: um nome longo cabe
    // inteiro, sem encostar na borda do painel.
    lblVendedor->setGeometry(ui::twips(4740, 20, 9510 - 90 - 4740, 250));
    lblVendedor->setCursor(Qt::PointingHandCursor);
    lblVendedor->installEventFilter(this);

    txtCodigo->installEventFilter(this);
    txtQuantidade->installEventFilter(this);
    connect(txtCodigo, &QLineEdit::textChanged, this, [this] {
        // Outro código: a descrição e a validação do anterior não valem mais.
        validado_.clear();
        txtDescricao->clear();
        HabilitarIncluir();
    });
    // Any change in quantity re-evaluates whether Incluir may be pressed.
    connect(txtQuantidade, &QSpinBox::valueChanged, this, &Principal::HabilitarIncluir);
    connect(botIncluir, &QPushButton::clicked, this, &Principal::incluir);
    connect(botGravar, &QPushButton::clicked, this, &Principal::gravar);
    connect(botLimpar, &QPushButton::clicked, this, &Principal::abandonar);
    botIncluir->setEnabled(false);
    botLimpar->setEnabled(false);
    setProperty("trataF1", true);

    // The popup is cleared and refilled from the menu model every time mostrarMenu opens it.
    CommandBars = new QMenu(QStringLiteral("Menu"), this);
    Timer1 = new QTimer(this);
    // Rewrites the version label with the current time once per second.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Principal::escreverRelogio);
    Timer1->start();
}

void Principal::escreverRelogio()
{
    // Example: with versaoSistema 1.2.3 at 14:05:09, the label reads "Controle de Vasilhames
    // v1.2.3   -  14:05:09". The quoted part of the time format is literal text.
    lblVersao->setText(QStringLiteral("Controle de Vasilhames") + QStringLiteral(" v") + sessao_.ambiente.versaoSistema
                       + QLatin1Char(' ') + QTime::currentTime().toString(QStringLiteral("'  -  'HH:mm:ss")));
}

void Principal::AplicarTema()
{
    // A positive stored theme that differs from the current one is applied. Zero or a negative
    // value leaves the current theme for the check below.
    const int tema = ui::fTemaDoFuncionario(sessao_.camada(), QString::number(sessao_.operador.Codigo), false);
    if (tema > 0 && tema != sessao_.operador.Tema) {
        sessao_.operador.Tema = tema;
        ui::pAplicarTema(sessao_.operador.Tema, this, sessao_.ambiente.caminhoSistema);
    }
    // Zero means no theme is set, so a fixed default theme number is stored and applied.
    if (sessao_.operador.Tema == 0) {
        sessao_.operador.Tema = 2899;
        ui::pAplicarTema(sessao_.operador.Tema, this, sessao_.ambiente.caminhoSistema);
    }
    // The window styling is reapplied on every call, even when the theme did not change.
    ui::pEstilizarJanela(this, false, false, false);
}

void Principal::abrirSenha()
{
    // Prevents reentry while the modal dialog is open. changeEvent also checks this flag, so
    // activation changes during the dialog queue no ativar.
    if (abrindoSenha_)
        return;
    abrindoSenha_ = true;
    const int antes = sessao_.operador.Codigo;
    containers::Senha dialogo(sessao_, this);
    // Each operator change made inside the dialog updates the name in the status bar at once.
    connect(&dialogo, &containers::Senha::funcionarioMudou, this,
            [this] { lblVendedor->setText(sessao_.operador.Nome); });
    dialogo.exec();
    abrindoSenha_ = false;
    // A cancelled dialog does not keep the previous operator; it goes to util::encerrarPrograma.
    if (dialogo.cancelado)
        util::encerrarPrograma(0);
    if (sessao_.operador.Codigo == antes)
        return;
    // Unlike AplicarTema, any differing theme is applied here, zero included. Only AplicarTema
    // replaces zero with the default.
    const int tema = ui::fTemaDoFuncionario(sessao_.camada(), QString::number(sessao_.operador.Codigo), false);
    if (tema != sessao_.operador.Tema) {
        sessao_.operador.Tema = tema;
        ui::pAplicarTema(sessao_.operador.Tema, this, sessao_.ambiente.caminhoSistema);
        ui::pEstilizarJanela(this, false, false, false);
    }
}

void Principal::ativar()
{
    // Runs queued after each activation. The code field takes focus only when usable, so never in
    // return mode, where AjustarModo disables it.
    if (txtCodigo->isEnabled() && txtCodigo->isVisible())
        txtCodigo->setFocus();
    // Operator code 0 means nobody is signed in, so an activation with no operator opens the
    // operator dialog.
    if (sessao_.operador.Codigo == 0)
        abrirSenha();
    AplicarTema();
    AjustarMenu();
}

void Principal::AjustarMenu()
{
    // Reprint (74) is visible only when a receipt printer is configured for this executable.
    // Backup is visible only for a signed-in operator with the administrative function.
    if (ui::Botao *b = menu.botao(74))
        b->visivel = receipt::impressoraConfigurada(sessao_.ambiente.nomeExecutavel) != receipt::kNenhumaImpressora;
    if (ui::Botao *b = menu.botao(kCopiaDeSeguranca))
        b->visivel = sessao_.operador.Codigo != 0
                     && containers::funcionarioAdministrativo(sessao_.camada(), sessao_.operador.Codigo);
}

void Principal::changeEvent(QEvent *evento)
{
    QMainWindow::changeEvent(evento);
    // The queued call lets the activation finish before ativar may open a modal dialog.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && !abrindoSenha_)
        QTimer::singleShot(0, this, &Principal::ativar);
}

bool Principal::eventFilter(QObject *objeto, QEvent *evento)
{
    // A click release on the operator name opens the operator dialog and is consumed.
    if (objeto == lblVendedor && evento->type() == QEvent::MouseButtonRelease) {
        abrirSenha();
        return true;
    }
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        // Teclas de função valem em todos os controles (visualização de teclas).
        if (tecla == Qt::Key_F1 || tecla == Qt::Key_F5 || tecla == Qt::Key_F11 || tecla == Qt::Key_F12) {
            keyPressEvent(static_cast<QKeyEvent *>(evento));
            return true;
        }
        // Enter in the code field validates instead of moving on. Enter in quantity moves focus to
        // Incluir only when it is enabled, and the key is consumed either way.
        if (objeto == txtCodigo && enter) {
            validarCodigo();
            return true;
        }
        if (objeto == txtQuantidade && enter) {
            if (botIncluir->isEnabled())
                botIncluir->setFocus();
            return true;
        }
        // Delete removes the current line only in entry mode. Lines loaded from a receipt for
        // return stay as loaded.
        if (objeto == Grid && tecla == Qt::Key_Delete && !ModoDevolucao) {
            removerLinhaAtual();
            return true;
        }
    }
    if (objeto == txtCodigo && evento->type() == QEvent::KeyRelease) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // F3 and F4 act on key release, passing false and true respectively to escolher. An empty
        // choice leaves the field as it was.
        if (tecla == Qt::Key_F3 || tecla == Qt::Key_F4) {
            // O código escolhido é validado como se fosse digitado.
            const QString codigo = pickers::Seletores::de(this, sessao_).escolher(tecla == Qt::Key_F4);
            if (!codigo.isEmpty()) {
                txtCodigo->setText(codigo);
                txtCodigo->setFocus();
                validarCodigo();
            }
            return true;
        }
    }
    // Leaving a non-empty code field validates it on the next pass of the event loop, once the
    // focus change has finished.
    if (objeto == txtCodigo && evento->type() == QEvent::FocusOut && !txtCodigo->text().trimmed().isEmpty())
        QTimer::singleShot(0, this, [this] {
            // "Incluir" pode ter validado e limpado o campo antes daqui.
            if (!txtCodigo->text().trimmed().isEmpty())
                validarCodigo();
        });
    return QMainWindow::eventFilter(objeto, evento);
}

void Principal::keyPressEvent(QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_F1:
        // F1 opens help only when the help command set AjudaPendente and posted a synthetic F1. A
        // real F1 shows the command menu.
        if (AjudaPendente) {
            AjudaPendente = false;
            ui::abrirAjuda(property("contextoAjuda").toInt(), this);
        } else {
            mostrarMenu();
        }
        return;
    case Qt::Key_F5:
        // F5 and F11 follow the buttons' enabled state, so they do nothing while the grid is
        // empty.
        if (botGravar->isEnabled())
            gravar();
        return;
    case Qt::Key_F11:
        if (botLimpar->isEnabled())
            abandonar();
        return;
    case Qt::Key_F12:
        // F12 closes through closeEvent, which asks first if an operation is pending.
        close();
        return;
    default:
        QMainWindow::keyPressEvent(evento);
    }
}

void Principal::CriarMenu()
{
    struct Entrada {
        int id;
        const char *legenda;
        bool grupo;
    };
    // The ids are what Executar_Comando switches on. grupo makes mostrarMenu put a separator
    // before the entry, unless the menu is still empty.
    const Entrada entradas[] = {{10001, "Help", false},
                                {10002, "Trocar Funcionário", false},
                                {169, "Devolução de Vasilhames", true},
                                {74, "Reimprimir Recibo", true},
                                {10014, "Configurar Impressão", false},
                                {176, "Consultar Operações", true},
                                {kVasilhamesEmAberto, "Vasilhames em Aberto", true},
                                {kCopiaDeSeguranca, "Cópia de Segurança", true}};
    for (const Entrada &e : entradas)
        ui::pAdicionarBotao(menu, e.id, QString::fromUtf8(e.legenda), QString(), true, e.grupo);
    // botao(kCopiaDeSeguranca) is dereferenced unchecked, so that id must stay in the table above.
    menu.botao(kCopiaDeSeguranca)->visivel = false;  // até um administrador entrar
    QFont f = CommandBars->font();
    f.setPointSize(14);
    CommandBars->setFont(f);
}

void Principal::mostrarMenu()
{
    AjustarMenu();
    CommandBars->clear();
    for (const ui::Botao &b : menu.botoes) {
        if (!b.visivel)
            continue;
        // Example: with everything visible the menu reads Help, Trocar Funcionário, separator,
        // Devolução, separator, Reimprimir, Configurar Impressão, separator, Consultar, separator,
        // Em Aberto, separator, Cópia. A hidden entry takes its separator with it.
        if (b.iniciaGrupo && !CommandBars->isEmpty())
            CommandBars->addSeparator();
        QAction *acao = CommandBars->addAction(b.legenda);
        acao->setData(b.id);
        acao->setEnabled(b.habilitado);
    }
    // The menu opens at a fixed offset from the window's top-left corner. A dismissed menu returns
    // null and runs nothing.
    const QPoint onde = geometry().topLeft() + QPoint(ui::twips(240), ui::twips(630));
    if (QAction *escolhida = CommandBars->exec(onde))
        Executar_Comando(escolhida->data().toInt());
}

void Principal::Executar_Comando(int vQual)
{
    // While lines are waiting (Gravar enabled), the receipt and query commands are refused. Help,
    // operator change, print setup and backup still run.
    if (botGravar->isEnabled() && (vQual == 169 || vQual == 74 || vQual == 176 || vQual == kVasilhamesEmAberto)) {
        fMensagem(QStringLiteral("Operação inválida. ") + (ModoDevolucao ? QStringLiteral("Devolução") : QStringLiteral("Entrada"))
                      + QStringLiteral(" de Vasilhames em curso."),
                  msg::vbExclamation);
        return;
    }
    switch (vQual) {
    case 74:
        // perguntarRecibo returns 0 on cancel, which skips the branch. After a reprint,
        // NumeroRecibo keeps the chosen number.
        if (const qint32 numero = perguntarRecibo()) {
            NumeroRecibo = numero;
            receipt::ImprimirRecibo(sessao_, NumeroRecibo, true);
        }
        break;
    case 169:
        if (const qint32 numero = perguntarRecibo()) {
            NumeroRecibo = numero;
            // Itens is replaced by the receipt's remaining lines. If none remain, the window stays
            // in entry mode and NumeroRecibo goes back to 0.
            Itens = containers::CarregarRecibo(sessao_.bancoLocal, NumeroRecibo);
            if (Itens.vazia()) {
                fMensagem(QStringLiteral("Todos os vasilhames deste recibo foram utilizados."), msg::vbInformation);
                NumeroRecibo = 0;
            } else {
                // Return mode disables the inputs and enlarges the grid. The loaded lines enable
                // Gravar, which then takes focus.
                ModoDevolucao = true;
                AjustarModo();
                AtualizarGrade();
                botGravar->setFocus();
            }
        }
        break;
    case 10001:
        // A status caption starting with "DEV", in any case, selects help context 10045; anything
        // else selects 10039. Help opens when the posted F1 reaches keyPressEvent with
        // AjudaPendente set.
        setProperty("contextoAjuda", lblSituacao->text().left(3).toUpper() == QLatin1String("DEV") ? 10045 : 10039);
        AjudaPendente = true;
        QApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier));
        break;
    case 10002:
        abrirSenha();
        break;
    case 10014:
        receipt::Configuracao(sessao_.ambiente.nomeExecutavel, this).exec();
        break;
    case 176: {
        query::Consulta consulta(sessao_, this);
        // Both query dialogs share the window's atualizacoes and impressao by pointer, and live
        // only for the exec call.
        consulta.atualizacoes = &atualizacoes;
        consulta.impressao = &impressao;
        consulta.exec();
        break;
    }
    case kCopiaDeSeguranca: copiaDeSeguranca(); break;
    case kVasilhamesEmAberto: {
        query::Abertos abertos(sessao_, this);
        abertos.atualizacoes = &atualizacoes;
        abertos.impressao = &impressao;
        abertos.exec();
        break;
    }
    default:
        break;
    }
}

qint32 Principal::perguntarRecibo()
{
    // Cancelado, o diálogo só se esconde e guarda o último número digitado.
    if (!reimprimir_)
        reimprimir_ = new containers::Reimprimir(sessao_.bancoLocal, this);
    reimprimir_->exec();
    // Acceptance is read from Tag, which must be exactly "OK". Anything else counts as a cancel.
    if (reimprimir_->Tag != QLatin1String("OK"))
        return 0;
    const qint32 numero = reimprimir_->numero();
    reimprimir_->deleteLater();
    reimprimir_ = nullptr;
    return numero;
}

void Principal::HabilitarIncluir()
{
    // Example: " " with quantity 5 leaves Incluir disabled, since the trimmed text is empty. "A1"
    // with 0 also leaves it disabled. "A1" with 5 enables it.
    botIncluir->setEnabled(txtQuantidade->value() > 0 && !txtCodigo->text().trimmed().isEmpty());
}

void Principal::validarCodigo()
{
    // Skips while validation or inclusion is running, since a focus change during their message
    // box would re-enter here. Also skips in return mode, and when the text equals the last
    // accepted code, so Enter followed by focus-out queries only once.
    if (validando_ || ModoDevolucao || (!validado_.isEmpty() && validado_ == txtCodigo->text()))
        return;
    if (txtCodigo->text().trimmed().isEmpty()) {
        // An empty code with lines waiting sends focus to Gravar.
        if (botGravar->isEnabled())
            botGravar->setFocus();
        return;
    }
    validando_ = true;
    const containers::Validacao v = containers::validarCodigo(sessao_.camada(), txtCodigo->text());
    txtDescricao->setPlainText(v.descricao);
    if (!v.aceito) {
        recusarCodigo(v);
    } else {
        validado_ = txtCodigo->text();
        // Focus moves to quantity only if it is still in the code field or nowhere. A click
        // elsewhere keeps its focus.
        if (QApplication::focusWidget() == txtCodigo || !QApplication::focusWidget()) {
            txtQuantidade->setFocus();
            txtQuantidade->selectAll();
        }
    }
    validando_ = false;
}

void Principal::recusarCodigo(const containers::Validacao &v)
{
    // Clearing the field fires textChanged, which also clears validado_ and the description and
    // re-evaluates Incluir.
    fMensagem(v.mensagem, msg::vbExclamation);
    txtCodigo->clear();
    txtDescricao->clear();
    txtCodigo->setFocus();
}

void Principal::incluir()
{
    if (!botIncluir->isEnabled())
        return;
    // validando_ stops the queued focus-out validation from running while incluirLinha and any
    // message box are active.
    validando_ = true;
    // incluirLinha validates the code and adds it to Itens in one step. On success, AtualizarGrade
    // clears the inputs.
    const containers::Validacao v =
        containers::incluirLinha(Itens, sessao_.camada(), txtCodigo->text(), txtQuantidade->value());
    if (v.aceito)
        AtualizarGrade();
    else
        recusarCodigo(v);
    validando_ = false;
}

void Principal::removerLinhaAtual()
{
    const QModelIndex atual = Grid->currentIndex();
    if (!atual.isValid())
        return;
    // The line is removed from Itens by the text in column 0 of the current row, the code column.
    Itens.remover(modelo_->item(atual.row(), 0)->text());
    AtualizarGrade();
}

void Principal::AtualizarGrade()
{
    // The model changes only here, rebuilt from Itens, so after each call it mirrors Itens.
    modelo_->removeRows(0, modelo_->rowCount());
    for (const QStringList &linha : Itens.grade()) {
        QList<QStandardItem *> itens;
        for (const QString &t : linha)
            itens << new QStandardItem(t);
        // Indexing cell 2 requires every row from grade() to have at least three cells.
        itens[2]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        modelo_->appendRow(itens);
    }
    // Clearing the code also clears validado_ through textChanged, so the same code can be
    // validated again for the next line.
    txtCodigo->clear();
    txtDescricao->clear();
    txtQuantidade->setValue(0);
    const bool temLinhas = modelo_->rowCount() > 0;
    // Gravar and Cancelar are enabled exactly when the grid has lines.
    botGravar->setEnabled(temLinhas);
    botLimpar->setEnabled(temLinhas);
    if (txtCodigo->isEnabled() && txtCodigo->isVisible())
        txtCodigo->setFocus();
}

void Principal::AjustarModo()
{
    lblSituacao->setText((ModoDevolucao ? QStringLiteral("Devolução") : QStringLiteral("Entrada")) + QStringLiteral(" de Vasilhames"));
    if (ModoDevolucao) {
        // In return mode the grid grows upward over the disabled code, description and quantity
        // fields. raise keeps it drawn above them.
        Grid->setGeometry(ui::twips(135, 855, 9240, 4545));
        Grid->raise();
    } else {
        Grid->setGeometry(ui::twips(135, 3150, 9240, 2250));
    }
    botGravar->setText(ModoDevolucao ? QStringLiteral("&Devolver (F5)") : QStringLiteral("&Gravar (F5)"));
    for (QWidget *w : std::initializer_list<QWidget *>{txtCodigo, txtDescricao, txtQuantidade, botIncluir})
        w->setEnabled(!ModoDevolucao);
    // Runs after the loop, so when leaving return mode Incluir is disabled again until the fields
    // are filled.
    HabilitarIncluir();
}

void Principal::gravar()
{
    // The context captures the operator and unit at the moment of saving. Its last two members
    // start empty.
    containers::ContextoMovimentacao ctx{sessao_.camada(), sessao_.bancoLocal, sessao_.operador.Codigo,
                                         sessao_.configuracao().MinhaUN(), {}, {}};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (ModoDevolucao) {
        const ResultadoMovimento r = registrarDevolucao(sessao_, ctx, NumeroRecibo, Itens);
        QApplication::restoreOverrideCursor();
        if (r.gravado)
            fMensagem(QStringLiteral("Devolução concluída com sucesso."), msg::vbInformation);
    } else {
        const ResultadoMovimento r = registrarEntrada(sessao_, ctx, Itens);
        QApplication::restoreOverrideCursor();
        if (r.gravado) {
            // A new entry takes its receipt number from the result, and the receipt dialog shows
            // it before the window resets.
            NumeroRecibo = r.recibo;
            containers::Recibo(this, NumeroRecibo).exec();
        }
    }
    // Order matters: the flag first, so AjustarModo re-enables the inputs. Then Itens is emptied,
    // so AtualizarGrade clears the grid and disables Gravar and Cancelar.
    ModoDevolucao = false;
    NumeroRecibo = 0;
    AjustarModo();
    Itens.limpar();
    AtualizarGrade();
}

void Principal::abandonar()
{
    const QString pergunta = QStringLiteral("Deseja abandonar esta ")
                             + (ModoDevolucao ? QStringLiteral("devolução?") : QStringLiteral("entrada?"));
    // Only an explicit Yes abandons; any other answer keeps the lines.
    if (fMensagem(pergunta, msg::vbYesNo + msg::vbQuestion) != msg::vbYes)
        return;
    ModoDevolucao = false;
    NumeroRecibo = 0;
    AjustarModo();
    Itens.limpar();
    AtualizarGrade();
}

void Principal::closeEvent(QCloseEvent *evento)
{
    // With an operation pending, the question defaults to No, and only a No answer keeps the
    // window open.
    if (botGravar->isEnabled()) {
        const QString pergunta = QStringLiteral("Deseja abandonar esta ")
                                 + (ModoDevolucao ? QStringLiteral("devolução?") : QStringLiteral("entrada?"));
        if (fMensagem(pergunta, msg::vbYesNo + msg::vbQuestion + msg::vbDefaultButton2) == msg::vbNo) {
            evento->ignore();
            return;
        }
    }
    // The session's databases are closed before the application is told to quit.
    sessao_.fecharBancos();
    evento->accept();
    QApplication::quit();
}

}  // namespace app
