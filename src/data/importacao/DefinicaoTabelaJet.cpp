#include "DefinicaoTabelaJet.h"

#include "util/Cp1252.h"

#include <QtEndian>
#include <set>

namespace importacao {

namespace {

// Tamanhos e posições que mudam entre o Jet 3 e o Jet 4 (o ACE segue o Jet 4).
struct Formato {
    int linhas, colunas, indices, inicioIndicesReais;
    int indiceReal, coluna, colunaNumero, colunaBandeiras, colunaExtra;
    int entradaIndice, indiceChaves, indiceBandeiras;
    int indiceLogico, logicoReal, logicoTipo;
    bool nomesUcs2;
};

constexpr Formato kJet3{12, 25, 27, 43, 8, 18, 1, 13, -1, 39, 0, 38, 20, 4, 19, false};
constexpr Formato kJet4{16, 45, 47, 63, 12, 25, 5, 15, 16, 52, 4, 46, 28, 8, 23, true};

constexpr int kChavesPorIndice = 10;
constexpr quint16 kSemColuna = 0xffff;
constexpr quint8 kBandeiraGuidAutomatico = 0x40, kTipoGuid = 0x0f;
constexpr quint8 kExtraCalculada = 0xc0;
constexpr quint8 kIndiceUnico = 0x01, kIndiceIgnoraNulos = 0x02, kIndiceObrigatorio = 0x08;
enum { kLogicoPrimario = 1, kLogicoEstrangeiro = 2 };

// Leitura com limites: qualquer coisa fora do que foi lido vira "danificado".
class Cursor {
public:
    explicit Cursor(const QByteArray &dados) : d_(dados) {}
    bool cabe(qsizetype pos, qsizetype n) const { return pos >= 0 && n >= 0 && pos + n <= d_.size(); }
    quint8 u8(qsizetype pos) { return cabe(pos, 1) ? static_cast<quint8>(d_[pos]) : falhou(); }
    quint16 u16(qsizetype pos) { return cabe(pos, 2) ? qFromLittleEndian<quint16>(d_.constData() + pos) : falhou(); }
    quint32 u32(qsizetype pos) { return cabe(pos, 4) ? qFromLittleEndian<quint32>(d_.constData() + pos) : falhou(); }
    QByteArray bytes(qsizetype pos, qsizetype n) { return cabe(pos, n) ? d_.mid(pos, n) : (falhou(), QByteArray()); }
    bool ok() const { return ok_; }

private:
    quint8 falhou()
    {
        ok_ = false;
        return 0;
    }
    const QByteArray &d_;
    bool ok_ = true;
};

// A definição pode ocupar várias páginas encadeadas; cada uma depois da
// primeira continua depois do seu cabeçalho de 8 bytes.
std::optional<QByteArray> juntarPaginas(const LerPagina &pagina, quint32 primeira)
{
    QByteArray dados;
    std::set<quint32> vistas;
    for (quint32 n = primeira; n != 0;) {
        if (!vistas.insert(n).second)
            return std::nullopt;
        const QByteArray p = pagina(n);
        if (p.size() < 8 || p[0] != 0x02 || p[1] != 0x01)
            return std::nullopt;
        dados += dados.isEmpty() ? p : p.mid(8);
        n = qFromLittleEndian<quint32>(p.constData() + 4);
    }
    return dados;
}

QString lerNome(Cursor &c, qsizetype &pos, bool ucs2)
{
    if (ucs2) {
        const quint16 n = c.u16(pos);
        const QByteArray b = c.bytes(pos + 2, n);
        pos += 2 + n;
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(b.constData()), b.size() / 2);
    }
    const quint8 n = c.u8(pos);
    const QByteArray b = c.bytes(pos + 1, n);
    pos += 1 + n;
    return util::deBytesCp1252(b);
}

}  // namespace

std::optional<DefinicaoTabela> lerDefinicaoTabela(const LerPagina &pagina, quint32 primeira, bool jet3)
{
    const auto dados = juntarPaginas(pagina, primeira);
    if (!dados)
        return std::nullopt;
    const Formato &f = jet3 ? kJet3 : kJet4;
    Cursor c(*dados);
    DefinicaoTabela def;
    def.linhas = c.u32(f.linhas);
    const quint16 numColunas = c.u16(f.colunas);
    const quint32 numIndices = c.u32(f.indices), numReais = c.u32(f.indices + 4);
    // Um cabeçalho estragado não faz ler além do que as páginas têm.
    if (!c.ok() || numReais > 1000 || numIndices > 1000)
        return std::nullopt;
    qsizetype pos = f.inicioIndicesReais + static_cast<qsizetype>(f.indiceReal) * numReais;
    if (!c.cabe(pos, static_cast<qsizetype>(f.coluna) * numColunas))
        return std::nullopt;
    for (quint16 i = 0; i < numColunas; ++i, pos += f.coluna) {
        ColunaDefinida col;
        col.numero = c.u16(pos + f.colunaNumero);
        col.guidAutomatico = c.u8(pos) == kTipoGuid && (c.u8(pos + f.colunaBandeiras) & kBandeiraGuidAutomatico);
        col.calculada = f.colunaExtra >= 0 && (c.u8(pos + f.colunaExtra) & kExtraCalculada) == kExtraCalculada;
        def.colunas.push_back(col);
    }
    for (ColunaDefinida &col : def.colunas)
        col.nome = lerNome(c, pos, f.nomesUcs2);
    auto nomeDaColuna = [&](quint16 numero) -> const QString * {
        for (const ColunaDefinida &col : def.colunas)
            if (col.numero == numero)
                return &col.nome;
        return nullptr;
    };
    struct Real {
        std::vector<ChaveDefinida> chaves;
        quint8 bandeiras = 0;
    };
    std::vector<Real> reais;
    for (quint32 i = 0; i < numReais; ++i, pos += f.entradaIndice) {
        Real r;
        for (int k = 0; k < kChavesPorIndice; ++k) {
            const qsizetype p = pos + f.indiceChaves + 3 * k;
            const quint16 numero = c.u16(p);
            if (numero == kSemColuna)
                continue;
            const QString *nome = nomeDaColuna(numero);
            if (!nome)
                return std::nullopt;
            r.chaves.push_back({*nome, c.u8(p + 2) == 0});
        }
        r.bandeiras = c.u8(pos + f.indiceBandeiras);
        reais.push_back(r);
    }
    struct Logico {
        quint32 real = 0;
        quint8 tipo = 0;
    };
    std::vector<Logico> logicos;
    for (quint32 i = 0; i < numIndices; ++i, pos += f.indiceLogico)
        logicos.push_back({c.u32(pos + f.logicoReal), c.u8(pos + f.logicoTipo)});
    for (const Logico &l : logicos) {
        const QString nome = lerNome(c, pos, f.nomesUcs2);
        if (l.real >= reais.size() || reais[l.real].chaves.empty())
            return std::nullopt;
        if (l.tipo == kLogicoEstrangeiro)
            continue;
        const Real &r = reais[l.real];
        IndiceDefinido ix;
        ix.nome = nome;
        ix.primario = l.tipo == kLogicoPrimario;
        ix.unico = ix.primario || (r.bandeiras & kIndiceUnico);
        ix.ignoraNulos = r.bandeiras & kIndiceIgnoraNulos;
        ix.obrigatorio = r.bandeiras & kIndiceObrigatorio;
        ix.chaves = r.chaves;
        def.indices.push_back(ix);
    }
    if (!c.ok())
        return std::nullopt;
    return def;
}

}  // namespace importacao
