#include "ResumoColuna.h"

#include "data/motor/Motor.h"

#include <QHash>
#include <cstring>

namespace importacao {

namespace {

constexpr size_t kSemente = 0x5a17a;
constexpr int kEscalaMoeda = 4;
constexpr int kTipoDecimal = 0x10;  // o número do Jet, como a libmdb o dá

// "-123.45" na escala dada, sem passar por double; nulo se não couber exato.
std::optional<Inteiro128> escalado(QByteArrayView texto, int escala)
{
    Inteiro128 v = 0;
    bool negativo = false, ponto = false, algum = false;
    int casas = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (i == 0 && c == '-') {
            negativo = true;
        } else if (c == '.' && !ponto) {
            ponto = true;
        } else if (c >= '0' && c <= '9') {
            algum = true;
            if (ponto && ++casas > escala) {
                if (c != '0')
                    return std::nullopt;
                continue;
            }
            if (v > (static_cast<Inteiro128>(1) << 120))
                return std::nullopt;
            v = v * 10 + (c - '0');
        } else {
            return std::nullopt;
        }
    }
    if (!algum)
        return std::nullopt;
    for (; casas < escala; ++casas)
        v *= 10;
    return negativo ? -v : v;
}

QString textoEscalado(Inteiro128 v, int escala)
{
    const bool negativo = v < 0;
    Natural128 u = negativo ? -static_cast<Natural128>(v) : static_cast<Natural128>(v);
    QString s;
    do {
        s.prepend(QChar('0' + static_cast<int>(u % 10)));
        u /= 10;
    } while (u);
    if (escala > 0) {
        if (s.size() <= escala)
            s.prepend(QString(escala - s.size() + 1, QLatin1Char('0')));
        s.insert(s.size() - escala, QLatin1Char(','));
    }
    return negativo ? QLatin1Char('-') + s : s;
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
        return ilegivel_ ? QStringLiteral("valor fora da escala") : QStringLiteral("soma ") + textoEscalado(soma_, escala_);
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
