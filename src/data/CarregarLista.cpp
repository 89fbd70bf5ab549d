/*
 * Builds the items of a list or combo from one SELECT on the text column and an optional code
 * column. An optional caption row goes first, and a read error shows a message and returns
 * whatever was collected up to that point.
 */
#include "CarregarLista.h"

#include "Camada_BaseDados.h"
#include "util/Mensagem.h"

ItensLista pCarregarLista(Camada_BaseDados &camada, const QString &tabela, const QString &colunaTexto,
                          const QString &colunaCodigo, const QString &nomeLista, const QString &primeiraLinha)
{
    ItensLista lista;
    const bool comCodigo = !colunaCodigo.isEmpty();
    if (!primeiraLinha.isEmpty()) {
        lista.itens.push_back({QStringLiteral(" (") + primeiraLinha + QLatin1Char(')'), comCodigo ? QStringLiteral("-1") : QString()});
        lista.selecionarPrimeiro = true;
    }
    auto falhou = [&](int numero) {
        fMensagem(QStringLiteral("Ocorreu o erro") + QLatin1Char(' ') + QString::number(numero) + QStringLiteral(" e a lista de ")
                      + nomeLista + QStringLiteral(" não foi carregada completamente."),
                  msg::vbCritical);
    };
    // The table text is inserted into the SQL as given, which is what lets it carry a WHERE
    // clause.
    const QString sql = QStringLiteral("SELECT ") + colunaTexto + (comCodigo ? QStringLiteral(", ") + colunaCodigo : QString())
                        + QStringLiteral(" FROM ") + tabela;
    auto rs = camada.ler(sql, {});
    // A failed read reports the number the layer stored in ErroNumero.
    if (!rs) {
        falhou(camada.ErroNumero);
        return lista;
    }
    try {
        // Null texts become empty, and texts are trimmed while codes are not.
        for (; !rs->EOF_(); rs->MoveNext())
            lista.itens.push_back({rs->Fields(0).isNull() ? QString() : rs->Fields(0).toString().trimmed(),
                                   comCodigo ? rs->Fields(1).toString() : QString()});
    } catch (const jet::ErroJet &e) {
        falhou(e.Number());
    }
    return lista;
}
