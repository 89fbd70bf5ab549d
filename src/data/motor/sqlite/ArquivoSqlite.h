#pragma once
// O arquivo do SQLite como um todo: criar, copiar, ver se tem uma tabela.
#include <QString>

namespace jet {

// Arquivo novo, vazio, já no modo WAL; falha: 3043.
void criarArquivoSqlite(const QString &caminho);
// Copia o banco inteiro, com o que ainda estiver no diário, para um arquivo
// que ninguém tem aberto, sobrescrevendo-o só quando a cópia fica inteira.
void copiarArquivoSqlite(const QString &origem, const QString &destino);
// true quando o arquivo abre e tem a tabela (falso em qualquer falha).
bool arquivoTemTabela(const QString &caminho, const QString &tabela);

}  // namespace jet
