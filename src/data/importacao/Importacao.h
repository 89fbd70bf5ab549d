#pragma once
// Traz um banco do Access inteiro para um banco do motor: tabelas com os
// tipos do Jet, linhas em fluxo (memória plana), índices, consultas gravadas
// e vínculos; no fim confere, coluna a coluna, o banco novo com a origem.
#include "OrigemAccess.h"

#include "data/motor/dao/Motor.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <vector>

namespace importacao {

struct ConferenciaColuna {
    QString coluna;
    QString origem, destino;  // soma exata, ou tamanho e resumo do conteúdo
    bool confere = true;
};

struct ResultadoTabela {
    QString nome;
    long linhasOrigem = 0, linhasDestino = 0;
    std::vector<ConferenciaColuna> colunas;
    bool confere() const;
};

struct Relatorio {
    std::vector<ResultadoTabela> tabelas;
    QStringList naoTrazidos;      // colunas, tabelas e índices sem correspondente, com o motivo
    QStringList avisos;           // o que veio diferente do Access sem mudar os dados
    QStringList consultas;        // consultas gravadas trazidas
    QStringList consultasDeFora;  // consultas que ficaram de fora, com o motivo
    QStringList vinculos;
    bool confere() const;
};

struct Progresso {
    QString tabela;
    long feitas = 0, total = 0;
    double segundos = 0;
    bool concluida = false;
};

// destino: banco novo e vazio, dentro de uma transação de quem chama.
// Erros do motor saem como jet::ErroJet; arquivo danificado como ErroArquivo.
Relatorio importar(const OrigemAccess &origem, jet::Database &destino,
                   const std::function<void(const Progresso &)> &avisar, const std::atomic<bool> *interromper);

}  // namespace importacao
