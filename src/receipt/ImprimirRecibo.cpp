#include "ImprimirRecibo.h"

#include "LayoutRecibo.h"
#include "MPrinter.h"
#include "containers/Movimentacao.h"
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
    for (const containers::LinhaDoRecibo &l : containers::LinhasDoRecibo(banco, numero))
        linhas.push_back({l.codigo, l.descricao, l.aberto});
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
