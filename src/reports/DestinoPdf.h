/*
 * Adapts ClassDllPDF to the Destino interface by forwarding each call, so calls can throw
 * ErroImpressao just as Executar does. It reports itself as both PDF and paper, so IsPrinter() is
 * also true for it.
 */
#pragma once
// O escritor de PDF como alvo do ClassPrinter. Descartar o documento troca o
// escritor por um novo.
#include "ClassDllPDF.h"
#include "Destino.h"

#include <memory>

namespace reports {

class DestinoPdf : public Destino {
public:
    // The component loads here, in ClassDllPDF's constructor.
    explicit DestinoPdf(ContextoPdf contexto) : pdf_(std::make_unique<ClassDllPDF>(std::move(contexto))) {}

    ClassDllPDF &pdf() { return *pdf_; }

    bool ehPdf() const override { return true; }
    bool ehPapel() const override { return true; }
    void Imprimir(const QString &texto, bool novaLinha) override { pdf_->DrawText(texto, novaLinha); }
    void Linha(double x1, double y1, double x2, double y2) override { pdf_->DrawLine(x1, y1, x2, y2); }
    void Fundo(double x1, double y1, double x2, double y2, int cor) override
    {
        // Corners become origin and size: (100,200)–(400,260) gives width 300, height 60.
        pdf_->FillRectangle(x1, y1, x2 - x1, y2 - y1, cor);
    }
    void NewPage() override { pdf_->NewPage(); }
    double TextWidth(const QString &texto) override { return pdf_->TextWidth(texto); }
    double TextHeight(const QString &texto) override { return pdf_->TextHeight(texto); }
    double ScaleWidth() override { return pdf_->ScaleWidth(); }
    double ScaleHeight() override { return pdf_->ScaleHeight(); }
    double CurrentX() override { return pdf_->CurrentX(); }
    void setCurrentX(double x) override { pdf_->setCurrentX(x); }
    double CurrentY() override { return pdf_->CurrentY(); }
    void setCurrentY(double y) override { pdf_->setCurrentY(y); }
    QString FontName() override { return pdf_->FontName(); }
    void setFontName(const QString &nome) override { pdf_->setFontName(nome); }
    double FontSize() override { return pdf_->FontSize(); }
    void setFontSize(double tamanho) override { pdf_->setFontSize(tamanho); }
    bool FontBold() override { return pdf_->FontBold(); }
    void setFontBold(bool negrito) override { pdf_->setFontBold(negrito); }
    int Orientation() override { return pdf_->Orientation(); }
    void setOrientation(int orientacao) override { pdf_->setOrientation(orientacao); }
    // O PDF termina em Salvar, pelo ClassPrinter.
    bool EndDoc(QString &) override { return true; }
    void KillDoc() override
    {
        // The context is copied before the old object goes, since contexto() refers into it; the
        // new ClassDllPDF reloads the component.
        ContextoPdf contexto = pdf_->contexto();
        pdf_.reset();
        pdf_ = std::make_unique<ClassDllPDF>(std::move(contexto));
    }

private:
    std::unique_ptr<ClassDllPDF> pdf_;
};

}  // namespace reports
