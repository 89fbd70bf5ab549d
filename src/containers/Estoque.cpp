/*
 * Gives each posting its receipt number from a locked counter in TABELA_NF and keeps the per-unit
 * stock row in TABELA_ESTOQUE_UN in step with the product. It also builds the movement key and
 * turns a database error number into the question shown to the user. fProximoNumero and
 * pAtualizarEstoqueUN run inside the caller's transaction, so whatever they write is undone with
 * it when a later step fails.
 */
#include "Estoque.h"

#include "data/Camada_BaseDados.h"
#include "util/Mensagem.h"

#include <cmath>
#include "util/Texto.h"

namespace containers {

namespace {
QString condicaoEstoque(const QString &codigo, int unidade)
{
    // The code is quoted with its apostrophes doubled and the unit is a plain number. The same
    // condition both selects the row and limits its update.
    return QStringLiteral("CODIGO = '") + util::dobrarAspas(codigo) + QStringLiteral("' AND UNIDADE_NEGOCIO = ")
           + QString::number(unidade);
}
}  // namespace

qint32 fProximoNumero(Camada_BaseDados &camada, const QString &campo)
{
    // A linha do contador fica travada até o fim da transação da postagem:
    // com várias estações no servidor, a próxima só lê o número depois que
    // esta gravou o seu (a espera além do tempo curto é o erro de ocupado).
    QString trava = QStringLiteral("UPDATE TABELA_NF SET ") + campo + QStringLiteral(" = ") + campo;
    camada.executar(trava, {.chamadorTrataErro = true, .comoAccess = true, .tempoLimite = 3});
    // Reads the counter row by naming the whole table. Only the first row is used.
    auto rs = camada.ler(QStringLiteral("TABELA_NF"), {});
    // If the table is empty, a first row is inserted with Numero, Orcamento and Link at zero and
    // then read again, so the counter starts from 1.
    if (rs && rs->EOF_()) {
        camada.EDITAR_CampoValor(QStringLiteral("Numero"), 0, 1);
        camada.EDITAR_CampoValor(QStringLiteral("Orcamento"), 0, 1);
        camada.EDITAR_CampoValor(QStringLiteral("Link"), 0, 1);
        camada.EDITAR_Executar_INSERT(QStringLiteral("TABELA_NF"), true);
        rs = camada.ler(QStringLiteral("TABELA_NF"), {});
    }
    if (!rs || rs->EOF_())
        throw jet::ErroJet(jet::erro::RegistroAtualInexistente, jet::descricaoPadrao(jet::erro::RegistroAtualInexistente));
    const QVariant atual = rs->Fields(campo);
    // A null counter counts as 0. Example: a stored 41 gives 42, which is written back and
    // returned. A stored INT32_MAX gives 2147483648, which does not fit a qint32, so the overflow
    // error is raised instead of wrapping.
    const qint64 novo = (atual.isNull() ? 0 : atual.toLongLong()) + 1;
    if (novo > INT32_MAX)
        throw jet::ErroJet(jet::erro::Estouro, jet::descricaoPadrao(jet::erro::Estouro));
    camada.EDITAR_CampoValor(campo, static_cast<qint32>(novo), 1);
    // The condition is empty, so the update targets the whole table.
    camada.EDITAR_Executar_UPDATE(QStringLiteral("TABELA_NF"), QString(), true, true, 3);
    // If no row changed, the write did not land, so the number is not handed out.
    if (camada.RegistrosAfetados == 0)
        throw jet::ErroJet(jet::erro::GravacaoSimultanea, QStringLiteral("Ocorreu um erro ao buscar o novo número do campo ")
                                                              + campo + QStringLiteral(" na Tabela_NF!"));
    return static_cast<qint32>(novo);
}

void pAtualizarEstoqueUN(Camada_BaseDados &camada, const QString &codigo, int unidade, double quantidade, bool somar)
{
    const QString condicao = condicaoEstoque(codigo, unidade);
    auto rs =
        camada.ler(QStringLiteral("SELECT * FROM TABELA_ESTOQUE_UN WHERE ") + condicao, {.chamadorTrataErro = true});
    if (rs && !rs->EOF_()) {
        const double antigo = rs->Fields(QStringLiteral("un_estoque")).toDouble();
        // The sum is rounded to three decimals so float noise does not pile up: 0.1 + 0.2 becomes
        // 0.3, not 0.30000000000000004. Example: stock 10, quantity 2.5 and somar false give 7.5.
        const double novo = std::round((antigo + (somar ? quantidade : -quantidade)) * 1000.0) / 1000.0;
        camada.EDITAR_CampoValor(QStringLiteral("un_estoque"), novo, 2);
        camada.EDITAR_Executar_UPDATE(QStringLiteral("TABELA_ESTOQUE_UN"), condicao, true, false, 3);
        return;
    }
    // Sem linha da unidade: nasce com os números do produto, que já incluem
    // esta movimentação.
    camada.EDITAR_CampoValor(QStringLiteral("CODIGO"), codigo, 0);
    camada.EDITAR_CampoValor(QStringLiteral("UNIDADE_NEGOCIO"), unidade, 1);
    auto pro = camada.ler(QStringLiteral("SELECT QT_ESTOQUE, QT_CONSIGNADA, QT_ENCOMENDADA, QT_MINIMO, "
                                         "QT_MAXIMO FROM TABELA_PRO WHERE CODIGO = '")
                              + util::dobrarAspas(codigo) + QLatin1Char('\''),
                          {.chamadorTrataErro = true});
    // Each unit column takes the matching product column. If the product is missing, all five are
    // filled with 0.
    const std::pair<const char *, const char *> copias[] = {{"UN_ESTOQUE", "QT_ESTOQUE"}, {"UN_CONSIGNADA", "QT_CONSIGNADA"},
                                                            {"UN_ENCOMENDADA", "QT_ENCOMENDADA"}, {"UN_MINIMO", "QT_MINIMO"},
                                                            {"UN_MAXIMO", "QT_MAXIMO"}};
    for (const auto &[destino, origem] : copias)
        camada.EDITAR_CampoValor(QLatin1String(destino),
                                 pro && !pro->EOF_() ? pro->Fields(QLatin1String(origem)) : QVariant(0), 2);
    camada.EDITAR_Executar_INSERT(QStringLiteral("TABELA_ESTOQUE_UN"), true);
}

// The double Contador is truncated to a whole number before it is combined with the unit.
qint32 fCodigoContador(int minhaUN, double contador)
{
    return codigoComUnidade(minhaUN, static_cast<qint64>(contador));
}

// A busy database and a lost server connection both offer Retry or Cancel. Any other number offers
// only OK, so the caller's retry test cannot pass for it.
int fErroMovimentacao(int numero)
{
    if (jet::erro::ehOcupado(numero))
        return fMensagem(QStringLiteral("A movimentação não pode ser efetuada pois a base de dados está ocupada!"),
                         msg::vbRetryCancel + msg::vbExclamation);
    // Conexão com o servidor perdida no meio: o servidor desfez tudo, e
    // Repetir, com ele de volta, grava a movimentação uma vez.
    if (numero == jet::erro::ConexaoOdbc)
        return fMensagem(QStringLiteral("A movimentação não pode ser efetuada pois a conexão com o servidor de dados foi "
                                        "perdida! Verifique o servidor e pressione Repetir."),
                         msg::vbRetryCancel + msg::vbExclamation);
    return fMensagem(QStringLiteral("Ocorreu o erro %1 na base de dados. A movimentação não foi efetuada. Você deve refazer "
                                    "a operação.")
                         .arg(numero),
                     msg::vbOKOnly + msg::vbExclamation);
}

}  // namespace containers
