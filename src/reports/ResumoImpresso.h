#pragma once
// O resumo da consulta: cabeçalho da página de resumo e as linhas de rótulo e
// valor, na janela, no papel ou no PDF escolhido no diálogo.
#include "ImprimirGrade.h"

namespace reports {

// Imprimir_Cabecalho_Resumo: numa janela, o fundo branco e a legenda dela;
// no papel ou no PDF, a loja, a linha de título, a legenda da janela e a da grade.
void Imprimir_Cabecalho_Resumo(ClassPrinter &p, double margem, const QString &legendaGrade,
                               const QString &legendaJanela, int pagina, const ContextoRelatorio &contexto);
// Rótulo na margem; o valor termina na borda direita; espaco 0 vale 90 twips.
void pImprimirLinhaResumo(ClassPrinter &p, double margem, double direita, const QString &rotulo, const QString &valor,
                          double espaco = 0);

struct LinhaResumo {
    QString rotulo;
    double valor;
};

// O cabeçalho e as linhas, no alvo que a impressora tiver.
void desenharResumo(ClassPrinter &p, const QString &legendaJanela, const QString &legendaGrade,
                    const std::vector<LinhaResumo> &linhas, const ContextoRelatorio &contexto);

// Mostrar_Resumo(True): o PDF escolhido no diálogo segue como está; senão a
// impressora do sistema é ligada de novo. Falso quando nada foi entregue.
bool imprimirResumo(EstadoImpressao &estado, const QString &legendaJanela, const QString &legendaGrade,
                    const std::vector<LinhaResumo> &linhas, const ContextoRelatorio &contexto);

}  // namespace reports
