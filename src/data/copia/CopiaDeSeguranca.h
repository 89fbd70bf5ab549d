#pragma once
// Cópias de segurança do banco da loja, no arquivo ou no servidor: fazer
// (consistente com as estações gravando), conferir antes de contar, guardar
// só as N mais novas, e restaurar sem ferir o que está em uso.
#include "data/motor/sqlite/CopiaSqlite.h"

#include <QStringList>

namespace dados {

struct PedidoCopia {
    QString banco;    // o Zelta.mdb: os dados ou o vínculo com o servidor
    QString conexao;  // ";pwd=..." do banco
    QString pasta;
    int manter = 30;
    int tempoOcupadoMs = 2000;
};

struct CopiaFeita {
    QString arquivo;
    jet::LinhasPorTabela linhas;
    qint64 bytes = 0;
    bool servidor = false;
    QStringList apagadas;  // as mais antigas além de manter
};

// A cópia é escrita com nome provisório, conferida (integridade e as linhas
// de cada tabela iguais às que ela viu) e só então ganha o nome com a data e
// o resumo SHA-256 ao lado. Reprovada: apagada, ErroJet com o motivo.
CopiaFeita fazerCopia(const PedidoCopia &pedido, const jet::AvancoCopia &avanco);

struct CopiaConferida {
    jet::LinhasPorTabela linhas;
    bool servidor = false;
    bool semResumo = false;  // sem o .sha256 ao lado: só a estrutura foi conferida
};

// Confere uma cópia já feita: o resumo, se houver, e a cópia inteira.
CopiaConferida conferirCopia(const QString &arquivo);

struct RestauracaoFeita {
    CopiaConferida copia;
    QString anterior;  // onde ficou o banco de antes (arquivo ou base do servidor)
};

// Põe a cópia no lugar do banco (ou da base do servidor, quando o banco é o
// vínculo), com as conferências da cópia, a regra de "em uso" das estações e
// o banco de antes guardado ao lado com a data no nome.
RestauracaoFeita restaurarCopia(const QString &copia, const QString &banco, const QString &conexao, int tempoOcupadoMs);

}  // namespace dados
