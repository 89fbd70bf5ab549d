// Conversões entre QVariant e o que o armazenamento guarda, pelo tipo DAO da
// coluna, e o armazenamento compacto das linhas lidas.
#include "data/motor/comum/Linhas.h"

#include "data/motor/comum/ErroJet.h"
#include "data/motor/comum/FaixasDao.h"
#include "data/motor/comum/NumeroExato.h"
#include "data/motor/comum/TiposDao.h"
#include "util/DataJet.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <cstring>

namespace jet {

int tipoPorValor(const ValorBruto &v)
{
    if (v.tipo == ValorBruto::Inteiro)
        return dbLong;
    if (v.tipo == ValorBruto::Real)
        return dbDouble;
    if (v.tipo == ValorBruto::Exato)
        return dbDecimal;
    return dbText;
}

namespace {

[[noreturn]] void estouro()
{
    throw ErroJet(erro::EstouroCampoNumerico, descricaoPadrao(erro::EstouroCampoNumerico));
}

[[noreturn]] void conversao()
{
    throw ErroJet(erro::ConversaoTipo, descricaoPadrao(erro::ConversaoTipo));
}

double numeroDe(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return util::paraNumeroJet(v.toDateTime());
    case QMetaType::QDate:
        return util::paraNumeroJet(v.toDate());
    case QMetaType::Bool:
        return v.toBool() ? -1 : 0;
    case QMetaType::QString: {
        if (auto n = util::lerNumeroBrasileiro(v.toString()))
            return *n;
        conversao();
    }
    default: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            conversao();
        return d;
    }
    }
}

// O texto exato guardado numa coluna CURRENCY ou DECIMAL: um texto com ponto
// ("-12.5") vale como está, sem passar por double; o resto, como o Jet lê.
// tamanho: a precisão e a escala de uma coluna DECIMAL (0, sem elas).
QByteArray textoExato(const QVariant &v, int tipo, int tamanho)
{
    std::optional<NumeroExato> n;
    if (v.typeId() == QMetaType::QByteArray)
        n = NumeroExato::deTexto(v.toByteArray());
    else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        n = NumeroExato::deInteiro(v.toLongLong());
    else
        n = NumeroExato::deReal(numeroDe(v));
    if (!n)
        conversao();
    if (tipo == dbCurrency) {
        const NumeroExato r = n->arredondado(4);
        if (!r.cabeNaMoeda())
            estouro();
        return r.texto();
    }
    if (tamanho == 0)
        return n->texto();
    const NumeroExato r = n->arredondado(escalaDecimal(tamanho));
    if (r.algarismosInteiros() > precisaoDecimal(tamanho) - escalaDecimal(tamanho))
        estouro();
    return r.texto();
}

}  // namespace

int tipoDaoDeclarado(const QString &declarado, int *tamanho, bool *autoNumero)
{
    const QString d = declarado.trimmed().toUpper();
    const QString primeira = d.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('('), 0, 0);
    if (autoNumero)
        *autoNumero = primeira == QLatin1String("COUNTER");
    if (tamanho) {
        *tamanho = 0;
        const int abre = d.indexOf(QLatin1Char('('));
        const QString dentro = abre >= 0 ? d.mid(abre + 1, d.indexOf(QLatin1Char(')')) - abre - 1) : QString();
        *tamanho = dentro.section(QLatin1Char(','), 0, 0).toInt();
        if (primeira == QLatin1String("DECIMAL") && abre >= 0)
            *tamanho = tamanhoDecimal(*tamanho, dentro.section(QLatin1Char(','), 1, 1).toInt());
    }
    if (primeira == QLatin1String("LONG") || primeira == QLatin1String("COUNTER"))
        return dbLong;
    if (primeira == QLatin1String("SHORT"))
        return dbInteger;
    if (primeira == QLatin1String("BYTE"))
        return dbByte;
    if (primeira == QLatin1String("DOUBLE"))
        return dbDouble;
    if (primeira == QLatin1String("SINGLE"))
        return dbSingle;
    if (primeira == QLatin1String("CURRENCY"))
        return dbCurrency;
    if (primeira == QLatin1String("DECIMAL"))
        return dbDecimal;
    if (primeira == QLatin1String("DATETIME"))
        return dbDate;
    if (primeira == QLatin1String("YESNO"))
        return dbBoolean;
    if (primeira == QLatin1String("TEXT"))
        return dbText;
    if (primeira == QLatin1String("MEMO"))
        return dbMemo;
    if (primeira == QLatin1String("LONGBINARY"))
        return dbLongBinary;
    if (primeira == QLatin1String("GUID"))
        return dbGUID;
    // Tabelas criadas por outras ferramentas: pela afinidade do SQLite.
    if (d.contains(QLatin1String("INT")))
        return dbLong;
    if (d.contains(QLatin1String("CHAR")) || d.contains(QLatin1String("CLOB")) || d.contains(QLatin1String("TEXT")))
        return dbText;
    if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) || d.contains(QLatin1String("DOUB")))
        return dbDouble;
    return 0;
}

Celula paraCelula(const QVariant &v, int tipo, int tamanho)
{
    if (!v.isValid() || v.isNull())
        return std::monostate{};
    switch (tipo) {
    case dbDate:
        if (v.typeId() == QMetaType::QString) {
            auto d = util::lerDataBrasileira(v.toString());
            if (!d)
                conversao();
            return util::paraNumeroJet(*d);
        }
        return numeroDe(v);
    case dbBoolean:
        if (v.typeId() == QMetaType::Bool)
            return static_cast<qint64>(v.toBool() ? -1 : 0);
        return static_cast<qint64>(numeroDe(v) != 0 ? -1 : 0);
    case dbLong:
    case dbInteger:
    case dbByte: {
        const double r = std::nearbyint(numeroDe(v));
        const Faixa faixa = faixaInteira(tipo);
        if (r < faixa.minimo || r > faixa.maximo)
            estouro();
        return static_cast<qint64>(r);
    }
    case dbCurrency:
    case dbDecimal:
        return textoExato(v, tipo, tamanho);
    case dbDouble:
    case dbSingle:
        return numeroDe(v);
    case dbText:
    case dbMemo:
    case dbGUID:
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")).toUtf8();
        if (v.typeId() == QMetaType::Double)
            return util::textoNumeroBrasileiro(v.toDouble()).toUtf8();
        return v.toString().toUtf8();
    default:
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
            return static_cast<qint64>(v.toLongLong());
        case QMetaType::Bool:
            return static_cast<qint64>(v.toBool() ? -1 : 0);
        case QMetaType::Double:
            return v.toDouble();
        case QMetaType::QDateTime:
        case QMetaType::QDate:
            return numeroDe(v);
        default:
            return v.toString().toUtf8();
        }
    }
}

ValorBruto brutoDaCelula(const Celula &c)
{
    ValorBruto v;
    if (std::holds_alternative<qint64>(c)) {
        v.tipo = ValorBruto::Inteiro;
        v.i = std::get<qint64>(c);
    } else if (std::holds_alternative<double>(c)) {
        v.tipo = ValorBruto::Real;
        v.d = std::get<double>(c);
    } else if (std::holds_alternative<QByteArray>(c)) {
        v.tipo = ValorBruto::Texto;
        v.p = std::get<QByteArray>(c).constData();
        v.n = static_cast<int>(std::get<QByteArray>(c).size());
    }
    return v;
}

QVariant deCelula(const Celula &c, int tipo)
{
    return deBruto(brutoDaCelula(c), tipo);
}

QVariant deBruto(const ValorBruto &c, int tipo)
{
    if (c.tipo == ValorBruto::Nulo)
        return QVariant();
    // O numeric do servidor: o real dele, e como texto o que o Jet escreveria.
    if (c.tipo == ValorBruto::Exato) {
        ValorBruto real;
        real.tipo = ValorBruto::Real;
        real.d = NumeroExato::deTexto(c.p, c.n).value_or(NumeroExato{}).real();
        return deBruto(real, tipo);
    }
    const bool texto = c.tipo == ValorBruto::Texto;
    auto comoTexto = [&] { return QString::fromUtf8(c.p, c.n); };
    auto numero = [&]() -> double {
        if (c.tipo == ValorBruto::Inteiro)
            return static_cast<double>(c.i);
        if (c.tipo == ValorBruto::Real)
            return c.d;
        return util::lerNumeroBrasileiro(comoTexto()).value_or(0.0);
    };
    auto inteiro = [&]() -> QVariant {
        if (c.i >= INT32_MIN && c.i <= INT32_MAX)
            return static_cast<int>(c.i);
        return c.i;
    };
    switch (tipo) {
    case dbDate:
        if (texto) {
            if (auto d = util::lerDataBrasileira(comoTexto()))
                return *d;
            return comoTexto();
        }
        return util::deNumeroJet(numero());
    case dbBoolean:
        return numero() != 0;
    case dbLong:
    case dbInteger:
    case dbByte:
        if (c.tipo == ValorBruto::Inteiro)
            return inteiro();
        return numero();
    case dbCurrency:
    case dbDecimal:
        if (texto)
            return NumeroExato::deTexto(c.p, c.n).value_or(NumeroExato{}).real();
        return numero();
    case dbDouble: return numero();
    case dbSingle: return static_cast<float>(numero());
    case dbText:
    case dbMemo:
    case dbGUID:
        if (texto)
            return comoTexto();
        if (c.tipo == ValorBruto::Inteiro)
            return QString::number(c.i);
        return util::textoNumeroBrasileiro(c.d);
    case dbBinary:
    case dbLongBinary:
        // Bytes como estão: lidos como UTF-8, os inválidos viravam outra coisa.
        if (texto)
            return QByteArray(c.p, c.n);
        [[fallthrough]];
    default:
        if (c.tipo == ValorBruto::Inteiro)
            return inteiro();
        if (c.tipo == ValorBruto::Real)
            return c.d;
        return comoTexto();
    }
}

// ------------------------------------------------------------ DadosRs

DadosRs::CelulaCompacta DadosRs::compactar(const ValorBruto &v)
{
    CelulaCompacta c;
    c.tipo = v.tipo;
    c.tamanho = 0;
    c.i = 0;
    if (v.tipo == ValorBruto::Inteiro) {
        c.i = v.i;
    } else if (v.tipo == ValorBruto::Real) {
        c.d = v.d;
    } else if (v.tipo == ValorBruto::Texto || v.tipo == ValorBruto::Exato) {
        const size_t n = static_cast<size_t>(v.n);
        if (n > livreTextos_) {
            const size_t tamanho = std::max(n, proximoTextos_);
            proximoTextos_ = std::min(proximoTextos_ * 2, kTextosMaximo);
            textos_.push_back(std::make_unique_for_overwrite<char[]>(tamanho));
            cursorTextos_ = textos_.back().get();
            livreTextos_ = tamanho;
        }
        char *destino = cursorTextos_;
        std::memcpy(destino, v.p, n);
        cursorTextos_ += n;
        livreTextos_ -= n;
        c.texto = destino;
        c.tamanho = static_cast<quint32>(n);
    }
    return c;
}

ValorBruto DadosRs::bruto(long linha, int coluna) const
{
    const CelulaCompacta &c = celula(static_cast<size_t>(linha) * colunas.size() + coluna);
    ValorBruto v;
    v.tipo = c.tipo;
    if (c.tipo == ValorBruto::Inteiro)
        v.i = c.i;
    else if (c.tipo == ValorBruto::Real)
        v.d = c.d;
    else if (c.tipo == ValorBruto::Texto || c.tipo == ValorBruto::Exato) {
        v.p = c.texto;
        v.n = static_cast<int>(c.tamanho);
    }
    return v;
}

void DadosRs::acrescentarBruto(const ValorBruto &v)
{
    if ((total_ >> kBitsBloco) == blocos_.size())
        blocos_.push_back(std::make_unique_for_overwrite<CelulaCompacta[]>(size_t(1) << kBitsBloco));
    celula(total_) = compactar(v);
    ++total_;
}

void DadosRs::acrescentar(const std::vector<Celula> &linha)
{
    for (const Celula &c : linha)
        acrescentarBruto(brutoDaCelula(c));
}

void DadosRs::definir(long linha, int coluna, const Celula &c)
{
    celula(static_cast<size_t>(linha) * colunas.size() + coluna) = compactar(brutoDaCelula(c));
}

void DadosRs::remover(long linha)
{
    // Raro (Delete): desloca as células seguintes uma linha para trás.
    const size_t n = colunas.size();
    for (size_t i = static_cast<size_t>(linha) * n; i + n < total_; ++i)
        celula(i) = celula(i + n);
    total_ -= n;
    if (!rowids.empty())
        rowids.erase(rowids.begin() + linha);
}

QString nomeTipoJet(int tipoDao)
{
    switch (tipoDao) {
    case dbMemo: return QStringLiteral("MEMO");
    case dbBoolean: return QStringLiteral("YESNO");
    case dbByte: return QStringLiteral("BYTE");
    case dbInteger: return QStringLiteral("SHORT");
    case dbLong: return QStringLiteral("LONG");
    case dbCurrency: return QStringLiteral("CURRENCY");
    case dbSingle: return QStringLiteral("SINGLE");
    case dbDecimal: return QStringLiteral("DECIMAL");
    case dbDouble: return QStringLiteral("DOUBLE");
    case dbDate: return QStringLiteral("DATETIME");
    case dbLongBinary: return QStringLiteral("LONGBINARY");
    case dbGUID: return QStringLiteral("GUID");
    default: return QStringLiteral("TEXT");
    }
}

}  // namespace jet
