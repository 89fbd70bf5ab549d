#include "LevarParaServidor.h"

#include "containers/AtualizarBanco.h"
#include "data/motor/dao/ArquivoDeVinculo.h"
#include "data/motor/postgres/ConexaoPostgres.h"

namespace app {

LojaNoServidor levarParaServidor(const QString &arquivo, const QString &conexaoBanco,
                                 const jet::EnderecoServidor &endereco)
{
    LojaNoServidor loja;
    // Exclusivo do começo à troca: com outra estação aberta, 3045 e nada feito;
    // e ninguém abre no meio para gravar no que vai virar a cópia.
    jet::Database origem = jet::Workspace::padrao().OpenDatabase(arquivo, true, false, conexaoBanco);
    containers::AtualizarBanco(origem, [] {});
    {
        jet::ConexaoPostgres destino(endereco, jet::Workspace::padrao().tempoOcupadoMs());
        loja.resumo = dados::migrarParaServidor(origem, destino);
    }
    // Conferida a cópia, o arquivo passa a apontar para o servidor.
    loja.copiaDoArquivo = jet::trocarPorVinculo(arquivo, endereco);
    return loja;
}

}  // namespace app
