#include "ResumoColuna.h"

#include "CelulaJet.h"

#include "data/motor/dao/Motor.h"
#include "data/motor/comum/NumeroExato.h"

#include <QHash>

namespace importacao {

namespace {

constexpr size_t kSemente = 0x5a17a;
constexpr int kEscalaMoeda = 4;
constexpr int kTipoDecimal = 0x10;  // o número do Jet, como a libmdb o dá

// "-123.45" na escala dada, sem passar por double; nulo se não couber exato.
std::optional<Inteiro128> escalado(QByteArrayView texto, int escala)
{
    const auto n = jet::NumeroExato::deTexto(texto.data(), static_cast<int>(texto.size()));
    if (!n)
        return std::nullopt;
    Inteiro128 v = n->mantissa;
    for (int e = n->escala; e > escala; --e) {
        if (v % 10 != 0)
            return std::nullopt;
        v /= 10;
    }
    for (int e = n->escala; e < escala; ++e)
        v *= 10;
    return v;
}

}  // namespace

ResumoColuna::ResumoColuna(const ColunaAccess &c)
{
    switch (c.tipo) {
    case jet::dbBoolean:
    case jet::dbByte:
    case jet::dbInteger:
    case jet::dbLong: forma_ = Forma::Numero; break;
    case jet::dbCurrency:
        forma_ = Forma::Numero;
        escala_ = kEscalaMoeda;
        exata_ = true;
        break;
    case kTipoDecimal:
        forma_ = Forma::Numero;
        escala_ = c.escala;
        exata_ = true;
        break;
    case jet::dbSingle:
    case jet::dbDouble:
    case jet::dbDate: forma_ = Forma::Real; break;
    default: forma_ = Forma::Bytes; break;
    }
}

void ResumoColuna::somarNumero(const std::optional<Inteiro128> &v)
{
    ++naoNulos_;
    if (v)
        soma_ += *v;
    else
        ilegivel_ = true;
}

void ResumoColuna::somarBytes(QByteArrayView b)
{
    ++naoNulos_;
    bytes_ += b.size();
    hashes_ += qHashBits(b.data(), static_cast<size_t>(b.size()), kSemente);
}

void ResumoColuna::somar(const ValorAccess &v)
{
    switch (v.tipo) {
    case ValorAccess::Nulo: return;
    case ValorAccess::Inteiro:
    case ValorAccess::Moeda: return somarNumero(static_cast<Inteiro128>(v.inteiro));
    case ValorAccess::Decimal: return somarNumero(escalado(v.bytes, escala_));
    case ValorAccess::Real: return somarReal(v.real);
    case ValorAccess::Texto:
    case ValorAccess::Binario: return somarBytes(v.bytes);
    }
}

void ResumoColuna::somar(const jet::Recordset &rs, int coluna)
{
    // O valor como está guardado, sem QVariant: a conferência lê a tabela inteira.
    const jet::ValorBruto v = rs.bruto(coluna);
    const QByteArrayView texto(v.p, v.n);
    switch (v.tipo) {
    case jet::ValorBruto::Nulo: return;
    case jet::ValorBruto::Inteiro:
        if (forma_ == Forma::Real)
            return somarReal(static_cast<double>(v.i));
        if (forma_ == Forma::Bytes)
            return somarBytes(QByteArray::number(v.i));
        return somarNumero(exata_ ? escalado(QByteArray::number(v.i), escala_) : std::optional<Inteiro128>(v.i));
    case jet::ValorBruto::Real:
        if (forma_ == Forma::Real)
            return somarReal(v.d);
        // Moeda ou decimal de um arquivo antigo (real): o texto exato que o motor dá.
        return somarNumero(escalado(rs.valorExato(coluna), escala_));
    case jet::ValorBruto::Texto:
    case jet::ValorBruto::Exato:
        if (forma_ == Forma::Numero)
            return somarNumero(escalado(texto, escala_));
        return somarBytes(texto);
    }
}

void ResumoColuna::somarReal(double d)
{
    somaReal_ += d;
    somarBytes(QByteArrayView(reinterpret_cast<const char *>(&d), sizeof d));
}

bool ResumoColuna::operator==(const ResumoColuna &o) const
{
    return !ilegivel_ && !o.ilegivel_ && naoNulos_ == o.naoNulos_ && soma_ == o.soma_ && bytes_ == o.bytes_
           && hashes_ == o.hashes_;
}

QString ResumoColuna::texto() const
{
    switch (forma_) {
    case Forma::Numero:
        if (ilegivel_)
            return QStringLiteral("valor fora da escala");
        return QStringLiteral("soma ")
               + QString::fromLatin1(textoNaEscala(soma_ < 0 ? -static_cast<Natural128>(soma_) : static_cast<Natural128>(soma_),
                                                   escala_, soma_ < 0))
                     .replace(QLatin1Char('.'), QLatin1Char(','));
    case Forma::Real: return QStringLiteral("soma %1, resumo %2").arg(somaReal_, 0, 'g', 15).arg(hashes_, 16, 16, QLatin1Char('0'));
    case Forma::Bytes:
        return QStringLiteral("%1 valores, %2 bytes, resumo %3")
            .arg(naoNulos_)
            .arg(bytes_)
            .arg(hashes_, 16, 16, QLatin1Char('0'));
    }
    return {};
}

}  // namespace importacao
