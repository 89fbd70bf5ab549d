#pragma once
// Partes comuns dos comandos do zelta-cli.
#include "data/motor/ErroJet.h"

#include <QString>
#include <QStringList>
#include <cstdio>

namespace cli {

// Mostra o erro no formato do sistema e devolve o código de saída 1.
int falha(const jet::ErroJet &e);
int falha(const QString &mensagem);
void escrever(const QString &linha);

// Lê "--nome valor" da lista de argumentos, retirando-o; vazio se ausente.
QString opcao(QStringList &args, const QString &nome);

int comandoDemo(QStringList args);
int comandoSql(QStringList args);
int comandoEntrada(QStringList args);
int comandoDevolucao(QStringList args);
int comandoRecibo(QStringList args);
int comandoImpressao(QStringList args);
int comandoImportar(QStringList args);
int comandoComponentes(QStringList args);
int comandoConsulta(QStringList args);
int comandoServidor(QStringList args);

}  // namespace cli
