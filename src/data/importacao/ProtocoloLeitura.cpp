#include "ProtocoloLeitura.h"

#include <QDataStream>
#include <QtEndian>
#include <cstring>

namespace importacao::protocolo {

namespace {

// As listas levam o tamanho na frente; um tamanho impossível para a leitura.
template <typename T>
QDataStream &operator<<(QDataStream &s, const std::vector<T> &lista);
template <typename T>
QDataStream &operator>>(QDataStream &s, std::vector<T> &lista);

QDataStream &operator<<(QDataStream &s, const ColunaAccess &c)
{
    return s << c.nome << c.tipo << c.tamanho << c.precisao << c.escala << c.autoNumero << c.obrigatoria
             << c.calculada << c.guidAutomatico << c.dataEstendida << c.decimalCalculado;
}
QDataStream &operator>>(QDataStream &s, ColunaAccess &c)
{
    return s >> c.nome >> c.tipo >> c.tamanho >> c.precisao >> c.escala >> c.autoNumero >> c.obrigatoria
           >> c.calculada >> c.guidAutomatico >> c.dataEstendida >> c.decimalCalculado;
}
QDataStream &operator<<(QDataStream &s, const ChaveIndice &k)
{
    return s << k.coluna << k.decrescente;
}
QDataStream &operator>>(QDataStream &s, ChaveIndice &k)
{
    return s >> k.coluna >> k.decrescente;
}
QDataStream &operator<<(QDataStream &s, const IndiceAccess &i)
{
    return s << i.nome << i.primario << i.unico << i.ignoraNulos << i.obrigatorio << i.chaves;
}
QDataStream &operator>>(QDataStream &s, IndiceAccess &i)
{
    return s >> i.nome >> i.primario >> i.unico >> i.ignoraNulos >> i.obrigatorio >> i.chaves;
}
QDataStream &operator<<(QDataStream &s, const TabelaAccess &t)
{
    return s << t.nome << t.colunas << t.indices << static_cast<qint64>(t.linhas);
}
QDataStream &operator>>(QDataStream &s, TabelaAccess &t)
{
    qint64 linhas = 0;
    s >> t.nome >> t.colunas >> t.indices >> linhas;
    t.linhas = static_cast<long>(linhas);
    return s;
}
QDataStream &operator<<(QDataStream &s, const VinculoAccess &v)
{
    return s << v.nome << v.conexao << v.origem;
}
QDataStream &operator>>(QDataStream &s, VinculoAccess &v)
{
    return s >> v.nome >> v.conexao >> v.origem;
}
QDataStream &operator<<(QDataStream &s, const LinhaConsulta &l)
{
    return s << l.atributo << l.nome1 << l.nome2 << l.expressao << l.bandeira;
}
QDataStream &operator>>(QDataStream &s, LinhaConsulta &l)
{
    return s >> l.atributo >> l.nome1 >> l.nome2 >> l.expressao >> l.bandeira;
}
QDataStream &operator<<(QDataStream &s, const ConsultaAccess &c)
{
    return s << c.nome << c.linhas;
}
QDataStream &operator>>(QDataStream &s, ConsultaAccess &c)
{
    return s >> c.nome >> c.linhas;
}

template <typename T>
QDataStream &operator<<(QDataStream &s, const std::vector<T> &lista)
{
    s << static_cast<quint32>(lista.size());
    for (const T &x : lista)
        s << x;
    return s;
}

template <typename T>
QDataStream &operator>>(QDataStream &s, std::vector<T> &lista)
{
    quint32 n = 0;
    s >> n;
    lista.clear();
    for (quint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        T x;
        s >> x;
        lista.push_back(std::move(x));
    }
    return s;
}

constexpr auto kVersaoStream = QDataStream::Qt_6_0;

}  // namespace

QByteArray codificarEstrutura(const OrigemAccess &origem)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(kVersaoStream);
    s << origem.versao() << origem.tabelas() << origem.vinculos() << origem.consultas();
    return bytes;
}

bool decodificarEstrutura(const QByteArray &bytes, Estrutura &e)
{
    QDataStream s(bytes);
    s.setVersion(kVersaoStream);
    s >> e.versao >> e.tabelas >> e.vinculos >> e.consultas;
    return s.status() == QDataStream::Ok && s.atEnd();
}

void codificarLinha(const std::vector<ValorAccess> &linha, QByteArray &lote)
{
    for (const ValorAccess &v : linha) {
        lote += static_cast<char>(v.tipo);
        switch (v.tipo) {
        case ValorAccess::Nulo: break;
        case ValorAccess::Inteiro:
        case ValorAccess::Moeda: {
            const qint64 le = qToLittleEndian(v.inteiro);
            lote.append(reinterpret_cast<const char *>(&le), sizeof le);
            break;
        }
        case ValorAccess::Real: lote.append(reinterpret_cast<const char *>(&v.real), sizeof v.real); break;
        case ValorAccess::Texto:
        case ValorAccess::Binario:
        case ValorAccess::Decimal: {
            const quint32 n = qToLittleEndian(static_cast<quint32>(v.bytes.size()));
            lote.append(reinterpret_cast<const char *>(&n), sizeof n);
            lote.append(v.bytes);
            break;
        }
        }
    }
}

bool LeitorDeLote::proxima(std::vector<ValorAccess> &linha)
{
    linha.resize(colunas_);
    const qsizetype total = lote_.size();
    const char *p = lote_.constData();
    for (ValorAccess &v : linha) {
        if (pos_ >= total)
            return false;
        const auto tipo = static_cast<quint8>(p[pos_++]);
        if (tipo > ValorAccess::Decimal)
            return false;
        v.tipo = static_cast<ValorAccess::Tipo>(tipo);
        switch (v.tipo) {
        case ValorAccess::Nulo: break;
        case ValorAccess::Inteiro:
        case ValorAccess::Moeda:
            if (total - pos_ < 8)
                return false;
            v.inteiro = qFromLittleEndian<qint64>(p + pos_);
            pos_ += 8;
            break;
        case ValorAccess::Real:
            if (total - pos_ < 8)
                return false;
            std::memcpy(&v.real, p + pos_, sizeof v.real);
            pos_ += 8;
            break;
        case ValorAccess::Texto:
        case ValorAccess::Binario:
        case ValorAccess::Decimal: {
            if (total - pos_ < 4)
                return false;
            const quint32 n = qFromLittleEndian<quint32>(p + pos_);
            pos_ += 4;
            if (static_cast<quint64>(total - pos_) < n)
                return false;
            v.bytes.truncate(0);
            v.bytes.append(p + pos_, n);
            pos_ += n;
            break;
        }
        }
    }
    return true;
}

}  // namespace importacao::protocolo
