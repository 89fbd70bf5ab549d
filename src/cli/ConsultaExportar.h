#pragma once
// --html e --xls do zelta-cli consulta.
#include <QString>

class Sessao;
namespace query {
class ConsultaOperacoes;
struct Criterios;
}  // namespace query

namespace cli {
// Os arquivos da exportação da janela para os mesmos critérios, sem
// diálogos; código de saída 1 com a mensagem quando falha.
int exportarConsulta(Sessao &sessao, query::ConsultaOperacoes &consulta, const query::Criterios &c, const QString &html,
                     const QString &xls);
}  // namespace cli
