#pragma once
// A planilha do Excel 97 feita da página pelo LibreOffice Calc sem
// interface (o programa de planilhas da exportação).
#include "FalhaExportacao.h"
#include "FormatosPlanilha.h"

#include <QString>
#include <vector>

namespace exportacao {

// O perfil próprio do LibreOffice, na pasta de cache do usuário: o Calc do
// programa não disputa o perfil de um LibreOffice aberto pelo usuário.
QString perfilCalcPadrao();

// Abre a página no Calc, dá às colunas os formatos, salva a planilha
// (substituindo a que houver), fecha e encerra o Calc. Um Calc por perfil
// de cada vez. Lança FalhaExportacao: 429 quando o Calc não pôde ser
// iniciado (ausente), 1004 quando ele falhou.
void gerarPlanilha(const QString &pagina, const QString &planilha, const std::vector<ColunaPlanilha> &colunas,
                   const QString &perfil);

}  // namespace exportacao
