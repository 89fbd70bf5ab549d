#pragma once
// Formas de escrever quantidades, versões e textos que relatórios, grades,
// a legenda dos produtos e as atualizações compartilham.
#include <QString>
#include <functional>

namespace util {

// Inteira (arredondada a três casas) como 1.234.567; senão com três casas,
// como 1.234,500.
QString fFormatarQuantidade(double valor);

// Quatro partes com 2, 2, 3 e 3 algarismos (10.1.3.0 dá 10.01.003.000):
// duas versões assim escritas se comparam como textos.
QString fVersaoComparavel(const QString &versao);
// Os cinco primeiros e os três últimos caracteres (10.01.0001 dá 10.01001).
QString fVersaoResumida(const QString &versao);

// Só os algarismos, na ordem.
QString fSomenteDigitos(const QString &texto);

// Tira caracteres do fim até o texto caber na largura, medida por quem
// desenha (a impressora do relatório, nas unidades dela). O argumento
// também fica cortado.
QString fCortarPelaLargura(QString &texto, double largura, const std::function<double(const QString &)> &medir);

}  // namespace util
