#pragma once
// O papel: uma fila do CUPS. O documento é desenhado num PDF temporário
// (como o Qt faz para o CUPS) e vai para a fila num trabalho só, pela
// libcups, com a bandeja escolhida; assim a recusa da fila chega a quem
// imprime.
#include "DestinoPintura.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <memory>

namespace reports {

// Bandejas do diálogo de impressão: 0 deixa a da fila.
enum Bandeja : int { kBandejaPadrao = 0, kBandejaSuperior = 1, kBandejaInferior = 2, kBandejaCentral = 3, kBandejaManual = 4 };

// Falso quando a fila não oferece essa bandeja (nenhuma opção de bandeja, ou não essa).
bool filaTemBandeja(const QString &fila, int bandeja);

class DestinoPapel : public DestinoPintura {
public:
    DestinoPapel(QString fila, int bandeja, QString titulo);
    ~DestinoPapel() override;

    bool ehPapel() const override { return true; }
    void NewPage() override;
    int Orientation() override { return orientacao_; }
    void setOrientation(int orientacao) override;
    bool EndDoc(QString &erro) override;
    void KillDoc() override;

    const QString &fila() const { return fila_; }

protected:
    QPainter &pintor() override;

private:
    void novoDocumento();

    QString fila_;
    int bandeja_;
    QString titulo_;
    int orientacao_ = 1;
    std::unique_ptr<QTemporaryFile> arquivo_;
    std::unique_ptr<QPdfWriter> pdf_;
    QPainter pintor_;
};

}  // namespace reports
