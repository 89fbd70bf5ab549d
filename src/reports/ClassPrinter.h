#pragma once
// ClassPrinter: um só jeito de desenhar sobre o papel (uma fila do CUPS), uma
// janela ou o escritor de PDF. Coordenadas e tamanhos em twips.
#include "Destino.h"
#include "data/TratamentoErro.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace reports {

// O que EndDoc precisa de quem está em volta.
struct AmbienteImpressao {
    mod_TratamentoErro::DestinoLog log;  // a pasta de trabalho e o log de erros
    // O diálogo de salvar (pasta inicial, nome sugerido); vazio quando cancelado.
    std::function<std::optional<QString>(const QString &pasta, const QString &nome)> dialogoSalvar;
};

class ClassPrinter {
public:
    ClassPrinter();
    ~ClassPrinter();

    // Liga o alvo (o anterior é largado); o PDF começa com a fonte da impressora.
    void Inicializar(std::unique_ptr<Destino> alvo);
    bool IsPdfPrinter() const { return alvo_ && alvo_->ehPdf(); }
    bool IsPrinter() const { return alvo_ && alvo_->ehPapel(); }
    Destino *alvo() const { return alvo_.get(); }

    void Linha(double x1, double y1, double x2, double y2, int cor = 0);
    void Fundo(double x1, double y1, double x2, double y2, int cor);
    void Imprimir(const QString &texto = {}, bool NovaLinha = true);
    void NewPage();
    double TextWidth(const QString &texto);
    double TextHeight(const QString &texto);
    double ScaleWidth();
    double ScaleHeight();
    double CurrentX();
    void setCurrentX(double x);
    double CurrentY();
    void setCurrentY(double y);
    double FontSize();
    void setFontSize(double tamanho);
    bool FontBold();
    void setFontBold(bool negrito);
    QString FontName();
    void setFontName(const QString &nome);
    int Orientation();
    void setOrientation(int orientacao);
    QString Nome;

    // Termina o documento. PDF: salva em pasta + nome (vazios: CaminhoSistema +
    // "PDF/" e Nome), perguntando ao operador quando interagir. Verdadeiro
    // quando o documento foi entregue (à fila ou ao arquivo).
    bool EndDoc(const QString &sCaminho_Arquivo_PDF, const QString &sNomePDF, bool bIntegarir_Usuario,
                const AmbienteImpressao &ambiente);
    void KillDoc();
    // O motivo do último EndDoc que não entregou o documento.
    QString erroEndDoc;

private:
    Destino &medidor();
    bool salvarPdf(QString pasta, QString nome, bool interagir, const AmbienteImpressao &ambiente, int &passo);

    std::unique_ptr<Destino> alvo_;
    std::unique_ptr<Destino> medidor_;  // sem alvo, a impressora mede
};

}  // namespace reports
