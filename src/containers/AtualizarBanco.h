#pragma once
// A tabela própria do programa (Tabela_Vasilhames), o contador de recibos
// (TABELA_NF.Vasilhames) e o índice da conferência dos vasilhames, criados
// quando faltam.
#include <QString>
#include <functional>

namespace jet { class Database; }

namespace containers {

// Roda na partida, depois da camada de dados e da versão do banco, sobre o
// BancoLocal. Quando cria algo, chama reabrir: os bancos são reabertos para
// que a camada de dados veja a estrutura nova.
void AtualizarBanco(jet::Database &banco, const std::function<void()> &reabrir);
bool TabelaExiste(jet::Database &banco, const QString &nome);
// Devolvem true quando criaram algo.
bool CriarTabela(jet::Database &banco, const QString &tabela, const QString &colunas, bool comChave,
                 const QString &nomeChave, const QString &colunasChave, const QString &extra);
bool CriarCampo(jet::Database &banco, const QString &tabela, const QString &definicao, const QString &extra);
// Índice que falta; o que já existe, ou o de uma tabela vinculada (é do
// servidor), fica como está.
bool CriarIndice(jet::Database &banco, const QString &tabela, const QString &nome, const QString &colunas);
bool IndiceExiste(jet::Database &banco, const QString &tabela, const QString &indice);
// O índice de TABELA_PRO que a conferência dos códigos de vasilhame usa.
void CriarIndiceVasilhames(jet::Database &banco);
void MensagemErroAtualizacao(const QString &prefixo, int numero, const QString &texto);

}  // namespace containers
