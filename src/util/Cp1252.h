#pragma once
// Código de página 1252 (o "ANSI" do Windows brasileiro): o que impressoras
// de recibo, a página HTML exportada e as senhas embaralhadas usam.
#include <QByteArray>
#include <QString>
#include <optional>

namespace util {
std::optional<unsigned char> paraCp1252(QChar c);
// Caractere de um código; vazio para os cinco códigos sem caractere.
std::optional<QChar> deCp1252(unsigned char codigo);
// Texto inteiro; caracteres sem código viram "?".
QByteArray textoCp1252(const QString &texto);
// Bytes lidos de um arquivo; os cinco códigos sem caractere viram o ponto de
// código de mesmo número, como o Windows os converte.
QString deBytesCp1252(const QByteArray &bytes);
}
