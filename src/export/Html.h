#pragma once
// Textos para a página exportada, que é Windows-1252 sem declarar o
// conjunto de caracteres.
#include <QString>

namespace exportacao {

// O texto com &, <, > e " escapados e os caracteres que o Windows-1252 não
// tem como referências numéricas (&#12354;): o resultado sempre cabe no
// código de página, sem "?" no lugar de nada.
QString escaparHtml(const QString &texto);

}  // namespace exportacao
