// zelta-cli consulta --pdf / --impressora: o relatório da grade ou o resumo
// como a janela os imprime, sem diálogos. O PDF sai pelo componente Zelta
// PDF da pasta Dlls/ e é salvo direto no arquivo pedido.
#include "Comum.h"
#include "Saidas.h"

#include "query/ImpressaoConsulta.h"

namespace cli {

OpcoesImpressaoCli lerOpcoesImpressao(QStringList &args)
{
    OpcoesImpressaoCli o;
    o.pdf = opcao(args, QStringLiteral("--pdf"));
    o.fila = opcao(args, QStringLiteral("--impressora"));
    // --paisagem is a bare flag, removed wherever it appears; the other three options take a value
    // through opcao.
    o.paisagem = args.removeAll(QStringLiteral("--paisagem")) > 0;
    o.separador = opcao(args, QStringLiteral("--separador"));
    return o;
}

int imprimirConsulta(Sessao &sessao, query::ConsultaOperacoes &consulta, const query::Criterios &c,
                     const OpcoesImpressaoCli &o, bool soResumo)
{
    if (!o.pdf.isEmpty() && !o.fila.isEmpty())
        return falha(QStringLiteral("Use --pdf ou --impressora, não os dois."));
    bool ok = true;
    // An empty --separador means 0, so no separator lines; "--separador 5" gives 5. A non-number
    // or a negative value stops the command.
    const int separador = o.separador.isEmpty() ? 0 : o.separador.toInt(&ok);
    if (!ok || separador < 0)
        return falha(QStringLiteral("--separador pede um número de linhas (0 = nenhuma)."));

    const QString titulo = QStringLiteral("Consulta Operações");
    RelatorioCli relatorio(sessao, titulo);
    // 2 when --paisagem was given, otherwise 1.
    relatorio.estado.OrientacaoImpressao = o.paisagem ? 2 : 1;
    relatorio.estado.LinhaSeparadoraCada = separador;
    // The destination (PDF file or print queue) is opened before anything is laid out; a nonzero
    // code from it is returned as the exit code.
    if (const int codigo = o.pdf.isEmpty() ? relatorio.paraFila(o.fila) : relatorio.paraPdf(o.pdf))
        return codigo;
    const QString legendaJanela = titulo + query::textoPeriodo(c);
    const QString legendaGrade = query::Criar_Caption(c);
    // Only the summary is printed, and its boolean result decides the exit code through concluir.
    if (soResumo)
        return relatorio.concluir(
            query::imprimirResumo(consulta, relatorio.estado, legendaJanela, legendaGrade, relatorio.contexto));
    query::GradeConsulta grade(consulta, legendaGrade, legendaJanela);
    // The grid report gets a totals list holding one empty line, and it counts as done only when
    // Imprimir reports Entregue.
    QStringList LinhasTotais{QString()};
    return relatorio.concluir(query::Imprimir(consulta, relatorio.estado, grade, LinhasTotais, relatorio.contexto)
                              == reports::ResultadoRelatorio::Entregue);
}

}  // namespace cli
