#pragma once
// Desenho com um QPainter: a base do papel e da janela. Os twips viram
// unidades do dispositivo pela resolução dele.
#include "Destino.h"

#include <QFont>
#include <QFontMetricsF>
#include <optional>

class QPainter;
class QPaintDevice;

namespace reports {

class DestinoPintura : public Destino {
public:
    // pintor: já começado (uma janela no paintEvent); nulo para quem começa
    // sozinho no primeiro desenho (o papel). fonte: a inicial (a da janela,
    // ou a Times New Roman 10 da impressora).
    DestinoPintura(QPainter *pintor, QPaintDevice *dispositivo, const QFont &fonte = fonteImpressora());
    static QFont fonteImpressora();

    bool ehPapel() const override { return false; }
    void Imprimir(const QString &texto, bool novaLinha) override;
    void Linha(double x1, double y1, double x2, double y2) override;
    void Fundo(double x1, double y1, double x2, double y2, int cor) override;
    void NewPage() override {}
    double TextWidth(const QString &texto) override;
    double TextHeight(const QString &texto) override;
    double ScaleWidth() override;
    double ScaleHeight() override;
    double CurrentX() override { return x_; }
    void setCurrentX(double x) override { x_ = x; }
    double CurrentY() override { return y_; }
    void setCurrentY(double y) override { y_ = y; }
    QString FontName() override { return fonte_.family(); }
    void setFontName(const QString &nome) override { trocarFonte([&] { fonte_.setFamily(nome); }); }
    double FontSize() override { return fonte_.pointSizeF(); }
    void setFontSize(double tamanho) override;
    bool FontBold() override { return fonte_.bold(); }
    void setFontBold(bool negrito) override { trocarFonte([&] { fonte_.setBold(negrito); }); }
    // Numa janela a orientação não vale.
    int Orientation() override { return 1; }
    void setOrientation(int) override {}
    bool EndDoc(QString &) override { return true; }
    void KillDoc() override {}

protected:
    // O pintor pronto para desenhar; o papel o começa aqui.
    virtual QPainter &pintor() { return *pintor_; }
    void trocarDispositivo(QPainter *pintor, QPaintDevice *dispositivo);
    double fator() const;  // unidades do dispositivo por twip
    // As medidas da fonte atual no dispositivo, refeitas quando um dos dois muda.
    const QFontMetricsF &medidas();
    template <typename F>
    void trocarFonte(F &&troca)
    {
        troca();
        medidas_.reset();
    }

    QFont fonte_;
    double x_ = 0, y_ = 0;

private:
    QPainter *pintor_;
    QPaintDevice *dispositivo_;
    std::optional<QFontMetricsF> medidas_;
};

}  // namespace reports
