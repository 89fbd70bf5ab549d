#pragma once
// O que o processo filho que lê o arquivo do Access manda ao pai, por um
// pipe: quadros de tamanho, tipo e conteúdo. A estrutura vai inteira num
// quadro; as linhas, em lotes. O pai confere cada byte: um filho que leu um
// arquivo danificado pode mandar qualquer coisa.
#include "OrigemAccess.h"

#include <QByteArray>

namespace importacao::protocolo {

enum class Quadro : quint8 { Estrutura = 1, Linhas = 2, Fim = 3, Erro = 4 };

// Um lote não passa disto; uma linha maior vai sozinha.
constexpr qsizetype kLote = 64 * 1024;
// Nenhum quadro passa disto (um memo do Access tem no máximo 1 GB).
constexpr quint32 kQuadroMaximo = 1100u * 1024 * 1024;

struct Estrutura {
    QString versao;
    std::vector<TabelaAccess> tabelas;
    std::vector<VinculoAccess> vinculos;
    std::vector<ConsultaAccess> consultas;
};

QByteArray codificarEstrutura(const OrigemAccess &origem);
// Falso quando os bytes não são uma estrutura inteira.
bool decodificarEstrutura(const QByteArray &bytes, Estrutura &estrutura);

void codificarLinha(const std::vector<ValorAccess> &linha, QByteArray &lote);

// Lê as linhas de um lote, com tantas colunas quanto a tabela tem.
class LeitorDeLote {
public:
    LeitorDeLote(const QByteArray &lote, size_t colunas) : lote_(lote), colunas_(colunas) {}
    bool fim() const { return pos_ >= lote_.size(); }
    // Falso quando o lote está malformado.
    bool proxima(std::vector<ValorAccess> &linha);

private:
    const QByteArray &lote_;
    size_t colunas_;
    qsizetype pos_ = 0;
};

}  // namespace importacao::protocolo
