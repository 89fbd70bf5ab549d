#pragma once
// As rotinas de texto do recibo: maiúsculas sem acentos, alinhamentos,
// quebra do endereço, códigos de controle da impressora e CNPJ/CPF.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace receipt {

QString fTextoRecibo(const QString &texto);
QString fCentralizar(const QString &texto, int largura);
QString fAlinharEsquerda(const QString &texto, int largura);
QString fAlinharDireita(const QString &texto, int largura);
QStringList fQuebrarTexto(const QString &texto, int largura, QChar separador);
// Códigos decimais separados por ";" ou ",". Inválido: vazio e a mensagem
// "String de abertura inválida!".
QByteArray fConverterCodigos(const QString &lista);
// A mesma conversão, sem mensagem: nada quando algum código não serve.
std::optional<QByteArray> converterCodigos(const QString &lista);
QString fFormatarCNPJ(const QString &valor);

}  // namespace receipt
