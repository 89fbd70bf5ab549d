#pragma once
// A pasta de trabalho do Excel (.xlsx) gravada direto pela libxlsxwriter, sem
// programa de planilhas: as linhas do cabeçalho da página (a loja, a versão,
// a hora, o título e a legenda), os títulos das colunas, uma linha por linha
// da grade com o tipo de cada coluna (números como números, datas como datas
// em dd/mm/aaaa, códigos e números de recibo como texto, para que 0010 fique
// 0010), as larguras da grade e, depois, as linhas do resumo.
#include <QString>
#include <QStringList>

namespace exportacao {

struct Cabecalho;
struct GradeExportada;

// Grava a pasta, substituindo o arquivo que houver; as linhas da grade são
// lidas sob demanda e vão para o arquivo em fluxo (a memória não cresce com
// elas). O resumo vai quando tem mais de uma linha, como na página. Lança
// FalhaExportacao; numa falha o arquivo não fica.
void gravarPastaDeTrabalho(const QString &arquivo, GradeExportada &grade, const QStringList &LinhasTotais,
                           const Cabecalho &cabecalho);

// O nome de uma folha do Excel: sem []:*?/\ e com até 31 caracteres.
QString nomeDeFolha(const QString &nome);

}  // namespace exportacao
