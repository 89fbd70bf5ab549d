#include "Principal.h"

#include "app/Globais.h"
#include "app/Inicializacao.h"
#include "containers/janelas/Senha.h"
#include "data/Camada_BaseDados.h"
#include "ui/Temas.h"
#include "util/Mensagem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableView>
#include <QTextEdit>
#include <QTime>
#include <QTimer>

namespace app {

namespace {

QFont fonteSans(double pontos, bool negrito)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

QLabel *rotulo(QWidget *pai, const QString &texto, int x, int y, int largura, int altura)
{
    auto *l = new QLabel(texto, pai);
    l->setGeometry(ui::twips(x, y, largura, altura));
    l->setFont(fonteSans(12, true));
    l->setStyleSheet(QStringLiteral("color: grey;"));
    return l;
}

}  // namespace

Principal::Principal()
{
    setWindowTitle(QStringLiteral("Controle de Vasilhames"));
    montar();
    // Partida: 2, 3 a 11, 4 e 12 a 17 (o registro de componentes entra com as atualizações).
    inicializador_.Inicializar(this);
    iniciarPrograma(ZELTA_VERSAO_MAIOR, ZELTA_VERSAO_MENOR, ZELTA_VERSAO_REVISAO);
    const QScreen *tela = QApplication::primaryScreen();
    int altura = ui::twips(6720);
    if (tela && tela->geometry().height() <= ui::twips(7200))
        altura = tela->availableGeometry().height() - (frameGeometry().height() - geometry().height());
    setFixedSize(ui::twips(9510), altura);
    ModoDevolucao = false;
    escreverRelogio();
    ui::pAplicarTema(FuncionarioAtual.Tema, this);
    ui::pEstilizarJanela(this, false, false, false);
    AplicarTema();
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
    botGravar = new QPushButton(QStringLiteral("&Gravar (F5)"), area);
    botGravar->setGeometry(ui::twips(5805, 5535, 1725, 765));
    botGravar->setEnabled(false);
    botLimpar = new QPushButton(QStringLiteral("&Cancelar (F11)"), area);
    botLimpar->setGeometry(ui::twips(7650, 5535, 1725, 765));

    auto *SSPanel1 = new QFrame(area);
    SSPanel1->setFrameShape(QFrame::Panel);
    SSPanel1->setFrameShadow(QFrame::Sunken);
    SSPanel1->setGeometry(0, ui::twips(6720 - 285), ui::twips(9510), ui::twips(285));
    lblVersao = new QLabel(QStringLiteral("Zelta versão"), SSPanel1);
    lblVersao->setGeometry(ui::twips(90, 20, 6000, 250));
    lblVersao->setToolTip(QStringLiteral("Sobre"));
    lblVendedor = new QLabel(QStringLiteral("#"), SSPanel1);
    lblVendedor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblVendedor->setGeometry(ui::twips(6200, 20, 3315, 250));
    lblVendedor->setCursor(Qt::PointingHandCursor);
    lblVendedor->installEventFilter(this);

    CommandBars = new QMenu(this);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Principal::escreverRelogio);
    Timer1->start();
}

void Principal::escreverRelogio()
{
    lblVersao->setText(QStringLiteral("Controle de Vasilhames") + QStringLiteral(" v") + VersaoSistema + QLatin1Char(' ')
                       + QTime::currentTime().toString(QStringLiteral("'  -  'HH:mm:ss")));
}

void Principal::AplicarTema()
{
    const int tema = ui::fTemaDoFuncionario(Camada_BaseDados::compartilhada(), QString::number(FuncionarioAtual.Codigo), false);
    if (tema > 0 && tema != FuncionarioAtual.Tema) {
        FuncionarioAtual.Tema = tema;
        ui::pAplicarTema(FuncionarioAtual.Tema, this);
    }
    if (FuncionarioAtual.Tema == 0) {
        FuncionarioAtual.Tema = 2899;
        ui::pAplicarTema(FuncionarioAtual.Tema, this);
    }
    ui::pEstilizarJanela(this, false, false, false);
}

void Principal::abrirSenha()
{
    if (abrindoSenha_)
        return;
    abrindoSenha_ = true;
    const int antes = FuncionarioAtual.Codigo;
    containers::Senha dialogo(this);
    connect(&dialogo, &containers::Senha::funcionarioMudou, this, [this] { lblVendedor->setText(FuncionarioAtual.Nome); });
    dialogo.exec();
    abrindoSenha_ = false;
    if (FuncionarioAtual.Codigo == antes)
        return;
    const int tema = ui::fTemaDoFuncionario(Camada_BaseDados::compartilhada(), QString::number(FuncionarioAtual.Codigo), false);
    if (tema != FuncionarioAtual.Tema) {
        FuncionarioAtual.Tema = tema;
        ui::pAplicarTema(FuncionarioAtual.Tema, this);
        ui::pEstilizarJanela(this, false, false, false);
    }
}

void Principal::ativar()
{
    if (txtCodigo->isEnabled() && txtCodigo->isVisible())
        txtCodigo->setFocus();
    if (FuncionarioAtual.Codigo == 0)
        abrirSenha();
    AplicarTema();
}

void Principal::changeEvent(QEvent *evento)
{
    QMainWindow::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && !abrindoSenha_)
        QTimer::singleShot(0, this, &Principal::ativar);
}

bool Principal::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == lblVendedor && evento->type() == QEvent::MouseButtonRelease) {
        abrirSenha();
        return true;
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void Principal::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F12) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(evento);
}

void Principal::closeEvent(QCloseEvent *evento)
{
    if (botGravar->isEnabled()) {
        const QString pergunta = QStringLiteral("Deseja abandonar esta ")
                                 + (ModoDevolucao ? QStringLiteral("devolução?") : QStringLiteral("entrada?"));
        if (fMensagem(pergunta, msg::vbYesNo + msg::vbQuestion + msg::vbDefaultButton2) == msg::vbNo) {
            evento->ignore();
            return;
        }
    }
    fecharBancos();
    evento->accept();
    QApplication::quit();
}

}  // namespace app
