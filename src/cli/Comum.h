#pragma once
// Partes comuns dos comandos do zelta-cli.
#include "data/motor/comum/ErroJet.h"

#include <QString>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <memory>

namespace cli {

// Mostra o erro no formato do sistema e devolve o código de saída 1.
int falha(const jet::ErroJet &e);
int falha(const QString &mensagem);
void escrever(const QString &linha);

// Lê "--nome valor" da lista de argumentos, retirando-o; vazio se ausente.
QString opcao(QStringList &args, const QString &nome);
// A senha de um banco: "--nome -" a lê da primeira linha da entrada padrão;
// sem a opção, da variável de ambiente dada (nada na linha de comando, que o
// ps mostra); vazio quando não veio de lugar nenhum.
QString senhaDe(QStringList &args, const QString &nome, const char *variavel);

int comandoDemo(QStringList args);
int comandoSql(QStringList args);
int comandoEntrada(QStringList args);
int comandoDevolucao(QStringList args);
int comandoRecibo(QStringList args);
int comandoImpressao(QStringList args);
int comandoImportar(QStringList args);
int comandoComponentes(QStringList args);
int comandoConsulta(QStringList args);
int comandoAbertos(QStringList args);
int comandoProdutos(QStringList args);
int comandoCopia(QStringList args);
int comandoRestaurar(QStringList args);

// --pdf, --impressora, --paisagem e --separador da consulta, tirados dos argumentos.
struct OpcoesImpressaoCli {
    QString pdf, fila, separador;
    bool paisagem = false;
    bool pedida() const { return !pdf.isEmpty() || !fila.isEmpty(); }
};
OpcoesImpressaoCli lerOpcoesImpressao(QStringList &args);
}  // namespace cli

class Sessao;
namespace query {
class ConsultaOperacoes;
struct Criterios;
}  // namespace query

namespace cli {
// O relatório da grade (ou o resumo) da consulta feita, no PDF ou na fila.
int imprimirConsulta(Sessao &sessao, query::ConsultaOperacoes &consulta, const query::Criterios &c,
                     const OpcoesImpressaoCli &o, bool soResumo);
// --html, --xls e --xlsx: os arquivos da exportação da janela para os
// mesmos critérios, sem diálogos; código de saída 1 com a mensagem quando falha.
struct ArquivosExportacao {
    QString html, xls, xlsx;
};
int exportarConsulta(Sessao &sessao, query::ConsultaOperacoes &consulta, const query::Criterios &c,
                     const ArquivosExportacao &arquivos);

// A aplicação do Qt: a gráfica (sem tela) só para quem desenha relatórios.
std::unique_ptr<QCoreApplication> criarAplicacao(int &argc, char **argv);
int comandoServidor(QStringList args);

}  // namespace cli
