#pragma once
// Func_Arq_Em_Uso: o arquivo está em uso e não pode ser trocado agora.
//
// No Linux nada impede abrir para escrita um arquivo que outro programa usa,
// então "em uso" é: algum processo (este inclusive) o tem aberto ou mapeado
// (uma biblioteca carregada, visto em /proc), ou abri-lo para escrita falha
// porque é um executável rodando (ETXTBSY). Um arquivo que não existe não está
// em uso, e o teste não o cria.
#include <QString>

namespace util {

bool Func_Arq_Em_Uso(const QString &arquivo);

}  // namespace util
