#pragma once
// Downloads pela libcurl: HTTP ou HTTPS (certificado conferido), seguindo
// redirecionamentos, com tempo-limite, sempre a cópia mais nova do servidor.
//
// Não há cache de internet do sistema a limpar antes de baixar: a libcurl não
// guarda cópias, e os pedidos vão com "Cache-Control: no-cache" para que
// proxies no caminho também não respondam com uma cópia velha.
#include <QString>

namespace updates {

// O teste de conexão: um pedido ao endereço, que precisa ser respondido sem erro.
bool testarConexao(const QString &endereco);

// Baixa o endereço para o arquivo (criado ou sobrescrito). Falso, sem deixar o
// arquivo, quando a conexão ou a resposta falham (inclusive 404 e outros erros HTTP).
bool baixarArquivo(const QString &endereco, const QString &destino);

}  // namespace updates
