/*
 * Stores a result table column by column. Text cells are indices into a pool of distinct strings,
 * and date, number, count and quantity cells go into one flat double vector. posicao_ gives each
 * column's offset within its kind. retirarLote hands over the rows plus only the strings added
 * since the last handover, and receberLote appends those strings to its pool. Text indices
 * therefore stay valid as long as batches are received in the order they were taken. texto and
 * acrescentarUtf8 format cells lazily, caching the last date, small whole quantities and the UTF-8
 * of each distinct string.
 */
#include "CelulasAbertas.h"

#include "util/DataJet.h"
#include "util/Formatos.h"

#include <QStringEncoder>

#include <cmath>

namespace query {

namespace {
// Quantidades inteiras até aqui têm o texto guardado.
constexpr int kPequenas = 4096;

// O texto em UTF-8 escrito direto no fim de destino, sem um QByteArray por célula.
void acrescentarComoUtf8(QByteArray &destino, QStringView texto)
{
    // One encoder per thread, reused across calls.
    thread_local QStringEncoder utf8(QStringEncoder::Utf8);
    const qsizetype antes = destino.size();
    // The buffer grows by the encoder's worst-case size, then shrinks to the bytes actually
    // written.
    destino.resize(antes + utf8.requiredSpace(texto.size()));
    char *fim = utf8.appendToBuffer(destino.data() + antes, texto);
    destino.resize(fim - destino.constData());
}
}  // namespace

CelulasAbertas::CelulasAbertas(const std::vector<TipoColunaAbertos> &tipos) : tipos_(tipos)
{
    // For example, types {Texto, Numero, Texto, Data} give posicao_ {0, 0, 1, 1}, with two text
    // and two number slots per row.
    for (TipoColunaAbertos t : tipos_)
        posicao_.push_back(t == TipoColunaAbertos::Texto ? porLinhaTextos_++ : porLinhaNumeros_++);
}

quint32 CelulasAbertas::guardarTexto(const QString &texto)
{
    // A repeated string reuses its pool index, so each distinct string is stored only once.
    if (const auto onde = indice_.constFind(texto); onde != indice_.constEnd())
        return *onde;
    const quint32 novo = guardarTextoNovo(texto);
    indice_.insert(texto, novo);
    return novo;
}

quint32 CelulasAbertas::guardarTextoNovo(const QString &texto)
{
    distintos_.push_back(texto);
    return static_cast<quint32>(distintos_.size() - 1);
}

void CelulasAbertas::acrescentar(std::span<QString> textos, std::span<const double> numeros)
{
    Q_ASSERT(textos.size() == porLinhaTextos_);
    for (QString &t : textos)
        textos_.push_back(guardarTexto(t));
    Q_ASSERT(numeros.size() == porLinhaNumeros_);
    numeros_.insert(numeros_.end(), numeros.begin(), numeros.end());
    ++linhas_;
}

void CelulasAbertas::acrescentarGuardados(std::span<const quint32> textos, std::span<const double> numeros)
{
    Q_ASSERT(textos.size() == porLinhaTextos_ && numeros.size() == porLinhaNumeros_);
    textos_.insert(textos_.end(), textos.begin(), textos.end());
    numeros_.insert(numeros_.end(), numeros.begin(), numeros.end());
    ++linhas_;
}

void CelulasAbertas::descartarLinhas()
{
    textos_.clear();
    numeros_.clear();
    linhas_ = 0;
}

LoteAbertas CelulasAbertas::retirarLote()
{
    // textosNovos carries only the strings added since the last batch, while the row indices refer
    // to the whole pool.
    LoteAbertas lote{tipos_,
                     std::move(textos_),
                     std::move(numeros_),
                     linhas_,
                     {distintos_.begin() + static_cast<std::ptrdiff_t>(distintosEnviados_), distintos_.end()}};
    distintosEnviados_ = distintos_.size();
    descartarLinhas();
    return lote;
}

void CelulasAbertas::receberLote(LoteAbertas &&lote)
{
    // An empty receiver takes its layout from the first batch.
    if (tipos_.empty())
        *this = CelulasAbertas(lote.tipos);
    distintos_.insert(distintos_.end(), std::make_move_iterator(lote.textosNovos.begin()),
                      std::make_move_iterator(lote.textosNovos.end()));
    // Rows are replaced, not appended, so only the latest batch can be read.
    textos_ = std::move(lote.textos);
    numeros_ = std::move(lote.numeros);
    linhas_ = lote.linhas;
}

QString CelulasAbertas::texto(size_t linha, int coluna) const
{
    const size_t c = static_cast<size_t>(coluna);
    switch (tipos_[c]) {
    // The slot is row × texts-per-row + column offset; in the example layout, row 3, column 2 is
    // slot 3·2 + 1 = 7.
    case TipoColunaAbertos::Texto: return distintos_[textos_[linha * porLinhaTextos_ + posicao_[c]]];
    case TipoColunaAbertos::Data: {
        const double dia = numeros_[linha * porLinhaNumeros_ + posicao_[c]];
        if (std::isnan(dia))
            return {};
        // A parte inteira: no Jet, -1,25 e -1,75 são o mesmo dia (29/12/1899).
        if (std::trunc(dia) != ultimoDia_ || ultimoTextoDia_.isNull()) {
            ultimoDia_ = std::trunc(dia);
            ultimoTextoDia_ = util::deNumeroJet(dia).toString(QStringLiteral("dd/MM/yyyy"));
        }
        return ultimoTextoDia_;
    }
    case TipoColunaAbertos::Numero: {
        const double n = numeros_[linha * porLinhaNumeros_ + posicao_[c]];
        if (std::isnan(n))
            return {};
        // Whole values below 1e15 print without decimals, e.g. 12.0 as "12", while others use 15
        // significant digits, e.g. 2.5 as "2.5".
        return n == std::trunc(n) && std::fabs(n) < 1e15 ? QString::number(static_cast<qint64>(n))
                                                         : QString::number(n, 'g', 15);
    }
    case TipoColunaAbertos::Contagem:
    case TipoColunaAbertos::Quantidade: break;
    }
    const double n = numeros_[linha * porLinhaNumeros_ + posicao_[c]];
    // Whole quantities from 0 to 4095 are formatted once each; the 4096-entry cache is allocated
    // on first use.
    if (n >= 0 && n < kPequenas && n == std::trunc(n)) {
        if (quantidadesPequenas_.empty())
            quantidadesPequenas_.resize(kPequenas);
        QString &texto = quantidadesPequenas_[static_cast<size_t>(n)];
        if (texto.isNull())
            texto = util::fFormatarQuantidade(n);
        return texto;
    }
    return util::fFormatarQuantidade(n);
}

void CelulasAbertas::acrescentarUtf8(size_t linha, int coluna, QByteArray &destino) const
{
    const size_t c = static_cast<size_t>(coluna);
    switch (tipos_[c]) {
    case TipoColunaAbertos::Texto: {
        const quint32 i = textos_[linha * porLinhaTextos_ + posicao_[c]];
        // A new pool index grows the table to the pool size, marking every new entry as not yet
        // encoded.
        if (ondeUtf8_.size() <= i)
            ondeUtf8_.resize(distintos_.size(), {kSemUtf8, 0});
        auto &[inicio, tamanho] = ondeUtf8_[i];
        // Each distinct string is encoded once into utf8_, then copied out by offset and length.
        if (inicio == kSemUtf8) {
            const QByteArray utf8 = distintos_[i].toUtf8();
            inicio = static_cast<quint32>(utf8_.size());
            tamanho = static_cast<quint32>(utf8.size());
            utf8_.append(utf8.constData(), static_cast<size_t>(utf8.size()));
        }
        destino.append(utf8_.data() + inicio, static_cast<qsizetype>(tamanho));
        return;
    }
    case TipoColunaAbertos::Numero: {
        const double n = numeros_[linha * porLinhaNumeros_ + posicao_[c]];
        // Uses the same whole-number rule as texto, but writes the digits directly.
        if (n == std::trunc(n) && std::fabs(n) < 1e15)
            destino += QByteArray::number(static_cast<qint64>(n));
        else
            acrescentarComoUtf8(destino, texto(linha, coluna));
        return;
    }
    case TipoColunaAbertos::Contagem:
    case TipoColunaAbertos::Quantidade: {
        const double n = numeros_[linha * porLinhaNumeros_ + posicao_[c]];
        // Small whole quantities reuse their cached UTF-8, built from the text form.
        if (n >= 0 && n < kPequenas && n == std::trunc(n)) {
            if (quantidadesPequenasUtf8_.empty())
                quantidadesPequenasUtf8_.resize(kPequenas);
            QByteArray &utf8 = quantidadesPequenasUtf8_[static_cast<size_t>(n)];
            if (utf8.isNull())
                utf8 = texto(linha, coluna).toUtf8();
            destino += utf8;
            return;
        }
        break;
    }
    case TipoColunaAbertos::Data: break;
    }
    // Dates and the remaining values are formatted as text and then encoded.
    acrescentarComoUtf8(destino, texto(linha, coluna));
}

double CelulasAbertas::numero(size_t linha, int coluna) const
{
    // Returns the raw stored value, which may be NaN.
    return numeros_[linha * porLinhaNumeros_ + posicao_[static_cast<size_t>(coluna)]];
}

QStringList CelulasAbertas::operator[](size_t linha) const
{
    QStringList l;
    l.reserve(static_cast<qsizetype>(tipos_.size()));
    for (size_t c = 0; c < tipos_.size(); ++c)
        l << texto(linha, static_cast<int>(c));
    return l;
}

}  // namespace query
