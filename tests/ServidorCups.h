#pragma once
// Um cupsd particular, com uma fila crua cujo dispositivo é um socket em
// 127.0.0.1: o servidor de impressão de verdade dos testes.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class ServidorCups {
public:
    // fila: nome da fila crua; porta: onde ela entrega os bytes.
    ServidorCups(const QString &fila, int porta);
    ~ServidorCups();
    bool pronto() const { return pronto_; }
    QString socket() const { return pasta_.filePath("cups.sock"); }
    QString erro;

private:
    QTemporaryDir pasta_;
    QProcess cupsd_;
    bool pronto_ = false;
};
