#include "ImprimirRecibo.h"

#include "LayoutRecibo.h"
#include "MPrinter.h"
#include "app/Globais.h"
#include "data/TratamentoErro.h"
#include "util/Mensagem.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace receipt {

namespace {

std::vector<LinhaRecibo> linhasDoBanco(qint32 numero)
{
    std::vector<LinhaRecibo> linhas;
    jet::Recordset rs = app::BancoLocal.OpenRecordset(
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

bool ImprimirRecibo(qint32 numeroRecibo, bool entrada, const containers::ListaItens &devolvidas, const OpcoesImpressao &opcoes)
{
    Recibo r;
    r.entrada = entrada;
    r.numero = numeroRecibo;
    r.configuracao = ConfiguracaoRecibo::carregar();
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
    if (!(opcoes.saida.isEmpty() ? impressora.OpenPrinter(nome) : impressora.abrirArquivo(opcoes.saida)))
        return naoEnviado();
    Ampulheta ampulheta;
    try {
        r.empresa = DadosEmpresa::carregar(app::BancoLocal);
        if (entrada)
            r.linhas = linhasDoBanco(numeroRecibo);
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
    return impressora.motivo().isEmpty() || naoEnviado();
}

}  // namespace receipt
