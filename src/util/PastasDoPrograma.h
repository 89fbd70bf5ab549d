#pragma once
// Onde o programa acha o que vem com ele, sempre a partir do próprio
// executável: na árvore de compilação tudo fica ao lado dele (build/src);
// instalado, os componentes ficam em ../lib/zelta-vasilhames e os dados em
// ../share/zelta-vasilhames. A pasta de trabalho da loja é outra coisa.
#include <QString>

namespace util {

// Pasta dos componentes que vieram com o programa (Dlls/), com o separador no fim.
QString pastaComponentesDoPrograma();

// Pasta dos dados que vieram com o programa (Ajuda/, temas em Dlls/), com o separador no fim.
QString pastaDadosDoPrograma();

// Um arquivo de recurso da suíte (um tema em "Dlls/...", por exemplo): o da
// pasta de trabalho quando ela o tem, senão o que veio com o programa.
QString recursoDaLojaOuDoPrograma(const QString &caminhoSistema, const QString &relativo);

}  // namespace util
