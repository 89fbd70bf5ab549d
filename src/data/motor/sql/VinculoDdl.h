#pragma once
// O vínculo de uma instrução de estrutura ao catálogo, o mesmo para os dois
// armazenamentos: confere o que o Jet confere, com os números dele, e troca
// cada nome pelo que está gravado.
#include "data/motor/sql/Armazenamento.h"

namespace jet {

// Lê o catálogo de agora (quem chama esquece o guardado antes). Erros: 3010
// tabela que já existe, 3078 tabela que não existe, 3380 campo repetido, 3061
// campo que não existe, 3375 índice repetido, 3800 índice que não existe,
// 3280 campo que um índice usa.
InstrucaoDdl vincularEstrutura(const InstrucaoDdl &pedida, Armazenamento &banco);

}  // namespace jet
