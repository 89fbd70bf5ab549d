#pragma once
// PDFs lidos de volta com o poppler (pdftotext, pdfinfo, pdftoppm) e a pasta
// de trabalho com os componentes da suíte em Dlls/.
#include <QString>
#include <QStringList>

// Copia ZeltaPDF.so e Tessela.so compilados para PASTA/Dlls/.
void copiarComponentes(const QString &pasta);

// O texto de uma folha (0: todas), com o leiaute das colunas.
QString textoPdf(const QString &arquivo, int folha = 0);
int folhasPdf(const QString &arquivo);
// "842 x 595" (pontos, arredondados), da primeira folha.
QString tamanhoFolha(const QString &arquivo);
// Traços horizontais de ponta a ponta numa folha desenhada sem suavização.
int tracosHorizontais(const QString &arquivo, int folha);
