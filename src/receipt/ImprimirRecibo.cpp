#include "ImprimirRecibo.h"

#include "LayoutRecibo.h"
#include "MPrinter.h"
#include "data/TratamentoErro.h"
#include "sessao/Sessao.h"
#include "util/Mensagem.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace receipt {

namespace {

std::vector<LinhaRecibo> linhasDoBanco(jet::Database &banco, qint32 numero)
{
    std::vector<LinhaRecibo> linhas;
    jet::Recordset rs = banco.OpenRecordset(
        QStringLiteral("SELECT ") + QStringLiteral("TABELA_VASILHAMES.CODIGO_VASILHAME, ") + QStringLiteral("TABELA_PRO.DESCRICAO, ")
            + QStringLiteral("TABELA_VASILHAMES.QUANTIDADE, ") + QStringLiteral("TABELA_VASILHAMES.QUANTIDADEBAIXADA ")
            + QStringLiteral("FROM TABELA_VASILHAMES LEFT JOIN TABELA_PRO ON TABELA_VASILHAMES.CODIGO_VASILHAME = TABELA_PRO.CODIGO ")
            + QStringLiteral("WHERE TABELA_VASILHAMES.CODIGO = ") + QString::number(numero) + QStringLiteral(" ORDER BY TABELA_PRO.DESCRICAO"),
        jet::dbOpenSnapshot);
    for (; !rs.EOF_(); rs.MoveNext())
        linhas.push_back({rs.Fields(QStringLiteral("CODIGO_VASILHAME")).toString(), rs.Fields(QStringLiteral("DESCRICAO")).toString(),
                          rs.Fields(QStringLiteral("QUANTIDADE")).toDouble() - rs.Fields(QStringLiteral("QUANTIDADEBAIXADA")).toDouble()});
    return linhas;
}

class Ampulheta {
public:
    Ampulheta()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~Ampulheta()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
    }
};

}  // namespace

void ImprimirRecibo(Sessao &sessao, qint32 numeroRecibo, bool entrada, const containers::ListaItens &devolvidas,
                    const OpcoesImpressao &opcoes)
{
    Recibo r;
    r.entrada = entrada;
    r.numero = numeroRecibo;
    r.configuracao = ConfiguracaoRecibo::carregar(sessao.ambiente.nomeExecutavel);
    MPrinter impressora;
    const bool aberta = opcoes.saida.isEmpty()
                            ? impressora.OpenPrinter(opcoes.impressora.isEmpty() ? r.configuracao.Impressora : opcoes.impressora)
                            : impressora.abrirArquivo(opcoes.saida);
    if (!aberta)
        return;
    Ampulheta ampulheta;
    try {
        r.empresa = DadosEmpresa::carregar(sessao.bancoLocal);
        if (entrada)
            r.linhas = linhasDoBanco(sessao.bancoLocal, numeroRecibo);
        else
            for (const containers::Linha &l : devolvidas.vivas())
                r.linhas.push_back({l.Codigo, l.Descricao, l.Quantidade});
        for (const QByteArray &linha : linhasRecibo(r))
            impressora.PrintLine(linha, true);
    } catch (const jet::ErroJet &e) {
        fMensagem(textoErro(e.Number(), e.Description()) + QLatin1Char('!'), msg::vbCritical);
    }
    impressora.ClosePrinter();
}

}  // namespace receipt
