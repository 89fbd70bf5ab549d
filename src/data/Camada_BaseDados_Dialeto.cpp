/*
 * Builds the SQL fragments that differ between Access and SQL Server, picking the dialect from
 * TipoBancoDados on every call.
 */
#include "Camada_BaseDados.h"

#include "CamadaInterno.h"
#include "util/Texto.h"

using camada_interno::comoData;
using camada_interno::textoVB;

// ====================================================================== dialeto

QString Camada_BaseDados::Con_Texto(const QString &vExpressao) const
{
    // Single quotes are doubled and the literal is padded with spaces: O'Neil gives " 'O''Neil' ".
    return QStringLiteral(" '") + util::dobrarAspas(vExpressao) + QStringLiteral("' ");
}

QString Camada_BaseDados::Con_Valor(const QVariant &vValor, bool vDivisao) const
{
    QString t = textoVB(vValor);
    // Brazilian text becomes a dot decimal: "1.234,5" loses its thousands dot and gives 1234.5,
    // and "2,5" gives 2.5.
    if (t.contains(QLatin1Char(',')) && t.contains(QLatin1Char('.')))
        t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (TipoBancoDados == TipoBanco::SqlServer) {
        // On SQL Server the value is parenthesized, and also quoted when vDivisao is set: 2,5
        // gives ('2.5').
        if (vDivisao)
            t = QLatin1Char('\'') + t + QLatin1Char('\'');
        t = QLatin1Char('(') + t + QLatin1Char(')');
    }
    return t;
}

QString Camada_BaseDados::Con_Boolean(bool vTrue) const
{
    if (TipoBancoDados == TipoBanco::SqlServer)
        return vTrue ? QStringLiteral(" 1 ") : QStringLiteral(" 0 ");
    return vTrue ? QStringLiteral(" TRUE ") : QStringLiteral(" FALSE ");
}

QString Camada_BaseDados::Con_DataHora(const QVariant &vExpressao, bool vComHora, bool vComFormatacao,
                                       bool vComApostrofe, bool vSoHora) const
{
    return Con_DataHora(vExpressao, {vComHora, vComFormatacao, vComApostrofe, vSoHora});
}

QString Camada_BaseDados::Con_DataHora(const QVariant &vExpressao, const OpcoesDataHora &opcoes) const
{
    const QString q = opcoes.comApostrofe ? QStringLiteral("'") : QString();
    // Formato do VB já traduzido para o do Qt.
    QString formato;
    // soHora without comHora leaves the format empty, so the value's plain text is used.
    if (opcoes.soHora)
        formato = opcoes.comHora ? QStringLiteral("HH:mm:ss") : QString();
    else
        formato = (TipoBancoDados == TipoBanco::SqlServer ? QStringLiteral("yyyy/MM/dd") : QStringLiteral("dd/MM/yyyy"))
                  + (opcoes.comHora ? QStringLiteral(" HH:mm:ss") : QString());
    auto formatado = [&]() -> QString {
        if (formato.isEmpty())
            return textoVB(vExpressao);
        const auto d = comoData(vExpressao);
        // A value that is not readable as a date falls back to its plain text.
        return d ? d->toString(formato) : textoVB(vExpressao);
    };
    if (TipoBancoDados == TipoBanco::SqlServer)
        return QLatin1Char(' ') + q + formatado() + q + QLatin1Char(' ');
    const QString valor = opcoes.comFormatacao ? formatado() : textoVB(vExpressao);
    // Access gets CDBL(CVDATE(...)), the date as a number, with the day-first text inside.
    return QStringLiteral(" CDBL(CVDATE(") + q + valor + q + QStringLiteral(")) ");
}

QString Camada_BaseDados::Con_IIf(const QString &vExpressao, const QString &vParteVerdadeira,
                                  const QString &vParteFalsa, bool vNaoFinalizar) const
{
    // vNaoFinalizar leaves off the closing "END)" or ")" so the caller can append more.
    if (TipoBancoDados == TipoBanco::SqlServer)
        return QStringLiteral(" (CASE WHEN ") + vExpressao + QStringLiteral(" THEN ") + vParteVerdadeira
               + QStringLiteral(" ELSE ") + vParteFalsa + (vNaoFinalizar ? QString() : QStringLiteral(" END) "));
    return QStringLiteral(" IIF(") + vExpressao + QLatin1Char(',') + vParteVerdadeira + QLatin1Char(',') + vParteFalsa
           + (vNaoFinalizar ? QString() : QStringLiteral(") "));
}

QString Camada_BaseDados::Con_IsNull(const QString &vExpressao, bool vNot) const
{
    if (TipoBancoDados == TipoBanco::SqlServer)
        return QLatin1Char(' ') + vExpressao + QStringLiteral(" IS ") + (vNot ? QStringLiteral(" NOT ") : QString())
               + QStringLiteral(" NULL ");
    return (vNot ? QStringLiteral(" NOT ") : QString()) + QStringLiteral(" ISNULL(") + vExpressao + QStringLiteral(") ");
}

QString Camada_BaseDados::Con_CaracterEspecial(const QString &vExpressao) const
{
    if (TipoBancoDados != TipoBanco::SqlServer)
        return vExpressao;
    QString t = vExpressao;
    // Access wildcards * and ? become SQL Server's % and _.
    t.replace(QLatin1Char('*'), QLatin1Char('%'));
    t.replace(QLatin1Char('?'), QLatin1Char('_'));
    return t;
}

QString Camada_BaseDados::Con_Idioma() const
{
    return TipoBancoDados == TipoBanco::SqlServer ? QStringLiteral(" SET LANGUAGE 'English' ") : QString();
}

