#pragma once
// A loja passa a guardar os dados num servidor: a estrutura do arquivo é
// atualizada (a cópia já leva o que a partida criaria), tudo é copiado e
// conferido numa transação, e o Zelta.mdb vira o arquivo de vínculo.
#include "data/MigracaoServidor.h"
#include "data/motor/postgres/EnderecoServidor.h"

namespace app {

struct LojaNoServidor {
    dados::ResumoMigracao resumo;
    QString copiaDoArquivo;  // os dados de antes, guardados ao lado
};

// Erro do motor (ErroJet) quando algo falha; então o arquivo fica como estava.
LojaNoServidor levarParaServidor(const QString &arquivo, const QString &conexaoBanco,
                                 const jet::EnderecoServidor &endereco);

}  // namespace app
