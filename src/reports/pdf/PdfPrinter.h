#pragma once
// O controle "PdfPrinter" do componente Zelta PDF: um documento PDF desenhado
// por comandos de texto, medido em pontos a partir do canto de cima e à
// esquerda da área de impressão de uma folha A4.
#include "InterfacesComponentes.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <memory>
#include <optional>

namespace zeltapdf {

class PdfPrinter : public componentes::ControleComponente {
public:
    PdfPrinter();
    ~PdfPrinter() override;

    void definirPropriedade(const QString &nome, const QString &valor) override;
    void Inicializar() override {}
    bool Executar(const QString &comando, QString &resposta) override;

private:
    void novoDocumento();
    void comecar();
    // A fonte atual e as medidas dela, refeitas só quando nome, tamanho ou negrito mudam.
    const QFont &fonte();
    const QFontMetricsF &medidas();
    double largura(const QString &texto);
    double altura(const QString &texto);
    QString ler(const QString &propriedade) const;
    void escrever(const QString &propriedade, const QString &valor);
    void desenharTexto(bool novaLinha, const QString &texto);
    void salvar(const QString &arquivo);

    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> pdf_;
    QPainter pintor_;
    QString fontName_ = QStringLiteral("Times New Roman");
    double fontSize_ = 10;
    bool fontBold_ = false;
    double currentX_ = 0, currentY_ = 0;
    double drawWidth_ = 0.12;  // pontos
    int fillColor_ = 0;
    int orientation_ = 1;
    QHash<QString, QString> banco_;
    std::optional<QFont> fonte_;
    std::optional<QFontMetricsF> medidas_;  // DbTipo, DbArquivo...: guardadas, não usadas no desenho
};

}  // namespace zeltapdf
