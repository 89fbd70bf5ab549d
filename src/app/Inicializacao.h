#pragma once
// A partida do programa, na parte que não depende de janela: arquivo do
// banco, pasta e versão do sistema, BancoLocal, camada de dados, versão do
// banco e atualização das tabelas. Uma falha mostra a mensagem e encerra.
#include <QString>

namespace app {

QString versaoSistema(int maior, int menor, int revisao);
// Mensagem, ícone e título de um erro da partida, pelo número.
struct MensagemPartida {
    QString texto;
    int estilo;
    QString titulo;
};
MensagemPartida mensagemErroPartida(int numero);

// Só a versão exatamente "10" do banco serve a este programa.
bool versaoDoBancoAceita(const QString &versaoBase);
void iniciarPrograma(int maior, int menor, int revisao);
// A mesma partida sem janela (zelta-cli), sobre ArquivoBanco.
void iniciarBase(const QString &versao);
// Abre o BancoLocal e define a camada de dados como na partida.
void abrirBancos();
void fecharBancos();
void reabrirBancos();

}  // namespace app
