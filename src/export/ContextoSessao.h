#pragma once
// A exportação desta sessão: a pasta do programa, o cabeçalho com a loja, a
// versão e o título da janela da grade, e o perfil do LibreOffice do
// programa. A janela e o zelta-cli exportam com ele.
#include "Exportar.h"

class Sessao;

namespace exportacao {

ContextoExportacao contextoExportacao(Sessao &sessao, const QString &legendaJanela);

}  // namespace exportacao
