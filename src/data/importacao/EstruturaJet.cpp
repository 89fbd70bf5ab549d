#include "EstruturaJet.h"

#include "data/motor/dao/Motor.h"

namespace importacao {

namespace {

bool colunaEntra(const ColunaAccess &c)
{
    return nomeAceito(c.nome) && !tipoJet(c).isEmpty();
}

const ColunaAccess *colunaPorNome(const TabelaAccess &t, const QString &nome)
{
    for (const ColunaAccess &c : t.colunas)
        if (c.nome == nome)
            return &c;
    return nullptr;
}

// Tipos do Access fora do DAO clássico, com os números da libmdb.
enum { kDecimal = 0x10, kComplexo = 0x12 };

}  // namespace

QString tipoJet(const ColunaAccess &c)
{
    switch (c.tipo) {
    case jet::dbBoolean: return QStringLiteral("YESNO");
    case jet::dbByte: return QStringLiteral("BYTE");
    case jet::dbInteger: return QStringLiteral("SHORT");
    case jet::dbLong: return c.autoNumero ? QStringLiteral("COUNTER") : QStringLiteral("LONG");
    case jet::dbCurrency: return QStringLiteral("CURRENCY");
    case jet::dbSingle: return QStringLiteral("SINGLE");
    case jet::dbDouble: return QStringLiteral("DOUBLE");
    case jet::dbDate: return QStringLiteral("DATETIME");
    case jet::dbBinary: return QStringLiteral("BINARY");
    case jet::dbText: return QStringLiteral("TEXT(%1)").arg(c.tamanho > 0 ? c.tamanho : 255);
    case jet::dbLongBinary: return QStringLiteral("LONGBINARY");
    case jet::dbMemo: return QStringLiteral("MEMO");
    case jet::dbGUID: return QStringLiteral("GUID");
    case kDecimal:
        // Precisão e escala do arquivo; sem elas, as do Jet (18, 0).
        if (c.precisao >= 1 && c.precisao <= 28 && c.escala >= 0 && c.escala <= c.precisao)
            return QStringLiteral("DECIMAL(%1, %2)").arg(c.precisao).arg(c.escala);
        return QStringLiteral("DECIMAL");
    default: return {};
    }
}

QString nomeTipoAccess(int tipo)
{
    switch (tipo) {
    case kComplexo: return QStringLiteral("anexo ou valores múltiplos (tipo %1)").arg(tipo);
    default: return QStringLiteral("tipo %1").arg(tipo);
    }
}

bool nomeAceito(const QString &nome)
{
    if (nome.trimmed().isEmpty() || nome.size() > 64)
        return false;
    for (const QChar c : nome)
        if (c == QLatin1Char('[') || c == QLatin1Char(']') || c.unicode() < 0x20)
            return false;
    return !nome.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive)
           && !nome.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

QString colchetes(const QString &nome)
{
    return QLatin1Char('[') + nome + QLatin1Char(']');
}

QString criarTabela(const TabelaAccess &t)
{
    QStringList colunas;
    for (const ColunaAccess &c : t.colunas)
        if (colunaEntra(c))
            colunas << colchetes(c.nome) + QLatin1Char(' ') + tipoJet(c)
                           + (c.obrigatoria ? QStringLiteral(" NOT NULL") : QString());
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(colchetes(t.nome), colunas.join(QLatin1String(", ")));
}

bool indiceEntra(const TabelaAccess &t, const IndiceAccess &ix)
{
    bool todas = nomeAceito(ix.nome) && !ix.chaves.empty();
    for (const ChaveIndice &k : ix.chaves) {
        const ColunaAccess *c = colunaPorNome(t, k.coluna);
        todas = todas && c && colunaEntra(*c);
    }
    return todas;
}

QStringList criarIndices(const TabelaAccess &t)
{
    QStringList instrucoes;
    for (const IndiceAccess &ix : t.indices) {
        if (!indiceEntra(t, ix))
            continue;
        QStringList chaves;
        for (const ChaveIndice &k : ix.chaves)
            chaves << colchetes(k.coluna) + (k.decrescente ? QStringLiteral(" DESC") : QString());
        instrucoes << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)%5")
                          .arg(ix.unico ? QStringLiteral("UNIQUE ") : QString(), colchetes(ix.nome), colchetes(t.nome),
                               chaves.join(QLatin1String(", ")),
                               ix.primario ? QStringLiteral(" WITH PRIMARY") : QString());
    }
    return instrucoes;
}

}  // namespace importacao
