#pragma once
// Senha do banco de dados: uma configuração (nunca só no código), lida do
// arquivo ~/.config/Zelta/zelta.conf, seção [BancoDados], chave Senha.
#include <QString>

namespace config {
QString senhaBancoDados();
void gravarSenhaBancoDados(const QString &senha);
// Senha mestra padrão da suíte (gravada embaralhada quando falta): seção
// [BancoDados], chave SenhaMestre, do mesmo arquivo.
QString senhaMestrePadrao();
// Texto de conexão ";pwd=" + senha.
QString conexaoBanco();
}
