#pragma once
// A janela de progresso como o relatório a vê: começa, avança, termina e deixa
// os eventos rodarem entre as linhas (quando o botão Cancelar é visto).
#include <QString>

namespace reports {

class Progresso {
public:
    virtual ~Progresso() = default;
    // "Imprimindo", ampulheta, janela na frente.
    virtual void iniciar() = 0;
    // percentual de 0 a 100; serie: "Imprimindo 1/3".
    virtual void avancar(double percentual, const QString &serie) = 0;
    virtual void terminar() = 0;
    virtual void processarEventos() = 0;
};

// Sem janela (zelta-cli): só deixa os eventos rodarem.
class ProgressoSemJanela : public Progresso {
public:
    void iniciar() override {}
    void avancar(double, const QString &) override {}
    void terminar() override {}
    void processarEventos() override;
};

}  // namespace reports
