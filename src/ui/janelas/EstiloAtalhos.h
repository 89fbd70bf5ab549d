#pragma once
// O estilo das janelas: quem trabalha pelo teclado precisa ver a letra do
// Alt. As letras de atalho ficam sempre sublinhadas, também nos botões das
// barras de comando (o Qt tira o "&" do texto que o botão da barra mostra).
#include <QProxyStyle>

namespace ui {

class EstiloAtalhos : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint dica, const QStyleOption *opcao = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *retorno = nullptr) const override;
    void drawControl(ControlElement elemento, const QStyleOption *opcao, QPainter *pintor,
                     const QWidget *widget = nullptr) const override;
};

// Põe o estilo na aplicação, sobre o estilo que ela já usa.
void usarEstiloAtalhos();

}  // namespace ui
