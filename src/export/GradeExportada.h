#pragma once
// A grade que se exporta: o modelo com as linhas (lidas sob demanda), a
// legenda, as colunas com o formato numérico e a aparência da grade, que
// vai para cada célula da página.
#include <QColor>
#include <QString>
#include <functional>
#include <vector>

class QAbstractItemModel;
namespace query {
class ModeloAbertos;
}

namespace exportacao {

// O que a célula é na pasta de trabalho do Excel (.xlsx). Data mostra só o
// dia, como a grade; DataHora mostra também a hora, quando há.
enum class TipoValor { Texto, Numero, Data, DataHora };

struct ColunaExportada {
    QString formato;  // formato numérico da coluna; vazio quando não há
    bool visivel = true;
    TipoValor tipo = TipoValor::Texto;
    int larguraPixels = 0;  // a largura na grade; 0: pelo texto das células
};

// A fonte das células (sem QFont: o zelta-cli exporta sem aplicação gráfica).
struct FonteGrade {
    double pontos = 8;
    bool negrito = false, italico = false;
};

struct GradeExportada {
    QAbstractItemModel *modelo = nullptr;
    QString legenda;
    QString nomeFolha;  // o nome da folha na pasta de trabalho
    std::vector<ColunaExportada> colunas;  // uma por coluna do modelo
    FonteGrade fonte, fonteTitulos;
    QColor texto = Qt::black, fundo = Qt::white;
    QColor fundoAlternado;  // inválida quando a grade não alterna as linhas
};

// Cada linha da grade, em ordem, pedindo ao modelo as que ele ainda não leu.
void paraCadaLinha(QAbstractItemModel &modelo, const std::function<void(int)> &linha);

// A grade da consulta de operações com a legenda dada: todas as colunas
// visíveis, com os formatos da consulta.
GradeExportada gradeDaConsulta(QAbstractItemModel &modelo, const QString &legenda);

// A grade dos vasilhames em aberto: as quantidades vão como números para a
// planilha (somáveis); códigos, datas e contagens como o texto da grade.
GradeExportada gradeDosAbertos(query::ModeloAbertos &modelo, const QString &legenda);

}  // namespace exportacao
