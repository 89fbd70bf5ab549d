#pragma once
// Cópias de segurança da base do servidor pelos programas do PostgreSQL: o
// pg_dump no formato próprio dele, num retrato cujas linhas são contadas na
// mesma hora; a conferência que lê a cópia inteira; a restauração numa base
// nova, que só então toma o nome da base da loja. Nenhuma senha na linha de
// comando: o libpq a lê do ~/.pgpass (PGPASSFILE) ou do arquivo de serviços.
#include "data/motor/postgres/EnderecoServidor.h"
#include "data/motor/sqlite/CopiaSqlite.h"

namespace dados {

// Copia a base para destino (criado); as linhas de cada tabela, no mesmo retrato.
jet::LinhasPorTabela copiarServidor(const jet::EnderecoServidor &endereco, const QString &destino, int tempoOcupadoMs,
                                    const jet::AvancoCopia &avanco);

// Lê a cópia inteira (o índice pelo pg_restore --list e todos os dados) e
// conta as linhas de cada tabela. Danificada: ErroJet 3049 com o motivo.
jet::LinhasPorTabela conferirCopiaServidor(const QString &arquivo, const jet::AvancoCopia &avanco);

struct BaseRestaurada {
    jet::LinhasPorTabela linhas;
    QString anterior;  // o nome que a base de antes recebeu
};

// Restaura numa base nova, confere as linhas contra a cópia e troca as bases
// pelo nome. Com alguma estação ligada à base: 3045, e nada muda.
BaseRestaurada restaurarServidor(const QString &copia, const jet::EnderecoServidor &endereco, int tempoOcupadoMs);

}  // namespace dados
