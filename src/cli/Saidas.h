#pragma once
// Os relatórios e as exportações do zelta-cli, sem diálogos: a consulta e
// os vasilhames em aberto saem por aqui.
#include "reports/EstadoImpressao.h"
#include "reports/ImprimirGrade.h"
#include "updates/ClassAtualizacoes.h"

#include <QString>
#include <QStringList>

class Sessao;
namespace exportacao {
struct ContextoExportacao;
struct GradeExportada;
}  // namespace exportacao

namespace cli {

// A impressora dos relatórios ligada ao PDF ou a uma fila do CUPS, com o
// contexto de quem não pergunta nada. Os métodos devolvem o código de saída
// (0: tudo certo), com a mensagem já escrita.
class RelatorioCli {
public:
    // titulo: o nome do trabalho na fila e o sugerido do PDF.
    RelatorioCli(Sessao &sessao, const QString &titulo);
    RelatorioCli(const RelatorioCli &) = delete;
    RelatorioCli &operator=(const RelatorioCli &) = delete;

    // O PDF sai pelo componente Zelta PDF da pasta Dlls/, direto no arquivo.
    int paraPdf(const QString &arquivo);
    int paraFila(const QString &fila);
    // Depois do relatório: a mensagem quando não foi entregue.
    int concluir(bool entregue);

    reports::EstadoImpressao estado;
    reports::ContextoRelatorio contexto;

private:
    Sessao &sessao_;
    updates::ClassAtualizacoes registro_;
    reports::ProgressoSemJanela progresso_;
};

// Um arquivo da exportação da janela (tipo "Html" ou "Excel"), substituindo
// o que existir; a mensagem de sucesso na saída ou a de erro com o código 1.
int exportarArquivo(const QString &tipo, const QString &arquivo, exportacao::GradeExportada &grade,
                    QStringList &LinhasTotais, const exportacao::ContextoExportacao &contexto);

}  // namespace cli
