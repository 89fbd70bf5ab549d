#pragma once
// As linhas que a grade já leu, guardadas por coluna: um double por número
// (datas como números do Jet), um índice de 32 bits por texto, com cada
// texto distinto guardado uma vez só. Nada de QVariant por célula.
#include "ColunasConsulta.h"
#include "FonteLinhas.h"

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace query {

class LinhasCompactas {
public:
    LinhasCompactas() = default;
    // Colunas de texto e de número pelos tipos DAO da fonte.
    explicit LinhasCompactas(const FonteLinhas &fonte);

    long linhas() const { return linhas_; }
    // Lê até maximo linhas da fonte; devolve quantas leu.
    long ler(FonteLinhas &fonte, long maximo);
    Valor valor(long linha, int coluna) const;
    // O valor da linha atual da fonte, como seria guardado, sem guardá-lo.
    Valor valorDaFonte(const FonteLinhas &fonte, int coluna) const;

private:
    struct Coluna {
        bool texto = false;
        std::vector<double> numeros;
        std::vector<quint32> textos;
        std::vector<bool> nulos;
    };
    quint32 guardarTexto(std::string_view texto);

    std::vector<Coluna> colunas_;
    long linhas_ = 0;
    // Textos distintos; o mapa aponta para eles (deque: não se movem).
    std::deque<std::string> textos_;
    std::unordered_map<std::string_view, quint32> indice_;
};

}  // namespace query
