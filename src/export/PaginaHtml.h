#pragma once
// A página exportada: o modelo preenchido pela grade e, depois dela, as
// linhas do resumo.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace exportacao {

struct GradeExportada;

// Preenche o modelo com a grade e grava a página, substituindo a que houver:
// "{SSREPLACE CAPTION}" vira a legenda da grade; a linha de tabela com o
// campo CAPTION sai uma vez, com uma célula por coluna visível; a com DATA
// sai uma vez por linha da grade (todas, lidas sob demanda). As palavras
// depois de "field =*" pedem a aparência de cada célula. Lança
// FalhaExportacao.
void preencherModelo(const QByteArray &modelo, GradeExportada &grade, const QString &pagina);

// O resumo depois da tabela: a página é copiada para pagina + "_" sem as
// linhas de "</BODY>" e "</HTML>", a cópia toma o lugar dela e recebe uma
// tabela com as linhas dadas. Lança FalhaExportacao.
void acrescentarResumo(const QString &pagina, const QStringList &linhas);

}  // namespace exportacao
