/*
 * Builds a Recibo from the saved settings, the store data and either the stored entry lines or the
 * returned items, turns it into bytes with linhasRecibo and sends each line through MPrinter to
 * the printer or to an output file. Every failure is shown to the operator with fMensagem and
 * makes the result false.
 */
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

// Holds the wait cursor for its lifetime; the GUI check lets a run without a QGuiApplication skip
// both cursor calls.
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

bool ImprimirRecibo(Sessao &sessao, qint32 numeroRecibo, bool entrada, const containers::ListaItens &devolvidas,
                    const OpcoesImpressao &opcoes)
{
    Recibo r;
    r.entrada = entrada;
    r.numero = numeroRecibo;
    r.configuracao = ConfiguracaoRecibo::carregar(sessao.ambiente.nomeExecutavel);
    const QString nome = opcoes.impressora.isEmpty() ? r.configuracao.Impressora : opcoes.impressora;
    // Nenhuma impressora escolhida: não há recibo a perder, nada a dizer.
    if (opcoes.saida.isEmpty() && (nome.trimmed().isEmpty() || nome == kNenhumaImpressora))
        return true;
    MPrinter impressora;
    const auto naoEnviado = [&] {
        fMensagem(QStringLiteral("O recibo %1 não foi impresso: %2.").arg(numeroRecibo).arg(impressora.motivo()),
                  msg::vbExclamation);
        return false;
    };
    // An output path wins over any printer name, and the printer is then not opened at all.
    if (!(opcoes.saida.isEmpty() ? impressora.OpenPrinter(nome) : impressora.abrirArquivo(opcoes.saida)))
        return naoEnviado();
    // Declared after opening, so the cursor is restored whenever the function leaves, including
    // through the catch.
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
        impressora.ClosePrinter();
        return false;
    }
    impressora.ClosePrinter();
    // Closing may record the first failure itself, so motivo is read only after ClosePrinter; a
    // non-empty one shows the message and returns false.
    return impressora.motivo().isEmpty() || naoEnviado();
}

}  // namespace receipt
