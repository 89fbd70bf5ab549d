#include "DataInicial.h"

#include "Estilo.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace ui {

namespace {
// As figuras dos botões: uma folhinha com o número; a versão apagada o Qt
// faz sozinho a partir desta.
QIcon folhinha(const QString &numero)
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    g.setBrush(Qt::white);
    g.drawRoundedRect(QRectF(3, 5, 26, 24), 3, 3);
    g.fillRect(QRectF(4, 6, 24, 6), QColor(0xC0, 0x30, 0x30));
    QFont f = g.font();
    f.setPixelSize(13);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRectF(3, 12, 26, 17), Qt::AlignCenter, numero);
    return QIcon(p);
}

QToolButton *botao(QWidget *pai, const QString &dica, const QString &numero, int x)
{
    auto *b = new QToolButton(pai);
    b->setAutoRaise(true);  // sem borda
    b->setIcon(folhinha(numero));
    b->setToolTip(dica);
    b->setGeometry(twips(x, 0, 315, 315));
    b->setIconSize(b->size());
    b->setCursor(Qt::PointingHandCursor);
    // Também pelo teclado: Tab chega às figuras; Espaço ou Enter escolhem.
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}
}  // namespace

DataInicial::DataInicial(QWidget *pai) : QWidget(pai)
{
    resize(twips(690), twips(315));
    setCursor(Qt::PointingHandCursor);
    Image1 = botao(this, QStringLiteral("Hoje"), QStringLiteral("1"), 0);
    Image2 = botao(this, QStringLiteral("Últimos 30 dias"), QStringLiteral("30"), 360);
    // O resultado vem no botão pressionado; o aviso, no clique.
    connect(Image1, &QToolButton::pressed, this, [this] { resultado_ = resultadoDataRapida(EscolhaData::Hoje); });
    connect(Image2, &QToolButton::pressed, this, [this] { resultado_ = resultadoDataRapida(EscolhaData::Ultimos30Dias); });
    connect(Image1, &QToolButton::clicked, this, &DataInicial::escolhido);
    connect(Image2, &QToolButton::clicked, this, &DataInicial::escolhido);
    Image1->installEventFilter(this);
    Image2->installEventFilter(this);
    setBackColor(palette().color(QPalette::Button));
}

void DataInicial::setBackColor(const QColor &cor)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, cor);
    p.setColor(QPalette::Button, cor);
    setPalette(p);
    setAutoFillBackground(true);
}

QColor DataInicial::BackColor() const
{
    return palette().color(QPalette::Window);
}

bool DataInicial::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter numa figura com o foco é o clique dela (Espaço o botão já entende).
    if (evento->type() == QEvent::KeyPress && (objeto == Image1 || objeto == Image2)) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            static_cast<QToolButton *>(objeto)->click();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void DataInicial::mousePressEvent(QMouseEvent *evento)
{
    QWidget::mousePressEvent(evento);
    if (!isEnabled())
        return;
    resultado_ = resultadoDataRapida(EscolhaData::Fundo);
    emit escolhido();
}

}  // namespace ui
