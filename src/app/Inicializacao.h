#pragma once
// A partida do programa, na parte que não depende de janela: arquivo do
// banco, pasta e versão do sistema, BancoLocal, camada de dados, versão do
// banco e atualização das tabelas, tudo na sessão dada. Uma falha mostra a
// mensagem e encerra.
#include <QString>

class Sessao;

namespace app {

QString versaoSistema(int maior, int menor, int revisao);
// Mensagem, ícone e título de um erro da partida, pelo número.
struct MensagemPartida {
    QString texto;
    int estilo;
    QString titulo;
};
MensagemPartida mensagemErroPartida(int numero);

// Recusa de um Zelta.mdb de dados numa pasta de rede, com o nome do sistema.
QString mensagemPastaDeRede(const QString &sistema);
// A mensagem que recusa abrir o arquivo de dados numa pasta de rede (sem a
// permissão da estação); vazia quando ele pode ser aberto.
QString recusaPastaDeRede(const QString &arquivo);

// Só a versão exatamente "10" do banco serve a este programa.
bool versaoDoBancoAceita(const QString &versaoBase);
void iniciarPrograma(Sessao &sessao, int maior, int menor, int revisao);
// A mesma partida sem janela (zelta-cli), sobre o arquivo do banco da sessão.
void iniciarBase(Sessao &sessao, const QString &versao);

}  // namespace app
