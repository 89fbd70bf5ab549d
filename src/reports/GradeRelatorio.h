#pragma once
// A grade como o relatório a lê: colunas (na ordem dos índices) e células
// por linha, contadas da primeira.
#include "data/motor/vba/FormatoVb.h"

#include <QString>
#include <vector>

namespace reports {

struct ColunaRelatorio {
    QString legenda;
    bool visivel = true;
    double largura = 0;  // twips
    bool direita = false;
    QString formato;
    int posicao = 0;  // posição de exibição, da esquerda
};

class GradeRelatorio {
public:
    virtual ~GradeRelatorio() = default;
    virtual QString legenda() const = 0;
    virtual QString legendaJanela() const = 0;
    virtual std::vector<ColunaRelatorio> colunas() const = 0;
    virtual long linhas() = 0;
    // O valor guardado (nulo, número, data, texto) e o texto formatado.
    virtual jet::formato::Valor valor(long linha, int coluna) = 0;
    virtual QString texto(long linha, int coluna) = 0;
};

}  // namespace reports
