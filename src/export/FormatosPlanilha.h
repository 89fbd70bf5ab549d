#pragma once
// O que cada coluna visível da grade vira na planilha: a letra da coluna e
// o formato que ela recebe.
#include <QString>
#include <vector>

namespace exportacao {

struct GradeExportada;

enum class FormatoPlanilha {
    ComoLido,  // a planilha fica com o que leu (formatos com "/", as datas)
    Texto,     // "@"
    Moeda,     // "#,##0.00_);(#,##0.00)" e largura 12
};

// "standard" e "currency" (sem olhar maiúsculas) são moeda; outro formato
// sem "/" (inclusive nenhum) é texto.
FormatoPlanilha formatoNaPlanilha(const QString &formatoGrade);

// A, B, ..., Z, AA, AB, ... para a coluna visível de número dado (0 = A).
QString letraColuna(int visivel);

struct ColunaPlanilha {
    QString letra;
    FormatoPlanilha formato;
};
// As colunas visíveis, na ordem, que recebem um formato.
std::vector<ColunaPlanilha> colunasFormatadas(const GradeExportada &grade);

}  // namespace exportacao
