/*
 * A proxy style over the application's current style that keeps mnemonic underlines visible at all
 * times. It also redraws tool-button labels with the ampersand kept, because the text those
 * buttons show has it stripped. usarEstiloAtalhos installs it over whatever style is in use, at
 * most once.
 */
#include "EstiloAtalhos.h"

#include <QAction>
#include <QApplication>
#include <QStyleOptionToolButton>
#include <QToolButton>

namespace ui {

int EstiloAtalhos::styleHint(StyleHint dica, const QStyleOption *opcao, const QWidget *widget,
                             QStyleHintReturn *retorno) const
{
    // Answering 1 keeps shortcut letters underlined without holding Alt.
    if (dica == SH_UnderlineShortcut)
        return 1;
    return QProxyStyle::styleHint(dica, opcao, widget, retorno);
}

void EstiloAtalhos::drawControl(ControlElement elemento, const QStyleOption *opcao, QPainter *pintor,
                                const QWidget *widget) const
{
    // O botão da barra desenha o texto da ação sem o "&": desenhar com ele
    // sublinha a letra, na mesma largura.
    const auto *botao = qobject_cast<const QToolButton *>(widget);
    const auto *opcaoBotao = qstyleoption_cast<const QStyleOptionToolButton *>(opcao);
    // Only tool-button labels whose default action text contains '&' are redrawn. A copy of the
    // option gets the raw action text, so the base style underlines the mnemonic.
    if (elemento == CE_ToolButtonLabel && botao && opcaoBotao && botao->defaultAction()
        && botao->defaultAction()->text().contains(QLatin1Char('&'))) {
        QStyleOptionToolButton comAtalho = *opcaoBotao;
        comAtalho.text = botao->defaultAction()->text();
        QProxyStyle::drawControl(elemento, &comAtalho, pintor, widget);
        return;
    }
    QProxyStyle::drawControl(elemento, opcao, pintor, widget);
}

void usarEstiloAtalhos()
{
    // An existing EstiloAtalhos is left in place, so repeated calls do not stack proxies.
    // Otherwise a fresh base style is created by the current style's name.
    if (qobject_cast<EstiloAtalhos *>(QApplication::style()))
        return;
    QApplication::setStyle(new EstiloAtalhos(QApplication::style()->name()));
}

}  // namespace ui
