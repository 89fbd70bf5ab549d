#pragma once
// O escritor de PDF: o componente Zelta PDF (Dlls/ZeltaPDF.so, classe
// "PdfPrinter") carregado no hospedeiro da Tessela a partir da cópia do
// usuário, e falado só por comandos de texto. Recebe e devolve twips.
#include <QHash>
#include <QPluginLoader>
#include <QString>
#include <memory>

namespace componentes {
class Hospedeiro;
}
namespace updates {
class ClassAtualizacoes;
}

namespace reports {

struct ContextoPdf {
    updates::ClassAtualizacoes *registro = nullptr;  // a Tessela e o teste dela
    QString caminhoSistema;                          // com o separador no fim
    // DbTipo, DbArquivo, DbServidor, DbUsuario, DbDatabase, DbSenha.
    QHash<QString, QString> banco;
};

class ClassDllPDF {
public:
    explicit ClassDllPDF(ContextoPdf contexto);
    ~ClassDllPDF();
    ClassDllPDF(const ClassDllPDF &) = delete;
    ClassDllPDF &operator=(const ClassDllPDF &) = delete;

    bool Inicializado() const { return !erro_ && hospedeiro_ != nullptr; }
    bool ErroDll = true;
    bool ErroTessela = false;
    const ContextoPdf &contexto() const { return contexto_; }

    void DrawLine(double x1, double y1, double x2, double y2);
    void FillRectangle(double x, double y, double largura, double altura, int cor);
    void DrawText(const QString &texto, bool novaLinha);
    void NewPage();
    double TextWidth(const QString &texto);
    double TextHeight(const QString &texto);
    QString FontName();
    void setFontName(const QString &nome);
    double FontSize();
    void setFontSize(double tamanho);
    bool FontBold();
    void setFontBold(bool negrito);
    double CurrentX();
    void setCurrentX(double x);
    double CurrentY();
    void setCurrentY(double y);
    double ScaleWidth();
    double ScaleHeight();
    double DrawWidth();
    void setDrawWidth(double largura);
    int FillColor();
    void setFillColor(int cor);
    int Orientation();
    void setOrientation(int orientacao);
    void Salvar(const QString &arquivo);

    // Um comando como o componente o recebe; a resposta dele. Um comando
    // recusado, ou sem componente, vira ErroImpressao.
    QString Executar(const QString &comando);

private:
    void iniciar();
    void carregarComponente(const QString &arquivo, const QString &classe);
    double lerTwips(const char *propriedade);

    ContextoPdf contexto_;
    QPluginLoader tessela_;
    std::unique_ptr<componentes::Hospedeiro> hospedeiro_;
    bool erro_ = false;
};

}  // namespace reports
