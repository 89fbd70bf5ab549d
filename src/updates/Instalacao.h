#pragma once
// Download e instalação de um componente do registro, com o arquivo anterior
// guardado ("_BKP") e devolvido quando o novo não serve, e uma cópia mais
// velha em Backup/. Cada resultado sai como o texto de situação que a janela
// de atualizações mostra ao lado do componente.
//
// Nada baixado é instalado ou executado sem conferir o manifesto assinado
// (ver Manifesto.h): o arquivo vem para um nome provisório ao lado do destino,
// a assinatura do manifesto, o nome, o SHA-256 e a versão são conferidos, e só
// então o arquivo em uso é trocado. Uma falha até ali deixa o disco como estava.
#include "Download.h"
#include "Pastas.h"

#include <QString>

namespace updates {

// O servidor de downloads e a chave pública: configurações do programa
// (zelta.conf, seção [Atualizacoes]), sem valor embutido.
struct ConfiguracaoAtualizacoes {
    QString servidor;      // endereço base, por exemplo https://downloads.exemplo.com.br/
    QString chavePublica;  // caminho do PEM da chave pública das atualizações
    long segundosSemProgresso = 30;  // [Atualizacoes] TempoSemProgresso
};
ConfiguracaoAtualizacoes lerConfiguracaoAtualizacoes();

struct ContextoAtualizacao {
    PastasComponentes pastas;
    ConfiguracaoAtualizacoes configuracao;
    std::function<bool()> parar;  // o operador cancelou (chamado durante os downloads)
    OpcoesDownload download() const { return {configuracao.segundosSemProgresso, parar}; }
};

// O componente em si, baixado para o seu lugar.
bool Func_Atualizar_Modulos(const ContextoAtualizacao &ctx, const QString &titulo, const QString &local,
                            const QString &endereco, QString &situacao, const QString &dependencias);

// Examina o novo arquivo contra o anterior guardado; verdadeiro quando o novo fica.
bool Func_Verifica_Versoes_e_Atualiza(const ContextoAtualizacao &ctx, const QString &novo, const QString &anterior,
                                      QString &mensagem);

// "Página não encontrada" quando o arquivo é a página de erro do servidor.
QString FUNC_MSG_Erro_Download(const QString &caminho);

// Os arquivos extras, baixados (e conferidos) ao lado do componente.
void pDownloadDependencias(const ContextoAtualizacao &ctx, const QString &local, const QString &endereco,
                           const QString &lista);

// Um instalador: baixado, conferido e, depois da pergunta, executado com
// --silent; o programa termina em seguida.
bool fAtualizarInstalador(const ContextoAtualizacao &ctx, const QString &titulo, const QString &endereco,
                          QString &situacao, const QString &versaoMinima);

// O nome do arquivo anterior guardado: "_BKP" antes do sufixo (ZeltaPDF_BKP.so).
QString nomeGuardado(const QString &arquivo);
// A cópia em Backup/ de um arquivo substituído.
QString copiaBackup(const PastasComponentes &pastas, const QString &arquivo);

}  // namespace updates
