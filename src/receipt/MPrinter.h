#pragma once
// Impressão de texto cru: um trabalho por recibo, bytes exatamente como
// vieram. O nome da impressora pode ser uma fila do CUPS, um endereço
// socket://HOST[:PORTA] (porta 9100 das impressoras de rede) ou o caminho
// de um dispositivo local (/dev/usb/lp0).
#include <QByteArray>
#include <QString>
#include <memory>

namespace receipt {

class Destino;

class MPrinter {
public:
    MPrinter();
    ~MPrinter();
    // Falso, sem nada começado, quando a impressora não existe ou não abre.
    bool OpenPrinter(const QString &sPrinterName);
    // Escreve num arquivo os bytes que o trabalho levaria (zelta-cli --saida).
    bool abrirArquivo(const QString &caminho);
    void PrintLine(const QByteArray &sText, bool NewLine = true);
    void ClosePrinter();

    int vContadorLinhas = 0;
    int vContadorPaginas = 0;

    // Por que o trabalho não chegou inteiro à impressora (não abriu, parou de
    // receber, não terminou); vazio enquanto tudo foi entregue.
    const QString &motivo() const { return motivo_; }

private:
    bool comecar(std::unique_ptr<Destino> destino);
    void escrever(const QByteArray &bytes);
    std::unique_ptr<Destino> destino_;
    QString motivo_;
};

}  // namespace receipt
