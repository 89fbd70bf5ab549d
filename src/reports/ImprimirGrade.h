#pragma once
// O relatório da grade: cabeçalho em toda folha, uma linha por linha da grade
// com as colunas visíveis lado a lado na proporção das larguras, linhas
// separadoras a cada N linhas e, no fim, as linhas de totais.
#include "ClassPrinter.h"
#include "EstadoImpressao.h"
#include "GradeRelatorio.h"
#include "Progresso.h"

#include <QStringList>

namespace reports {

// O que o relatório lê de fora da grade.
struct ContextoRelatorio {
    QString nomeEmpresa;    // DadosEmpresa.Nome
    QString versaoSistema;  // VersaoSistema
    QString mascaraPreco;   // Mascara_Preco da configuração
    AmbienteImpressao ambiente;
    Progresso *progresso = nullptr;
    // Como o documento termina: com o operador (diálogo de salvar do PDF) ou
    // direto em pasta + nome.
    bool interagir = true;
    QString pastaPdf, nomePdf;
};

enum class ResultadoRelatorio { Entregue, NaoImpresso };

// ImprimirGrade com os padrões da consulta: modo 0, tipo 0, sem totais de
// colunas nem linhas extras. tamanhoFonte abaixo de 4 vale 10. LinhasTotais
// volta ao estado vazio no fim.
ResultadoRelatorio ImprimirGrade(EstadoImpressao &estado, GradeRelatorio &grade, QStringList &LinhasTotais,
                                 const ContextoRelatorio &contexto, double tamanhoFonte = 0);

// A linha de título do cabeçalho: programa, versão, data, hora e página.
QString linhaTitulo(const QString &versaoSistema, int pagina);

// fCortarTexto: corta pela direita até caber na largura.
QString fCortarTexto(const QString &texto, double larguraMaxima, ClassPrinter &impressora);

}  // namespace reports
