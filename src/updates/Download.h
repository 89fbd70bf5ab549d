#pragma once
// Downloads pela libcurl: HTTP ou HTTPS (certificado conferido), seguindo
// redirecionamentos, com tempo-limite, sempre a cópia mais nova do servidor.
//
// Não há cache de internet do sistema a limpar antes de baixar: a libcurl não
// guarda cópias, e os pedidos vão com "Cache-Control: no-cache" para que
// proxies no caminho também não respondam com uma cópia velha.
#include <QString>

#include <functional>

namespace updates {

// Um servidor que aceita e não responde (ou para no meio) não prende o
// programa: a conexão tem 15 s, e a transferência desiste depois de tantos
// segundos sem nenhum byte. parar, chamado durante a espera, cancela.
struct OpcoesDownload {
    long segundosSemProgresso = 30;
    std::function<bool()> parar;
};

// O teste de conexão: um pedido ao endereço, que precisa ser respondido sem erro.
bool testarConexao(const QString &endereco, const OpcoesDownload &opcoes = {});

// Baixa o endereço para o arquivo (criado ou sobrescrito). Falso, sem deixar o
// arquivo, quando a conexão ou a resposta falham (inclusive 404 e outros erros
// HTTP), o servidor para de mandar dados ou o download é cancelado.
bool baixarArquivo(const QString &endereco, const QString &destino, const OpcoesDownload &opcoes = {});

}  // namespace updates
