#pragma once
// DataInicial: dois botões de figura ao lado de um período ("Hoje" e
// "Últimos 30 dias"). A janela que o hospeda copia Resultado para o período
// e roda a consulta (pAplicarDataRapida).
#include "ui/DataRapida.h"

#include <QColor>
#include <QWidget>

class QToolButton;

namespace ui {

class DataInicial : public QWidget {
    Q_OBJECT
public:
    explicit DataInicial(QWidget *pai = nullptr);

    // Desabilitado (setEnabled), mostra as figuras apagadas e não reage a cliques.
    const QString &Resultado() const { return resultado_; }
    void setBackColor(const QColor &cor);
    QColor BackColor() const;

    QToolButton *Image1 = nullptr;  // "Hoje"
    QToolButton *Image2 = nullptr;  // "Últimos 30 dias"

signals:
    void escolhido();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;

private:
    QString resultado_;
};

}  // namespace ui
