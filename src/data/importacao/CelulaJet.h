#pragma once
// Células do Access lidas dos bytes do arquivo, onde a libmdb erra: o GUID
// com os seus cinco grupos, texto Unicode com pares substitutos, o Jet 3 na
// página de código do Windows, o decimal exato e o valor de uma coluna
// calculada, que vem embrulhado.
#include "util/Inteiro128.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace importacao {

// 16 bytes -> {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, como o Access mostra.
QByteArray textoGuid(const unsigned char *p);

// Texto do Jet 4 e do ACE: UTF-16LE, ou "Unicode comprimido" (FF FE e trechos
// de um byte por caractere alternados por um zero). Acrescenta UTF-8 a destino.
void textoJet4(const char *p, qsizetype n, QByteArray &destino);

// Jet 3: Windows-1252; os cinco bytes sem caractere (81, 8D, 8F, 90, 9D)
// viram os controles C1 de mesmo número, como o Windows converte.
void textoJet3(const char *p, qsizetype n, QByteArray &destino);

// Algarismos de um número sem sinal na escala dada, com ponto ("0.05").
QByteArray textoNaEscala(Natural128 valor, int escala, bool negativo);

// Decimal do Jet (17 bytes: sinal e 128 bits em quatro palavras) em texto
// exato com ponto, na escala da coluna; vazio se a escala não cabe.
QByteArray textoDecimal(const unsigned char *p, int escala);

// Decimal de uma coluna calculada: o DECIMAL do OLE (2 bytes sem uso, escala,
// sinal 0x80, 32 bits altos e 64 baixos), com a escala em cada valor.
QByteArray textoDecimalCalculado(const unsigned char *p, int tamanho);

// Data/Hora Estendida (Access 2019+): texto ASCII, dias desde 01/01/0001,
// ":", o horário em unidades de 100 ns e ":7". Devolve o número de data do
// Jet (com a parte negativa do Jet antes de 30/12/1899); nulo se malformada.
std::optional<double> dataEstendida(const unsigned char *p, int tamanho);

// Coluna calculada: 16 bytes, o tamanho do valor em 4 bytes e o valor.
// Falso quando o embrulho não cabe no que foi lido.
bool desembrulharCalculada(const unsigned char *&p, int &tamanho);

}  // namespace importacao
