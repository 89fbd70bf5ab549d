/*
 * Collects field/literal pairs, turns them into INSERT or UPDATE commands and then renumbers newly
 * inserted rows. EDITAR_CampoValor converts each value into a literal of the current dialect by a
 * type code and appends it to EditarCampoValor. EDITAR_Executar_INSERT and EDITAR_Executar_UPDATE
 * build the text, run it through executar and clear the list. After an insert into one of seven
 * tables, trocarCodigo reads the row's counter by its temporary code and rewrites that code as
 * unit plus counter, updating the matching Codigo...Temp field.
 */
#include "Camada_BaseDados.h"

#include "CamadaInterno.h"
#include "util/Arquivos.h"
#include "util/DataJet.h"
#include "util/Mensagem.h"

#include <cmath>

using camada_interno::kQuebra;
using jet::ErroJet;
using camada_interno::textoVB;

namespace {
bool comoBooleano(const QVariant &v)
{
    // Text counts as false when it is blank, "0", "FALSE" or "FALSO" in any case; other types use
    // QVariant's own conversion.
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed().toUpper();
        return !(t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("FALSE") || t == QLatin1String("FALSO"));
    }
    return v.toBool();
}

// Arquivo existe na pasta, sem distinguir maiúsculas (o nome do .LDB vem em maiúsculas).
}  // namespace

// ====================================================================== editor de registros

void Camada_BaseDados::EDITAR_Limpar()
{
    EditarCampoValor.clear();
}

void Camada_BaseDados::EDITAR_CampoValor(const QString &vCampo, const QVariant &vValor, int vTipo)
{
    QString literal;
    // Null or invalid values become NULL whatever the type code.
    if (!vValor.isValid() || vValor.isNull()) {
        literal = QStringLiteral("NULL");
    } else {
        const QString texto = textoVB(vValor).trimmed();
        // Type codes: 0 quoted text, 1 and 6 raw, 2 currency, 3 date, 4 date and time, 5 boolean.
        // Any other code stores an empty literal.
        switch (vTipo) {
        case 0:
            literal = Con_Texto(texto);
            break;
        case 1:
        case 6:
            literal = texto;
            break;
        case 2: {
            // Text with an operator sign is kept as an expression; a negative number such as "-5"
            // also takes this path.
            if (texto.contains(QLatin1Char('/')) || texto.contains(QLatin1Char('*')) || texto.contains(QLatin1Char('-'))
                || texto.contains(QLatin1Char('+'))) {
                literal = Con_Valor(texto);
                break;
            }
            // CCur: ponto fixo de quatro casas.
            const auto numero = util::lerNumeroBrasileiro(texto);
            if (!numero)
                throw ErroJet(jet::erro::TipoIncompativelVB, jet::descricaoPadrao(jet::erro::TipoIncompativelVB));
            // Rounded to four decimal places: 1,23456 gives 12345.6 scaled, rounded to 12346, then
            // 1.2346.
            literal = Con_Valor(std::nearbyint(*numero * 10000.0) / 10000.0);
            break;
        }
        case 3:
            literal = Con_DataHora(texto, {});
            break;
        case 4:
            literal = Con_DataHora(texto, {.comHora = true});
            break;
        case 5:
            literal = Con_Boolean(comoBooleano(vValor));
            break;
        default:
            break;
        }
    }
    // Pairs keep call order and a repeated field is not merged.
    EditarCampoValor.push_back({vCampo, literal});
}

QString Camada_BaseDados::EDITAR_TextoINSERT(const QString &vTabela, bool bInsert_Key_Unidade_Negocio) const
{
    QStringList campos, valores;
    for (const auto &e : EditarCampoValor) {
        campos << e.comCampo;
        valores << e.comValor;
    }
    QString sql = QStringLiteral("INSERT INTO ") + vTabela + QStringLiteral(" (") + campos.join(QLatin1String(", "))
                  + QStringLiteral(") VALUES (") + valores.join(QLatin1String(", ")) + QLatin1Char(')');
    // On SQL Server, explicit keys need IDENTITY_INSERT switched on around the insert. This
    // happens when the flag is set and always for TABELA_OPER.
    if (TipoBancoDados == TipoBanco::SqlServer && (bInsert_Key_Unidade_Negocio || vTabela.toUpper() == QLatin1String("TABELA_OPER")))
        sql = QStringLiteral("SET IDENTITY_INSERT ") + vTabela + QStringLiteral(" ON") + kQuebra + sql + kQuebra
              + QStringLiteral("SET IDENTITY_INSERT ") + vTabela + QStringLiteral(" OFF");
    return sql;
}

QString Camada_BaseDados::EDITAR_TextoUPDATE(const QString &vTabela, const QString &vWhere) const
{
    QStringList atribuicoes;
    for (const auto &e : EditarCampoValor)
        atribuicoes << e.comCampo + QStringLiteral(" = ") + e.comValor;
    QString sql = QStringLiteral("UPDATE ") + vTabela + QStringLiteral(" SET ") + atribuicoes.join(QLatin1String(", "));
    // An empty where leaves the UPDATE unrestricted; EDITAR_Executar_UPDATE allows that only for
    // TABELA_NF and TABELA_CONFIG.
    if (!vWhere.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + vWhere;
    return sql;
}

void Camada_BaseDados::EDITAR_Executar_INSERT(const QString &vTabela, bool vRotinaQueChamaTemTratamentoErro,
                                              bool vCopiandoRegistro, bool bInsert_Key_Unidade_Negocio)
{
    QString sql = EDITAR_TextoINSERT(vTabela, bInsert_Key_Unidade_Negocio);
    const QString tabela = vTabela.toUpper();
    // Reached here only if executar did not throw. On a reported error the list is still cleared,
    // but a thrown error skips this, except for the duplicate-key case, which clears it itself.
    executar(sql, {.chamadorTrataErro = vRotinaQueChamaTemTratamentoErro, .definirIdioma = true});
    EDITAR_Limpar();
    // Copied records keep their codes. Otherwise the table name picks which temporary code gets
    // renumbered.
    if (vCopiandoRegistro)
        return;
    if (tabela == QLatin1String("TABELA_FLUXO"))
        Editar_Trocar_CodigoFluxo();
    else if (tabela == QLatin1String("TABELA_MOV"))
        Editar_Trocar_CodigoMov();
    else if (tabela == QLatin1String("TABELA_MOV_BANCARIA"))
        Editar_Trocar_CodigoMovBancaria();
    else if (tabela == QLatin1String("TABELA_CHEQUE"))
        Editar_Trocar_CodigoCheque();
    else if (tabela == QLatin1String("TABELA_CREDITOS"))
        Editar_Trocar_CodigoCredito();
    else if (tabela == QLatin1String("TABELA_USO_SENHA"))
        Editar_Trocar_CodigoSenha();
    else if (tabela == QLatin1String("TABELA_USO_CUPONS"))
        Editar_Trocar_CodigoCupom();
}

void Camada_BaseDados::EDITAR_Executar_UPDATE(const QString &vTabela, const QString &vWhere,
                                              bool vRotinaQueChamaTemTratamentoErro, bool vRodarComoAccess,
                                              int vTimeOut)
{
    const QString tabela = vTabela.toUpper();
    if (vWhere.trimmed().isEmpty() && tabela != QLatin1String("TABELA_NF") && tabela != QLatin1String("TABELA_CONFIG")) {
        fMensagem(QStringLiteral("Erro catastrófico: UPDATE SEM TABELA!") + kQuebra
                      + QStringLiteral("O comando não foi executado!"),
                  msg::vbCritical, QStringLiteral("ATENÇÃO!"));
        return;
    }
    QString sql = EDITAR_TextoUPDATE(vTabela, vWhere);
    executar(sql, {.chamadorTrataErro = vRotinaQueChamaTemTratamentoErro,
                   .comoAccess = vRodarComoAccess,
                   .definirIdioma = true,
                   .tempoLimite = vTimeOut});
    EDITAR_Limpar();
}

// The SQL names that vary among the renumbered tables; each wrapper below fills them with fixed
// literals.
struct Camada_BaseDados::Renumeracao {
    const char *rotina;
    const char *tabela;
    const char *contadorSelect;
    const char *contadorCampo;
    const char *colunaCodigo;
    const char *colunaData;
};

void Camada_BaseDados::trocarCodigo(const Renumeracao &r, QString &codigoTemp)
{
    try {
        // Up to ten tries, half a second apart, for the inserted row to show a counter. If none
        // appears, the temporary code stays unchanged and no error is raised.
        for (int tentativa = 0; tentativa < 10; ++tentativa) {
            qint64 contador = 0;
            // codigoTemp is appended raw to the WHERE, so it must be a numeric literal. A failed
            // read is reported inside ler and counts as a try without a counter.
            auto rs = ler(
                QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ")
                        .arg(QLatin1String(r.contadorSelect), QLatin1String(r.tabela), QLatin1String(r.colunaCodigo))
                    + codigoTemp,
                {});
            if (rs && !rs->EOF_())
                contador = rs->Fields(QLatin1String(r.contadorCampo)).toLongLong();
            if (contador > 0) {
                // Unidades a partir de 22 não cabem em 32 bits: estouro, nada muda.
                const qint32 novo = codigoComUnidade(MinhaUN, contador);
                EDITAR_CampoValor(QLatin1String(r.colunaCodigo), novo, 1);
                EDITAR_CampoValor(QLatin1String(r.colunaData), QDate::currentDate(), 3);
                EDITAR_Executar_UPDATE(QLatin1String(r.tabela), QLatin1String(r.colunaCodigo) + QStringLiteral(" = ") + codigoTemp,
                                       false, false, 3);
                // Later commands then address the row by its new code.
                codigoTemp = QString::number(novo);
                return;
            }
            Outros_Aguardar(0.5);
        }
    } catch (const ErroJet &e) {
        Erro_Carregar(e);
        tratarErro(QStringLiteral("Camada_BaseDados.") + QLatin1String(r.rotina), QString(), {.msgMovimentacao = true});
    }
}

void Camada_BaseDados::Editar_Trocar_CodigoMov()
{
    // Each wrapper passes the table, the counter column, the code column and the date column that
    // receives today's date.
    trocarCodigo({"Editar_Trocar_CodigoMov", "TABELA_MOV", "CONTADOR", "Contador", "CODIGO_CONTADOR", "DATA_INCLUSAO"},
                 CodigoMovTemp);
}

void Camada_BaseDados::Editar_Trocar_CodigoCupom()
{
    trocarCodigo({"Editar_Trocar_CodigoCupom", "TABELA_USO_CUPONS", "CONTADOR", "Contador", "CODIGO_CONTADOR",
                  "DATA_ATUALIZADO"},
                 CodigoCupomTemp);
}

void Camada_BaseDados::Editar_Trocar_CodigoMovBancaria()
{
    trocarCodigo({"Editar_Trocar_CodigoMovBancaria", "TABELA_MOV_BANCARIA", "CODIGO", "Codigo", "CODIGO_MOV_BANCARIA",
                  "DATA_INCLUSAO"},
                 CodigoMovBancariaTemp);
}

void Camada_BaseDados::Editar_Trocar_CodigoSenha()
{
    trocarCodigo({"Editar_Trocar_CodigoSenha", "TABELA_USO_SENHA", "CONTADOR", "Contador", "CODIGO_CONTADOR",
                  "DATA_INCLUSAO"},
                 CodigoSenhaTemp);
}

void Camada_BaseDados::Editar_Trocar_CodigoCredito()
{
    trocarCodigo({"Editar_Trocar_CodigoCredito", "TABELA_CREDITOS", "CODIGO", "Codigo", "CODIGO_CONTADOR",
                  "DATA_ATUALIZADO"},
                 CodigoCreditoTemp);
}

void Camada_BaseDados::Editar_Trocar_CodigoCheque()
{
    trocarCodigo({"Editar_Trocar_CodigoCheque", "TABELA_CHEQUE", "CONTADOR", "Contador", "CODIGO", "DATA_INCLUSAO"},
                 CodigoChequeTemp);
}

void Camada_BaseDados::Editar_Trocar_CodigoFluxo()
{
    trocarCodigo({"Editar_Trocar_CodigoFluxo", "TABELA_FLUXO", "CODIGO", "Codigo", "CODIGO_FLUXO", "DATA_INCLUSAO"},
                 CodigoFluxoTemp);
}

void Camada_BaseDados::Outros_Aguardar(double vSegundos)
{
    util::pAguardar(vSegundos);
}

