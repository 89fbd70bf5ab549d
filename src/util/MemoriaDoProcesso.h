#pragma once

namespace util {

// O glibc devolve ao sistema o topo livre do heap assim que ele passa de
// 128 KB: numa gravação, o que o SQLite aloca e solta a cada instrução (o
// diário de cada uma) fazia o heap crescer e encolher a cada linha, com
// chamadas ao sistema e páginas zeradas de novo. Um topo de alguns MB fica.
// Chamado no começo de cada programa.
void manterTopoDoHeap();

}  // namespace util
