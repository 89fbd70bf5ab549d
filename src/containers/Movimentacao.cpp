/*
 * Writes the two container postings, an entry with a new receipt number and a return against an
 * existing receipt, and reads a receipt's open lines back. movimentar is the shared frame: it
 * opens TABELA_VASILHAMES, TABELA_MOV and TABELA_PRO inside a jet::Transacao, runs the posting's
 * lambda and commits. On a database error it closes the tables and asks whether to retry the whole
 * transaction. For each line, the lambda writes the receipt row and then calls movimentarProduto,
 * which updates product stock and unit stock and adds a movement row.
 */
#include "Movimentacao.h"

#include "Estoque.h"
#include "data/Camada_BaseDados.h"
#include "data/motor/dao/Motor.h"
#include "data/motor/dao/Transacao.h"
#include "util/Mensagem.h"

#include <QDateTime>

namespace containers {

namespace {

// Holds the recordsets open during one attempt. fechar closes all three, both after success and
// after an error.
struct Tabelas {
    jet::Recordset vasilhames, mov, pro;
    void fechar()
    {
        vasilhames.Close();
        mov.Close();
        pro.Close();
    }
};

Tabelas abrirTabelas(jet::Database &banco)
{
    Tabelas t;
    t.vasilhames = banco.OpenRecordset(QStringLiteral("TABELA_VASILHAMES"), jet::dbOpenTable);
    t.mov = banco.OpenRecordset(QStringLiteral("TABELA_MOV"), jet::dbOpenTable);
    t.pro = banco.OpenRecordset(QStringLiteral("TABELA_PRO"), jet::dbOpenTable);
    // The ID_PRO index lets movimentarProduto Seek the product by its code.
    t.pro.setIndex(QStringLiteral("ID_PRO"));
    return t;
}

// Estoque do produto, estoque da unidade e o movimento de uma linha.
void movimentarProduto(ContextoMovimentacao &ctx, Tabelas &t, const Linha &l, bool entrada, qint32 recibo,
                       const QDateTime &agora)
{
    const QDate hoje = QDate::currentDate();
    // q carries the sign for product stock: positive on entry, negative on return. The unit stock
    // gets the plain quantity plus the somar flag instead.
    const double q = entrada ? l.Quantidade : -l.Quantidade;
    t.pro.Seek(QStringLiteral("="), {l.Codigo});
    if (!t.pro.NoMatch()) {
        t.pro.Edit();
        t.pro.SetField(QStringLiteral("Qt_Estoque"), t.pro.Fields(QStringLiteral("Qt_Estoque")).toDouble() + q);
        t.pro.SetField(QStringLiteral("Data_Atualizado"), hoje);
        t.pro.SetField(QStringLiteral("Data_GPO"), hoje);
        t.pro.Update();
    }
    // Sem produto não há registro corrente: 3021, e a movimentação falha.
    const QString produto = t.pro.Fields(QStringLiteral("Codigo")).toString();
    pAtualizarEstoqueUN(ctx.camada, produto, ctx.minhaUN, l.Quantidade, entrada);

    t.mov.AddNew();
    // Contador is read from the new row right after AddNew and becomes part of Codigo_Contador.
    const double contador = t.mov.Fields(QStringLiteral("Contador")).toDouble();
    t.mov.SetField(QStringLiteral("Codigo_Contador"), fCodigoContador(ctx.minhaUN, contador));
    t.mov.SetField(QStringLiteral("Unidade_Negocio"), ctx.minhaUN);
    t.mov.SetField(QStringLiteral("Codigo"), produto);
    // Type is 8 on entry and 7 on return. Movimentacao below is likewise 1 or 0.
    t.mov.SetField(QStringLiteral("Tipo"), entrada ? 8 : 7);
    t.mov.SetField(QStringLiteral("Dia"), agora);
    t.mov.SetField(QStringLiteral("Quantidade"), l.Quantidade);
    // The balance is read after the product update above, so it already includes this line: stock
    // plus consigned quantity.
    t.mov.SetField(QStringLiteral("Saldo_Quantidade"), t.pro.Fields(QStringLiteral("Qt_Estoque")).toDouble()
                                                           + t.pro.Fields(QStringLiteral("Qt_Consignada")).toDouble());
    t.mov.SetField(QStringLiteral("Comentario"), (entrada ? QStringLiteral("Entrada de Vasilhame. Recibo ")
                                                          : QStringLiteral("Devolução de Vasilhame. Recibo "))
                                                     + QString::number(recibo));
    // The value is quantity times purchase price, e.g. 3 × 12.5 = 37.5.
    t.mov.SetField(QStringLiteral("Valor"), l.Quantidade * t.pro.Fields(QStringLiteral("Preco_Compra")).toDouble());
    t.mov.SetField(QStringLiteral("Data_Inclusao"), hoje);
    t.mov.SetField(QStringLiteral("Funcionario"), ctx.funcionario);
    t.mov.SetField(QStringLiteral("Movimentacao"), entrada ? 1 : 0);
    t.mov.Update();
}

// Desfaz a devolução que, relida na transação, não tem o que devolver.
struct NadaEmAberto {};

// A moldura comum: transação, repetição a pedido e desfazer tudo no erro.
bool movimentar(ContextoMovimentacao &ctx, const std::function<void(Tabelas &)> &gravar)
{
    // Each pass is one whole attempt: new tables, a new transaction and the lambda run from the
    // start. The loop ends on commit, on NadaEmAberto, or on any answer other than 4 from the
    // error question.
    for (;;) {
        // t lives outside the try so the catch paths can close what was opened. The transaction
        // guard leaves scope before them.
        Tabelas t;
        int numero = 0;
        try {
            jet::Transacao transacao;
            t = abrirTabelas(ctx.bancoLocal);
            gravar(t);
            t.fechar();
            transacao.confirmar();
            return true;
        } catch (const jet::ErroJet &e) {
            // A guarda já desfez a transação.
            numero = e.Number();
        } catch (const NadaEmAberto &) {
            t.fechar();
            return false;
        }
        t.fechar();
        // ctx.perguntarErro, when set, takes the place of the default message box. Only the answer
        // 4 loops back.
        const int resposta = ctx.perguntarErro ? ctx.perguntarErro(numero) : fErroMovimentacao(numero);
        if (resposta != 4)
            return false;
    }
}

}  // namespace

bool GravarEntrada(ContextoMovimentacao &ctx, const ListaItens &itens, qint32 &numeroRecibo)
{
    return movimentar(ctx, [&](Tabelas &t) {
        // The number is drawn inside the transaction. A retry draws again and overwrites
        // numeroRecibo, and a rolled-back attempt leaves the counter as it was.
        numeroRecibo = fProximoNumero(ctx.camada, QStringLiteral("VASILHAMES"));
        const QDateTime agora = QDateTime::currentDateTime();
        const QDate hoje = agora.date();
        int n = 0;
        // ListaItens has already merged lines with the same code, so each code gets one receipt
        // row. vivas skips removed lines.
        for (const Linha &l : itens.vivas()) {
            t.vasilhames.AddNew();
            t.vasilhames.SetField(QStringLiteral("Codigo"), numeroRecibo);
            t.vasilhames.SetField(QStringLiteral("Dia"), agora);
            t.vasilhames.SetField(QStringLiteral("Funcionario"), ctx.funcionario);
            t.vasilhames.SetField(QStringLiteral("Codigo_Vasilhame"), l.Codigo);
            t.vasilhames.SetField(QStringLiteral("Quantidade"), l.Quantidade);
            t.vasilhames.SetField(QStringLiteral("Data_GPO"), hoje);
            t.vasilhames.Update();
            movimentarProduto(ctx, t, l, true, numeroRecibo, agora);
            if (ctx.aoGravarLinha)
                ctx.aoGravarLinha(++n);
        }
    });
}

bool GravarDevolucao(ContextoMovimentacao &ctx, ListaItens &itens, qint32 numeroRecibo)
{
    ListaItens devolvidos;
    bool nadaEmAberto = false;
    const bool gravou = movimentar(ctx, [&](Tabelas &t) {
        // A retry reruns the lambda, so the list of returned lines starts empty each time.
        devolvidos.limpar();
        // Outra estação pode ter devolvido ou baixado o recibo depois que ele
        // foi carregado: as linhas ficam travadas para esta transação e o que
        // está em aberto é lido de novo aqui dentro.
        QString trava = QStringLiteral("UPDATE TABELA_VASILHAMES SET Codigo = Codigo WHERE Codigo = ")
                        + QString::number(numeroRecibo);
        ctx.camada.executar(trava, {.chamadorTrataErro = true, .comoAccess = true, .tempoLimite = 3});
        // The ID_VASILHAMES index is sought by receipt number and container code together.
        t.vasilhames.setIndex(QStringLiteral("ID_VASILHAMES"));
        const QDateTime agora = QDateTime::currentDateTime();
        int n = 0;
        for (const Linha &carregada : itens.vivas()) {
            t.vasilhames.Seek(QStringLiteral("="), {numeroRecibo, carregada.Codigo});
            // A line that was loaded earlier but is no longer on the receipt is skipped.
            if (t.vasilhames.NoMatch())
                continue;
            const double recebida = t.vasilhames.Fields(QStringLiteral("Quantidade")).toDouble();
            const QVariant baixada = t.vasilhames.Fields(QStringLiteral("QuantidadeBaixada"));
            // Example: received 10 and baixada 4 means 6 are returned, and Quantidade is set to 4
            // so nothing stays open. With baixada 10 or more nothing is open, so the line is
            // skipped.
            const double emAberto = recebida - baixada.toDouble();
            if (emAberto <= 0)
                continue;
            t.vasilhames.Edit();
            // A null QuantidadeBaixada writes 0.
            t.vasilhames.SetField(QStringLiteral("Quantidade"), baixada.isNull() ? 0.0 : baixada.toDouble());
            t.vasilhames.SetField(QStringLiteral("Data_GPO"), agora.date());
            t.vasilhames.Update();
            // The posted line carries the reread open amount, not the quantity loaded earlier.
            const Linha l{carregada.Codigo, carregada.Descricao, emAberto};
            movimentarProduto(ctx, t, l, false, numeroRecibo, agora);
            devolvidos.incluir(l.Codigo, l.Descricao, l.Quantidade);
            if (ctx.aoGravarLinha)
                ctx.aoGravarLinha(++n);
        }
        // Nada a devolver: a transação é desfeita sem deixar a trava gravada.
        nadaEmAberto = devolvidos.vazia();
        if (nadaEmAberto)
            throw NadaEmAberto{};
    });
    // The message is shown only here, after the transaction has been undone.
    if (nadaEmAberto) {
        fMensagem(QStringLiteral("Todos os vasilhames deste recibo foram utilizados."), msg::vbInformation);
        return false;
    }
    if (gravou)
        itens = devolvidos;
    return gravou;
}

bool reciboExiste(jet::Database &bancoLocal, qint32 numeroRecibo)
{
    jet::Recordset rs = bancoLocal.OpenRecordset(
        QStringLiteral("SELECT CODIGO FROM TABELA_VASILHAMES WHERE CODIGO = ") + QString::number(numeroRecibo), jet::dbOpenSnapshot);
    // A row whose CODIGO is null does not count as a receipt.
    return !rs.EOF_() && !rs.Fields(0).isNull();
}

QString sqlLinhasRecibo(qint32 numeroRecibo)
{
    // The LEFT JOIN keeps receipt lines whose code has no product. Their DESCRICAO is empty and
    // they sort by that.
    return QStringLiteral("SELECT ") + QStringLiteral("TABELA_VASILHAMES.CODIGO_VASILHAME, ") + QStringLiteral("TABELA_PRO.DESCRICAO, ")
           + QStringLiteral("TABELA_VASILHAMES.QUANTIDADE, ") + QStringLiteral("TABELA_VASILHAMES.QUANTIDADEBAIXADA ")
           + QStringLiteral("FROM TABELA_VASILHAMES LEFT JOIN TABELA_PRO ON TABELA_VASILHAMES.CODIGO_VASILHAME = TABELA_PRO.CODIGO ")
           + QStringLiteral("WHERE TABELA_VASILHAMES.CODIGO = ") + QString::number(numeroRecibo)
           + QStringLiteral(" ORDER BY TABELA_PRO.DESCRICAO");
}

std::vector<LinhaDoRecibo> LinhasDoRecibo(jet::Database &bancoLocal, qint32 numeroRecibo)
{
    std::vector<LinhaDoRecibo> linhas;
    jet::Recordset rs = bancoLocal.OpenRecordset(sqlLinhasRecibo(numeroRecibo), jet::dbOpenSnapshot);
    for (; !rs.EOF_(); rs.MoveNext()) {
        // A null QUANTIDADEBAIXADA reads as 0. aberto may be zero or negative, and such lines are
        // still returned.
        const double aberto = rs.Fields(QStringLiteral("QUANTIDADE")).toDouble()
                              - rs.Fields(QStringLiteral("QUANTIDADEBAIXADA")).toDouble();
        linhas.push_back({rs.Fields(QStringLiteral("CODIGO_VASILHAME")).toString(),
                          rs.Fields(QStringLiteral("DESCRICAO")).toString(), aberto});
    }
    return linhas;
}

ListaItens CarregarRecibo(jet::Database &bancoLocal, qint32 numeroRecibo)
{
    ListaItens itens;
    for (const LinhaDoRecibo &l : LinhasDoRecibo(bancoLocal, numeroRecibo))
        if (l.aberto > 0)
            itens.incluir(l.codigo, l.descricao, l.aberto);
    return itens;
}

}  // namespace containers
