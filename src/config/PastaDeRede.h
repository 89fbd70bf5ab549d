#pragma once
// zelta.conf, [BancoDados], PermitirPastaDeRede: uma estação só, que sabe o
// que faz, pode abrir um Zelta.mdb de dados numa pasta de rede.
namespace config {

bool pastaDeRedePermitida();

}  // namespace config
