#pragma once
// Um alvo de desenho do ClassPrinter: o papel (uma fila do CUPS), uma janela
// ou o escritor de PDF. Tudo em twips, a partir do canto de cima e à esquerda
// da área de impressão.
#include <QString>

namespace reports {

class Destino {
public:
    virtual ~Destino() = default;
    virtual bool ehPdf() const { return false; }
    // Papel ou PDF: saída com folhas.
    virtual bool ehPapel() const = 0;

    virtual void Imprimir(const QString &texto, bool novaLinha) = 0;
    virtual void Linha(double x1, double y1, double x2, double y2) = 0;
    virtual void Fundo(double x1, double y1, double x2, double y2, int cor) = 0;
    virtual void NewPage() = 0;
    virtual double TextWidth(const QString &texto) = 0;
    virtual double TextHeight(const QString &texto) = 0;
    virtual double ScaleWidth() = 0;
    virtual double ScaleHeight() = 0;
    virtual double CurrentX() = 0;
    virtual void setCurrentX(double x) = 0;
    virtual double CurrentY() = 0;
    virtual void setCurrentY(double y) = 0;
    virtual QString FontName() = 0;
    virtual void setFontName(const QString &nome) = 0;
    virtual double FontSize() = 0;
    virtual void setFontSize(double tamanho) = 0;
    virtual bool FontBold() = 0;
    virtual void setFontBold(bool negrito) = 0;
    virtual int Orientation() = 0;
    virtual void setOrientation(int orientacao) = 0;
    // Termina o documento (o papel vai para a fila); falso quando recusado,
    // com o motivo em erro.
    virtual bool EndDoc(QString &erro) = 0;
    virtual void KillDoc() = 0;
};

}  // namespace reports
