#pragma once
// O modelo da exportação (Html/Template.html): as linhas fixas da página,
// com o cabeçalho da loja e os marcadores que a grade preenche. Windows-1252,
// cada linha terminada por CR LF.
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace exportacao {

struct Cabecalho {
    QString empresa;        // DadosEmpresa.Nome
    QString versao;         // VersaoSistema
    QString legendaJanela;  // o título da janela da consulta
    QDateTime agora;        // a exportação usa a hora dela quando inválida
};

// A primeira linha do cabeçalho: a loja, o programa, a versão, a data e a hora.
QString linhaDaLoja(const Cabecalho &c);
QByteArray textoModelo(const Cabecalho &c);
// Grava o modelo, substituindo o que houver; lança FalhaExportacao.
void gravarModelo(const QString &arquivo, const Cabecalho &c);

}  // namespace exportacao
