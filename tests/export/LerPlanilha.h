#pragma once
// A planilha gerada lida de volta pelo xlrd (python3-xlrd): o conteúdo, o
// tipo e o formato de cada célula da primeira folha e as colunas com largura
// e formato próprios.
#include <QJsonObject>
#include <QString>

// {"celulas": [[{"v": valor, "t": tipo do xlrd, "f": formato}, ...], ...],
//  "colunas": {"0": {"largura": caracteres, "f": formato}, ...}}; vazio
// quando não deu para ler.
QJsonObject lerPlanilha(const QString &arquivo);

// A pasta de trabalho (.xlsx) lida de volta pelo openpyxl (python3-openpyxl):
// {"folha": nome, "celulas": [[{"v": valor, "t": "s" texto, "n" número ou
// "d" data (o valor em ISO), "f": formato}, ...], ...],
// "larguras": {"A": caracteres, ...}}; vazio quando não deu para ler.
QJsonObject lerPastaDeTrabalho(const QString &arquivo);

// O formato como o Excel o mostra: sem as barras que o LibreOffice põe antes
// dos parênteses ("\(" e "(" são o mesmo literal).
QString formatoSemEscapes(QString formato);

// O perfil do LibreOffice dos testes, dentro de uma pasta de cache
// compartilhada (o primeiro uso cria o perfil, que demora).
QString cacheDosTestes();
QString perfilCalcDosTestes();
