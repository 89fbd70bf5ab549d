#pragma once
// A planilha do Excel 97 feita da página pelo LibreOffice Calc sem
// interface (o programa de planilhas da exportação). Um Calc só por
// processo: iniciado no primeiro uso, reaproveitado pelas exportações
// seguintes (que não pagam a partida de novo) e encerrado na saída.
#include "FalhaExportacao.h"
#include "FormatosPlanilha.h"

#include <QString>
#include <functional>
#include <vector>

namespace exportacao {

// O perfil próprio do LibreOffice, na pasta de cache do usuário: o Calc do
// programa não disputa o perfil de um LibreOffice aberto pelo usuário.
QString perfilCalcPadrao();

// O operador cancelou enquanto o Calc trabalhava: nem a planilha nem a
// página ficam.
struct PlanilhaCancelada {};

// Abre a página no Calc, dá às colunas os formatos, salva a planilha
// (substituindo a que houver) e fecha a página; o Calc fica de pé para a
// próxima. Enquanto espera, chama continuar() a cada fração de segundo (a
// janela de progresso se redesenha ali); falso cancela: o Calc é encerrado
// e a próxima exportação inicia outro. Lança FalhaExportacao (429 quando o
// Calc não pôde ser iniciado, ausente; 1004 quando ele falhou) ou
// PlanilhaCancelada.
void gerarPlanilha(const QString &pagina, const QString &planilha, const std::vector<ColunaPlanilha> &colunas,
                   const QString &perfil, const std::function<bool()> &continuar = {});

// Encerra o Calc do processo, se estiver de pé (também feito na saída).
void encerrarCalc();

}  // namespace exportacao
