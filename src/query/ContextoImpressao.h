#pragma once
// O que os relatórios da sessão levam de fora da grade: o escritor de PDF e
// o cabeçalho, o log e o progresso. A consulta e os vasilhames em aberto
// imprimem com eles.
#include "reports/ClassDllPDF.h"
#include "reports/ImprimirGrade.h"

class Sessao;
namespace updates {
class ClassAtualizacoes;
}

namespace query {

// O escritor de PDF desta sessão: a pasta do programa, a Tessela do registro
// e as configurações do banco que o componente recebe.
reports::ContextoPdf contextoPdf(Sessao &sessao, updates::ClassAtualizacoes *registro);
// A loja, a versão e a máscara de preço do cabeçalho, o log e o progresso.
reports::ContextoRelatorio contextoRelatorio(Sessao &sessao, reports::Progresso &progresso);

}  // namespace query
