// zelta-cli consulta --pdf / --impressora: o relatório da grade ou o resumo
// como a janela os imprime, sem diálogos. O PDF sai pelo componente Zelta
// PDF da pasta Dlls/ e é salvo direto no arquivo pedido.
#include "Comum.h"

#include "query/ImpressaoConsulta.h"
#include "reports/DestinoPapel.h"
#include "reports/DestinoPdf.h"
#include "sessao/Sessao.h"
#include "updates/ClassAtualizacoes.h"
#include "updates/VerificarComponentePDF.h"
#include "util/Ambiente.h"

#include <QDir>
#include <QFileInfo>
#include <cups/cups.h>

namespace cli {

namespace {

bool filaExiste(const QString &fila)
{
    cups_dest_t *destino = cupsGetNamedDest(CUPS_HTTP_DEFAULT, fila.toUtf8().constData(), nullptr);
    if (destino)
        cupsFreeDests(1, destino);
    return destino != nullptr;
}

}  // namespace

OpcoesImpressaoCli lerOpcoesImpressao(QStringList &args)
{
    OpcoesImpressaoCli o;
    o.pdf = opcao(args, QStringLiteral("--pdf"));
    o.fila = opcao(args, QStringLiteral("--impressora"));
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
    const int separador = o.separador.isEmpty() ? 0 : o.separador.toInt(&ok);
    if (!ok || separador < 0)
        return falha(QStringLiteral("--separador pede um número de linhas (0 = nenhuma)."));

    reports::EstadoImpressao estado;
    estado.OrientacaoImpressao = o.paisagem ? 2 : 1;
    estado.LinhaSeparadoraCada = separador;
    const QString executavel =
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + util::Ambiente().nomeExecutavel;
    updates::ClassAtualizacoes registro(updates::pastasDoSistema(QDir::currentPath()),
                                        updates::lerConfiguracaoAtualizacoes(), executavel);
    registro.Registrar();
    const QString titulo = QStringLiteral("Consulta Operações");
    estado.ImpressoraRelatorio.Nome = titulo;
    if (!o.pdf.isEmpty()) {
        // Sem janela: a conferência mostra a mensagem e não baixa nada.
        if (!updates::fVerificarComponentePDF(registro, [] {}))
            return 1;
        auto pdf = std::make_unique<reports::DestinoPdf>(query::contextoPdf(sessao, &registro));
        if (!pdf->pdf().Inicializado())
            return falha(QStringLiteral("O componente Zelta PDF não pôde ser carregado."));
        estado.ImpressoraRelatorio.Inicializar(std::move(pdf));
    } else {
        if (!filaExiste(o.fila))
            return falha(QStringLiteral("A impressora %1 não foi encontrada.").arg(o.fila));
        estado.impressoraAtual = o.fila;
        estado.ImpressoraRelatorio.Inicializar(std::make_unique<reports::DestinoPapel>(o.fila, 0, titulo));
    }

    reports::ProgressoSemJanela progresso;
    reports::ContextoRelatorio contexto = query::contextoRelatorio(sessao, progresso);
    contexto.interagir = false;
    if (!o.pdf.isEmpty()) {
        const QFileInfo arquivo(o.pdf);
        contexto.pastaPdf = arquivo.absolutePath();
        contexto.nomePdf = arquivo.fileName();
    }
    const QString legendaJanela = titulo + query::textoPeriodo(c);
    const QString legendaGrade = query::Criar_Caption(c);
    bool entregue = false;
    if (soResumo)
        entregue = query::imprimirResumo(consulta, estado, legendaJanela, legendaGrade, contexto);
    else {
        query::GradeConsulta grade(consulta, legendaGrade, legendaJanela);
        QStringList LinhasTotais{QString()};
        entregue = query::Imprimir(consulta, estado, grade, LinhasTotais, contexto) == reports::ResultadoRelatorio::Entregue;
    }
    if (!entregue)
        return falha(estado.ImpressoraRelatorio.erroEndDoc.isEmpty()
                         ? QStringLiteral("O relatório não foi impresso.")
                         : QStringLiteral("O relatório não foi impresso: ") + estado.ImpressoraRelatorio.erroEndDoc);
    return 0;
}

}  // namespace cli
