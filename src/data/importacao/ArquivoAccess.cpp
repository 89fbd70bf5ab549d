#include "ArquivoAccess.h"

// A libmdb inclui a glib dentro de extern "C"; incluída antes, ela fica C++.
#include <glib.h>
#include <mdbtools.h>

#include "CelulaJet.h"
#include "SenhaAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace importacao {

void danificado(const QString &caminho)
{
    throw ErroArquivo(
        QStringLiteral("O arquivo %1 está danificado ou incompleto: não foi possível lê-lo inteiro.").arg(caminho));
}

namespace {

constexpr int kMascaraDeslocamento = 0x1fff;
constexpr int kDecimalDao = 20;
constexpr qint64 kCabecalho = 4096;  // a página zero do Jet 4 e do ACE (a do Jet 3 é a metade)
constexpr int kDataEstendida = 0x14;  // tipo do Access 2019 que a libmdb não conhece
constexpr int kDecimalCalculado = -1;  // só para o leitor: a coluna é Duplo

QString texto(const char *c)
{
    return QString::fromUtf8(c);
}

// Cabeçalho de todo banco do Jet e do ACE: página zero com "Standard Jet DB"
// ou "Standard ACE DB" a partir do quarto byte.
bool pareceAccess(const QByteArray &inicio)
{
    return inicio.size() >= 20 && inicio.at(0) == 0
           && (inicio.mid(4, 15) == "Standard Jet DB" || inicio.mid(4, 15) == "Standard ACE DB");
}

ColunaAccess definicaoColuna(MdbHandle *mdb, MdbColumn *c)
{
    ColunaAccess col;
    col.nome = texto(c->name);
    col.tipo = c->col_type;
    // No Jet 4 o tamanho de um texto vem em bytes de UCS-2.
    col.tamanho = c->col_type == MDB_TEXT && !IS_JET3(mdb) ? c->col_size / 2 : c->col_size;
    // A libmdb troca os nomes: col_scale guarda a precisão e col_prec, a escala.
    col.precisao = c->col_scale;
    col.escala = c->col_prec;
    col.autoNumero = c->is_long_auto;
    if (c->col_type == kDataEstendida) {
        col.tipo = MDB_DATETIME;
        col.dataEstendida = true;
    }
    const char *obrigatoria = mdb_col_get_prop(c, "Required");
    col.obrigatoria = obrigatoria && (obrigatoria[0] == 'y' || obrigatoria[0] == 'Y');
    return col;
}

// As colunas como a libmdb as entende (tipo, tamanho, escala), com o que só a
// definição lida do arquivo diz; os índices vêm inteiros dela.
TabelaAccess definicaoTabela(MdbHandle *mdb, MdbTableDef *t, const DefinicaoTabela &lida)
{
    TabelaAccess tab;
    tab.nome = texto(t->name);
    tab.linhas = lida.linhas;
    for (unsigned i = 0; i < t->num_cols; ++i) {
        ColunaAccess col = definicaoColuna(mdb, static_cast<MdbColumn *>(g_ptr_array_index(t->columns, i)));
        for (const ColunaDefinida &c : lida.colunas)
            if (c.nome == col.nome) {
                col.calculada = c.calculada;
                col.guidAutomatico = c.guidAutomatico;
            }
        // A calculada guarda o valor no tipo do resultado da expressão (número
        // do DAO na propriedade ResultType), não no tipo declarado da coluna.
        if (col.calculada) {
            const char *resultado =
                mdb_col_get_prop(static_cast<MdbColumn *>(g_ptr_array_index(t->columns, i)), "ResultType");
            const int tipo = resultado ? QByteArray(resultado).toInt() : 0;
            // O decimal calculado guarda a escala em cada valor: vem como Duplo.
            col.decimalCalculado = tipo == kDecimalDao || tipo == MDB_NUMERIC;
            col.tipo = col.decimalCalculado ? MDB_DOUBLE : tipo;
        }
        tab.colunas.push_back(col);
    }
    tab.indices = lida.indices;
    return tab;
}

struct TabelaMdb {
    MdbTableDef *t = nullptr;
    explicit TabelaMdb(MdbCatalogEntry *e) : t(mdb_read_table(e))
    {
        if (t)
            mdb_read_columns(t);
    }
    ~TabelaMdb()
    {
        if (t)
            mdb_free_tabledef(t);
    }
    TabelaMdb(const TabelaMdb &) = delete;
    TabelaMdb &operator=(const TabelaMdb &) = delete;
};

}  // namespace

struct ArquivoAccess::Interno {
    QString caminho;
    MdbHandle *mdb = nullptr;
    QFile arquivo;  // as páginas cruas, para o que a libmdb não lê direito
    std::vector<std::pair<qint64, QString>> consultas;  // Id e nome em MSysObjects

    bool jet3() const { return IS_JET3(mdb); }

    QByteArray pagina(quint32 n)
    {
        const qint64 tamanho = mdb->fmt->pg_size;
        if (!arquivo.seek(static_cast<qint64>(n) * tamanho))
            return {};
        QByteArray p = arquivo.read(tamanho);
        return p.size() == tamanho ? p : QByteArray();
    }

    DefinicaoTabela definicao(MdbCatalogEntry *e)
    {
        const auto lida = lerDefinicaoTabela([this](quint32 n) { return pagina(n); },
                                             static_cast<quint32>(e->table_pg), jet3());
        if (!lida)
            danificado(caminho);
        return *lida;
    }

    MdbCatalogEntry *entrada(const QString &nome) const
    {
        for (unsigned i = 0; i < mdb->num_catalog; ++i) {
            auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
            if (e->object_type == MDB_TABLE && texto(e->object_name) == nome)
                return e;
        }
        return nullptr;
    }
};

namespace {

class LeitorMdb : public LeitorTabela {
public:
    // colunas: as da tabela, na ordem da libmdb; vazio numa tabela do sistema.
    LeitorMdb(const ArquivoAccess::Interno &d, MdbCatalogEntry *e, const std::vector<ColunaAccess> &colunas = {})
        : d_(d), tabela_(e)
    {
        if (!tabela_.t)
            danificado(d_.caminho);
        for (unsigned i = 0; i < tabela_.t->num_cols; ++i) {
            const auto *col = static_cast<MdbColumn *>(g_ptr_array_index(tabela_.t->columns, i));
            const bool conhecida = i < colunas.size();
            tipos_.push_back(!conhecida                         ? col->col_type
                             : colunas[i].dataEstendida        ? kDataEstendida
                             : colunas[i].decimalCalculado     ? kDecimalCalculado
                                                               : colunas[i].tipo);
            calculadas_.push_back(conhecida && colunas[i].calculada);
        }
        campos_.resize(tabela_.t->num_cols);
        valores_.resize(tabela_.t->num_cols);
        mdb_rewind_table(tabela_.t);
    }

    bool proxima() override
    {
        MdbTableDef *t = tabela_.t;
        if (!mdb_fetch_row(t))
            return false;
        // A libmdb só formata texto; a linha é desmontada de novo para ler
        // cada célula crua na página.
        MdbHandle *mdb = d_.mdb;
        int inicio = 0;
        size_t tamanho = 0;
        if (mdb_find_row(mdb, static_cast<int>(t->cur_row) - 1, &inicio, &tamanho) != 0)
            danificado(d_.caminho);
        inicio &= kMascaraDeslocamento;
        if (mdb_crack_row(t, inicio, tamanho, campos_.data()) < 0)
            danificado(d_.caminho);
        for (unsigned i = 0; i < t->num_cols; ++i) {
            const MdbField &f = campos_[i];
            if (f.colnum < 0 || f.colnum >= static_cast<int>(t->num_cols))
                danificado(d_.caminho);
            auto *col = static_cast<MdbColumn *>(g_ptr_array_index(t->columns, f.colnum));
            const auto n = static_cast<size_t>(f.colnum);
            ler(col, tipos_[n], f, calculadas_[n], valores_[n]);
        }
        return true;
    }

    const std::vector<ValorAccess> &valores() const override { return valores_; }

private:
    const unsigned char *pagina() const { return d_.mdb->pg_buf; }

    void ler(MdbColumn *col, int tipo, const MdbField &f, bool calculada, ValorAccess &v)
    {
        // O sim/não guarda o valor no próprio bit de nulo (a calculada, num byte).
        if (tipo == MDB_BOOL && !calculada) {
            v.tipo = ValorAccess::Inteiro;
            v.inteiro = f.is_null ? 0 : -1;
            return;
        }
        if (f.is_null) {
            v.tipo = ValorAccess::Nulo;
            return;
        }
        const int pg = static_cast<int>(d_.mdb->fmt->pg_size);
        if (f.start < 0 || f.siz < 0 || f.start + f.siz > pg)
            danificado(d_.caminho);
        const unsigned char *p = pagina() + f.start;
        int n = f.siz;
        if (calculada) {
            // Um memo calculado fica fora da linha, como qualquer memo; o embrulho vem dentro dele.
            if (tipo == MDB_MEMO) {
                lerLongo(f.start, f.siz, cru_);
                p = reinterpret_cast<const unsigned char *>(cru_.constData());
                n = static_cast<int>(cru_.size());
            }
            if (!desembrulharCalculada(p, n))
                danificado(d_.caminho);
            if (n == 0) {
                v.tipo = ValorAccess::Nulo;
                return;
            }
        }
        auto exigir = [&](int bytes) {
            if (n < bytes)
                danificado(d_.caminho);
        };
        switch (tipo) {
        case MDB_BOOL:
            exigir(1);
            v.tipo = ValorAccess::Inteiro;
            v.inteiro = p[0] ? -1 : 0;
            break;
        case MDB_BYTE:
            exigir(1);
            v.tipo = ValorAccess::Inteiro;
            v.inteiro = p[0];
            break;
        case MDB_INT:
            exigir(2);
            v.tipo = ValorAccess::Inteiro;
            v.inteiro = qFromLittleEndian<qint16>(p);
            break;
        case MDB_LONGINT:
            exigir(4);
            v.tipo = ValorAccess::Inteiro;
            v.inteiro = qFromLittleEndian<qint32>(p);
            break;
        case MDB_MONEY:
            exigir(8);
            v.tipo = ValorAccess::Moeda;
            v.inteiro = qFromLittleEndian<qint64>(p);
            break;
        case MDB_FLOAT:
            exigir(4);
            v.tipo = ValorAccess::Real;
            v.real = qFromLittleEndian<float>(p);
            break;
        case MDB_DOUBLE:
        case MDB_DATETIME:
            exigir(8);
            v.tipo = ValorAccess::Real;
            v.real = qFromLittleEndian<double>(p);
            break;
        case kDecimalCalculado: {
            const QByteArray texto = textoDecimalCalculado(p, n);
            if (texto.isEmpty())
                danificado(d_.caminho);
            v.tipo = ValorAccess::Real;
            v.real = texto.toDouble();
            break;
        }
        case kDataEstendida: {
            const auto data = dataEstendida(p, n);
            if (!data)
                danificado(d_.caminho);
            v.tipo = ValorAccess::Real;
            v.real = *data;
            break;
        }
        case MDB_TEXT:
            v.tipo = ValorAccess::Texto;
            decodificar(reinterpret_cast<const char *>(p), n, v.bytes);
            break;
        case MDB_MEMO:
            v.tipo = ValorAccess::Texto;
            if (calculada) {
                decodificar(reinterpret_cast<const char *>(p), n, v.bytes);
                break;
            }
            lerLongo(f.start, f.siz, cru_);
            decodificar(cru_.constData(), cru_.size(), v.bytes);
            break;
        case MDB_OLE:
            v.tipo = ValorAccess::Binario;
            lerLongo(f.start, f.siz, v.bytes);
            break;
        case MDB_BINARY:
            v.tipo = ValorAccess::Binario;
            v.bytes.truncate(0);
            v.bytes.append(reinterpret_cast<const char *>(p), n);
            break;
        case MDB_REPID:
            exigir(16);
            v.tipo = ValorAccess::Texto;
            v.bytes = textoGuid(p);
            break;
        case MDB_NUMERIC:
            exigir(17);
            v.tipo = ValorAccess::Decimal;
            v.bytes = textoDecimal(p, col->col_prec);  // a escala (veja definicaoColuna)
            if (v.bytes.isEmpty())
                danificado(d_.caminho);
            break;
        default:
            v.tipo = ValorAccess::Nulo;  // tipo sem correspondente: a coluna nem é criada
            break;
        }
    }

    // Texto do arquivo (página de código no Jet 3, Unicode no Jet 4) para UTF-8.
    void decodificar(const char *origem, qsizetype bytes, QByteArray &destino)
    {
        if (d_.jet3())
            textoJet3(origem, bytes, destino);
        else
            textoJet4(origem, bytes, destino);
    }

    // Memo e OLE: no próprio registro, numa página só ou numa corrente de páginas.
    void lerLongo(int inicio, int tamanho, QByteArray &saida)
    {
        saida.truncate(0);  // guarda a capacidade para a próxima linha
        if (tamanho < MDB_MEMO_OVERHEAD)
            return;
        const unsigned char *p = pagina() + inicio;
        const quint32 cabeca = qFromLittleEndian<quint32>(p);
        const qsizetype total = cabeca & 0x3fffffff;
        if (cabeca & 0x80000000u) {
            saida.append(reinterpret_cast<const char *>(p) + MDB_MEMO_OVERHEAD, tamanho - MDB_MEMO_OVERHEAD);
            return;
        }
        int linhaPagina = qFromLittleEndian<qint32>(p + 4);
        const bool umaPagina = cabeca & 0x40000000u;
        if (!umaPagina && (cabeca & 0xff000000u))
            danificado(d_.caminho);
        while (linhaPagina) {
            void *buf = nullptr;
            int deslocamento = 0;
            size_t n = 0;
            if (mdb_find_pg_row(d_.mdb, linhaPagina, &buf, &deslocamento, &n) != 0)
                danificado(d_.caminho);
            const char *q = static_cast<const char *>(buf) + deslocamento;
            if (umaPagina) {
                saida.append(q, static_cast<qsizetype>(n));
                break;
            }
            if (n < 4 || saida.size() + static_cast<qsizetype>(n) - 4 > total)
                danificado(d_.caminho);
            linhaPagina = qFromLittleEndian<qint32>(q);
            saida.append(q + 4, static_cast<qsizetype>(n) - 4);
        }
        if (saida.size() < total)
            danificado(d_.caminho);
        saida.truncate(total);
    }

    const ArquivoAccess::Interno &d_;
    TabelaMdb tabela_;
    std::vector<int> tipos_;
    std::vector<bool> calculadas_;
    std::vector<MdbField> campos_;
    std::vector<ValorAccess> valores_;
    QByteArray cru_;
};

// Uma coluna pelo nome, numa linha lida de uma tabela do sistema (nulo quando falta).
const ValorAccess &campoBruto(const TabelaAccess &t, const std::vector<ValorAccess> &linha, const char *nome)
{
    static const ValorAccess nulo;
    for (size_t i = 0; i < t.colunas.size(); ++i)
        if (t.colunas[i].nome.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return linha[i];
    return nulo;
}

QString campo(const TabelaAccess &t, const std::vector<ValorAccess> &linha, const char *nome)
{
    const ValorAccess &v = campoBruto(t, linha, nome);
    return v.tipo == ValorAccess::Texto ? QString::fromUtf8(v.bytes) : QString();
}

qint64 campoInteiro(const TabelaAccess &t, const std::vector<ValorAccess> &linha, const char *nome)
{
    const ValorAccess &v = campoBruto(t, linha, nome);
    return v.tipo == ValorAccess::Inteiro ? v.inteiro : 0;
}

// MSysObjects: tipos de objeto que interessam.
enum { kObjetoConsulta = 5, kVinculoOdbc = 4, kVinculoAccess = 6 };

}  // namespace

ArquivoAccess::ArquivoAccess(const QString &caminho, const QString &senha) : d_(std::make_unique<Interno>())
{
    d_->caminho = caminho;
    const QFileInfo info(caminho);
    if (!info.isFile())
        throw ErroArquivo(QStringLiteral("O arquivo %1 não foi encontrado.").arg(caminho));
    d_->arquivo.setFileName(caminho);
    if (!d_->arquivo.open(QIODevice::ReadOnly))
        throw ErroArquivo(d_->arquivo.error() == QFileDevice::PermissionsError
                              ? QStringLiteral("Sem permissão para ler o arquivo %1.").arg(caminho)
                              : QStringLiteral("Não foi possível ler o arquivo %1.").arg(caminho));
    const QByteArray cabecalho = d_->arquivo.read(kCabecalho);
    if (!pareceAccess(cabecalho))
        throw ErroArquivo(QStringLiteral("O arquivo %1 não é um banco de dados do Access.").arg(caminho));
    exigirSenha(caminho, cabecalho, senha);
    d_->mdb = mdb_open(QFile::encodeName(caminho).constData(), MDB_NOFLAGS);
    if (!d_->mdb)
        throw ErroArquivo(QStringLiteral("O arquivo %1 não é um banco de dados do Access.").arg(caminho));
    // Um arquivo copiado pela metade termina no meio de uma página.
    if (info.size() % d_->mdb->fmt->pg_size != 0 || !mdb_read_catalog(d_->mdb, MDB_ANY))
        danificado(caminho);
    for (unsigned i = 0; i < d_->mdb->num_catalog; ++i) {
        auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(d_->mdb->catalog, i));
        if (e->object_type != MDB_TABLE)
            continue;
        // As tabelas do sistema (formulários, relatórios, propriedades) não vêm,
        // mas são lidas inteiras: um arquivo cortado no fim só falta nelas.
        if (!mdb_is_user_table(e)) {
            LeitorMdb sistema(*d_, e);
            while (sistema.proxima()) {
            }
            continue;
        }
        TabelaMdb t(e);
        if (!t.t)
            danificado(caminho);
        tabelas_.push_back(definicaoTabela(d_->mdb, t.t, d_->definicao(e)));
    }
    // Vínculos e consultas gravadas: linhas de MSysObjects pelo tipo.
    if (MdbCatalogEntry *objetos = d_->entrada(QStringLiteral("MSysObjects"))) {
        TabelaMdb t(objetos);
        if (!t.t)
            danificado(caminho);
        const TabelaAccess def = definicaoTabela(d_->mdb, t.t, {});
        LeitorMdb leitor(*d_, objetos);
        while (leitor.proxima()) {
            const auto &linha = leitor.valores();
            const qint64 tipo = campoInteiro(def, linha, "Type");
            const QString nome = campo(def, linha, "Name");
            // "~sq_..." são as consultas escondidas de formulários e relatórios.
            if (tipo == kObjetoConsulta && !nome.startsWith(QLatin1Char('~')))
                d_->consultas.push_back({campoInteiro(def, linha, "Id"), nome});
            if (tipo != kVinculoOdbc && tipo != kVinculoAccess)
                continue;
            VinculoAccess v{nome, campo(def, linha, "Connect"), campo(def, linha, "ForeignName")};
            const QString banco = campo(def, linha, "Database");
            if (!banco.isEmpty() && !v.conexao.contains(QLatin1String("DATABASE="), Qt::CaseInsensitive))
                v.conexao += QStringLiteral(";DATABASE=") + banco;
            vinculos_.push_back(v);
        }
    }
    lerConsultas();
}

ArquivoAccess::~ArquivoAccess()
{
    if (d_->mdb)
        mdb_close(d_->mdb);
}

QString ArquivoAccess::versao() const
{
    switch (d_->mdb->f->jet_version) {
    case MDB_VER_JET3: return QStringLiteral("Jet 3");
    case MDB_VER_JET4: return QStringLiteral("Jet 4");
    default: return QStringLiteral("ACE");
    }
}

void ArquivoAccess::lerConsultas()
{
    for (const auto &[id, nome] : d_->consultas)
        consultas_.push_back({nome, {}});
    MdbCatalogEntry *consultas = d_->entrada(QStringLiteral("MSysQueries"));
    if (!consultas)
        return;
    TabelaMdb t(consultas);
    if (!t.t)
        danificado(d_->caminho);
    const TabelaAccess def = definicaoTabela(d_->mdb, t.t, {});
    LeitorMdb leitor(*d_, consultas);
    while (leitor.proxima()) {
        const auto &linha = leitor.valores();
        const qint64 id = campoInteiro(def, linha, "ObjectId");
        for (size_t i = 0; i < d_->consultas.size(); ++i)
            if (d_->consultas[i].first == id) {
                consultas_[i].linhas.push_back({static_cast<int>(campoInteiro(def, linha, "Attribute")),
                                                campo(def, linha, "Name1"), campo(def, linha, "Name2"),
                                                campo(def, linha, "Expression"),
                                                static_cast<int>(campoInteiro(def, linha, "Flag"))});
                break;
            }
    }
}

std::unique_ptr<LeitorTabela> ArquivoAccess::ler(const TabelaAccess &tabela) const
{
    MdbCatalogEntry *e = d_->entrada(tabela.nome);
    if (!e)
        danificado(d_->caminho);
    return std::make_unique<LeitorMdb>(*d_, e, tabela.colunas);
}

}  // namespace importacao
