#pragma once
// A tabela própria do programa (Tabela_Vasilhames) e o contador de recibos
// (TABELA_NF.Vasilhames), criados quando faltam.
#include <QString>

namespace containers {

// Roda na partida, depois da camada de dados e da versão do banco.
void AtualizarBanco();
bool TabelaExiste(const QString &nome);
// Devolvem true quando criaram algo.
bool CriarTabela(const QString &tabela, const QString &colunas, bool comChave, const QString &nomeChave,
                 const QString &colunasChave, const QString &extra);
bool CriarCampo(const QString &tabela, const QString &definicao, const QString &extra);
void MensagemErroAtualizacao(const QString &prefixo, int numero, const QString &texto);

}  // namespace containers
