#pragma once
// As colunas da grade da consulta e os textos das células: o que a grade
// mostra é o que o relatório e a exportação leem.
#include <QString>
#include <Qt>

namespace query {

struct ColunaConsulta {
    const char *legenda;
    const char *campo;  // nome do campo na consulta
    int largura;        // twips
    Qt::Alignment alinhamento;
    const char *formato;  // formato numérico; vazio quando não há
    bool aspas;           // o texto mostrado vai entre aspas simples
};

constexpr int kColunas = 9;
extern const ColunaConsulta kColunasConsulta[kColunas];

// As colunas somadas no resumo e as do filtro pela seleção.
constexpr int kColunaRecibo = 0, kColunaDia = 1, kColunaVasilhame = 3, kColunaRecebida = 5, kColunaBaixada = 6,
              kColunaDataBaixa = 7;

// O valor guardado numa célula: nulo, número (datas como números de data do
// Jet) ou texto.
struct Valor {
    enum Tipo : quint8 { Nulo, Numero, Texto } tipo = Nulo;
    double numero = 0;
    QString texto;
};

// O texto do valor guardado, sem as aspas da grade.
QString textoGuardado(int coluna, const Valor &valor);
// Dia, quantidades e data da baixa: colunas de número (ou de data).
bool colunaDeNumero(int coluna);

// O texto que a grade mostra na célula. "Dia", "Vasilhame" e "Data Baixa",
// quando não ficam em branco, vão entre aspas simples ('...'); o valor
// guardado não muda.
QString textoCelula(int coluna, const Valor &valor);

}  // namespace query
