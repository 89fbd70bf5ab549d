#pragma once
// A lista de vasilhames da operação em preparo (Itens), com a linha reserva
// no fim, e a validação dos códigos digitados.
#include <QString>
#include <QStringList>
#include <vector>

class Camada_BaseDados;

namespace containers {

struct Linha {
    QString Codigo;  // como digitado; em branco = linha removida
    QString Descricao;
    double Quantidade = 0;
    bool viva() const { return !Codigo.trimmed().isEmpty(); }
};

class ListaItens {
public:
    ListaItens() { limpar(); }
    // Volta à linha reserva sozinha.
    void limpar();
    // Soma na linha de mesmo código (sem diferenciar maiúsculas, aparado, como
    // o banco compara) ou preenche a reserva. Falso quando a lista está cheia.
    bool incluir(const QString &codigo, const QString &descricao, double quantidade);
    // Apaga a primeira linha viva com esse código.
    void remover(const QString &codigo);
    // Linhas antes da reserva (vivas e removidas), na ordem da lista.
    const std::vector<Linha> &linhas() const { return linhas_; }
    std::vector<Linha> vivas() const;
    bool vazia() const { return vivas().empty(); }
    // As linhas da grade: código, descrição e quantidade como número simples
    // (sem milhar, sem casas fixas).
    std::vector<QStringList> grade() const;

    static constexpr int kMaximoLinhas = 32767;

private:
    std::vector<Linha> linhas_;  // sem a reserva, que é implícita
};

QString fDescricaoVasilhame(Camada_BaseDados &camada, const QString &codigo);
bool fEhVasilhame(Camada_BaseDados &camada, const QString &codigo);

// Validação de um código digitado: aceito, descrição a mostrar e, quando
// recusado, a mensagem.
struct Validacao {
    bool aceito = false;
    QString descricao;
    QString mensagem;
};
Validacao validarCodigo(Camada_BaseDados &camada, const QString &codigo);

}  // namespace containers
