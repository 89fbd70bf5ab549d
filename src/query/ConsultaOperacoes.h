#pragma once
// A consulta de operações sem a janela: valida os critérios, abre a grade
// sobre o banco, ordena, filtra pela seleção e soma o resumo. A janela e o
// "zelta-cli consulta" usam a mesma.
#include "Criterios.h"
#include "ModeloConsulta.h"

#include <QStringList>
#include <optional>

namespace jet {
class Database;
}

namespace query {

class ConsultaOperacoes {
public:
    // banco: o banco da suíte (o da camada de dados); restaurante: o dia do
    // modo restaurante, das 06:00 às 05:59:59 do dia seguinte.
    ConsultaOperacoes(jet::Database &banco, bool restaurante);

    enum class Resultado { Linhas, Recusada, SemRegistros };
    // Confere o período (com a mensagem) e roda; o aviso das aspas vem antes,
    // de quem chama. Em SemRegistros a mensagem já foi mostrada; campoComErro
    // diz onde pôr o foco quando o período foi recusado.
    Resultado Consulta(const Criterios &c, util::CampoPeriodo *campoComErro = nullptr);

    // Ordena pela coluna e põe a marca nela.
    void ordenar(int coluna, bool crescente);
    // Filtra pelas linhas selecionadas nas colunas dadas e refaz o resumo.
    // Falso quando não havia seleção.
    bool filtrar(const std::vector<long> &linhas, const std::vector<int> &colunas);

    // Soma "Qtd Recebida" e "Qtd Baixada" de todas as linhas da grade,
    // as já lidas e as por ler (a mesma instrução, somada pelo banco).
    void Recalcular_Resumo();
    double vTotalRecebido = 0;
    double vTotalBaixado = 0;
    long totalLinhas = 0;  // quantas linhas a grade tem ao todo

    // As duas linhas do resumo que o relatório e a exportação acrescentam.
    QStringList Gerar_Totais() const;

    ModeloConsulta &modelo() { return modelo_; }
    const QString &instrucao() const { return instrucao_; }
    // A instrução que a grade mostra agora (com filtros e ordem).
    QString instrucaoAtual() const;

private:
    void reabrir();

    jet::Database &banco_;
    bool restaurante_;
    ModeloConsulta modelo_;
    QString where_, instrucao_, ordem_;
    QStringList filtros_;
};

}  // namespace query
