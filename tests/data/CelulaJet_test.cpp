// Células do Access lidas dos bytes, onde a libmdb erra: casos escritos como o
// Access os grava, e bytes cortados ou estragados que não podem passar.
#include "data/importacao/CelulaJet.h"
#include "data/importacao/DefinicaoTabelaJet.h"

#include <QtEndian>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace importacao;

namespace {

QByteArray bytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}

const unsigned char *u(const QByteArray &b)
{
    return reinterpret_cast<const unsigned char *>(b.constData());
}

}  // namespace

TEST(CelulaJet, TextosGuidEDecimais)
{
    // O GUID com os três primeiros grupos invertidos, como o Windows os guarda.
    EXPECT_EQ(textoGuid(u(bytes("6a27398ea8bcc44a891e49911d8438dd"))), "{8E39276A-BCA8-4AC4-891E-49911D8438DD}");

    struct Texto {
        const char *hex;
        const char *utf8;
    };
    const Texto jet4[] = {
        {"4100e700e3006f00", "Açã" "o"},
        {"fffe4163e36f", "Acão"},                        // comprimido: um byte por caractere
        {"fffe41003cd87adf0042", "A🍺B"},                 // trecho de UTF-16 no meio do comprimido
        {"3dd800de", "😀"},                               // par substituto: um caractere de 4 bytes
        {"3dd84100", "\xef\xbf\xbd" "A"},                 // metade solta: caractere de substituição
    };
    for (const Texto &t : jet4) {
        QByteArray saida;
        const QByteArray b = bytes(t.hex);
        textoJet4(b.constData(), b.size(), saida);
        EXPECT_EQ(saida, QByteArray(t.utf8)) << t.hex;
    }
    QByteArray saida;
    const QByteArray jet3 = bytes("80818d8f909d9fe9");
    textoJet3(jet3.constData(), jet3.size(), saida);
    EXPECT_EQ(QString::fromUtf8(saida), QString::fromUtf16(u"\u20ac\u0081\u008d\u008f\u0090\u009d\u0178\u00e9"));

    struct Decimal {
        const char *hex;
        int escala;
        const char *texto;
    };
    // Sinal e quatro palavras de 32 bits, a mais alta primeiro.
    const Decimal decimais[] = {
        {"00000000000000000000000000e8030000", 2, "10.00"},
        {"80000000000000000000000000e8030000", 3, "-1.000"},
        {"8000000000000000000000000000000000", 2, "0.00"},
        {"0000000000000000000000000005000000", 4, "0.0005"},
        {"0000000000eb35fd03917a796d4ef338be", 10, "123456789012345678.9012345678"},
        {"0000000000000000000000000000000000", 28, "0.0000000000000000000000000000"},
    };
    for (const Decimal &d : decimais)
        EXPECT_EQ(textoDecimal(u(bytes(d.hex)), d.escala), QByteArray(d.texto)) << d.hex;
    EXPECT_TRUE(textoDecimal(u(bytes("0000000000000000000000000000000000")), 29).isEmpty());

    // A calculada: o DECIMAL do OLE, escala e sinal em cada valor.
    EXPECT_EQ(textoDecimalCalculado(u(bytes("0e000a0000000000ec04b01fe7ae0000")), 16), "19230.7692307692");
    EXPECT_EQ(textoDecimalCalculado(u(bytes("0e00108000000000ec04b01fe7ae0000")), 16), "-0.0192307692307692");
    EXPECT_TRUE(textoDecimalCalculado(u(bytes("0e001d0000000000ec04b01fe7ae0000")), 16).isEmpty());
    EXPECT_TRUE(textoDecimalCalculado(u(bytes("0e000a0000000000")), 8).isEmpty());
}

TEST(CelulaJet, DataEstendidaECalculadaEmbrulhada)
{
    struct Caso {
        const char *texto;
        std::optional<double> serial;
    };
    const Caso casos[] = {
        {"0000000000000737954:0000000459000000000:7", 44361.53125},   // 14/06/2021 12:45
        {"0000000000000693593:0000000000000000000:7", 0.0},           // 30/12/1899
        {"0000000000000693592:0000000216000000000:7", -1.25},         // 29/12/1899 06:00
        {"0000000000000000000:0000000000000000000:7", -693593.0},     // 01/01/0001
        {"0000000000000737954:0000000864000000000:7", std::nullopt},  // 24:00 não existe
        {"000000000000073795x:0000000000000000000:7", std::nullopt},
        {"0000000000000737954;0000000000000000000:7", std::nullopt},
        {"0000000000000737954:00000000000", std::nullopt},
    };
    for (const Caso &c : casos) {
        const QByteArray b(c.texto);
        EXPECT_EQ(dataEstendida(u(b), static_cast<int>(b.size())), c.serial) << c.texto;
    }
    // 16 bytes, o tamanho e o valor; um tamanho que passa do lido é recusado.
    const QByteArray calculada = bytes("00000000000000000000000000000000" "04000000" "0c000000" "000000");
    const unsigned char *p = u(calculada);
    int n = static_cast<int>(calculada.size());
    ASSERT_TRUE(desembrulharCalculada(p, n));
    EXPECT_EQ(n, 4);
    EXPECT_EQ(qFromLittleEndian<qint32>(p), 12);
    const QByteArray longa = bytes("00000000000000000000000000000000" "ff000000" "00");
    p = u(longa);
    n = static_cast<int>(longa.size());
    EXPECT_FALSE(desembrulharCalculada(p, n));
}

TEST(DefinicaoTabelaJet, PaginasQueNaoFechamSaoRecusadas)
{
    // Definição do Jet 4 de uma tabela com uma coluna LONG "id" e a chave primária nela.
    QByteArray pagina(4096, '\0');
    pagina[0] = 0x02;
    pagina[1] = 0x01;
    qToLittleEndian<quint32>(7, pagina.data() + 16);   // linhas
    qToLittleEndian<quint16>(1, pagina.data() + 45);   // colunas
    qToLittleEndian<quint32>(1, pagina.data() + 47);   // índices lógicos
    qToLittleEndian<quint32>(1, pagina.data() + 51);   // índices reais
    int pos = 63 + 12;
    pagina[pos] = 0x04;                                 // LONG
    qToLittleEndian<quint16>(3, pagina.data() + pos + 5);
    pos += 25;
    qToLittleEndian<quint16>(4, pagina.data() + pos);
    std::memcpy(pagina.data() + pos + 2, "i\0d\0", 4);
    pos += 6;
    qToLittleEndian<quint16>(3, pagina.data() + pos + 4);  // chave: coluna 3
    pagina[pos + 6] = 0x01;
    for (int k = 1; k < 10; ++k)
        qToLittleEndian<quint16>(0xffff, pagina.data() + pos + 4 + 3 * k);
    pagina[pos + 46] = static_cast<char>(0x89);
    pos += 52;
    pagina[pos + 23] = 0x01;  // primária
    pos += 28;
    qToLittleEndian<quint16>(4, pagina.data() + pos);
    std::memcpy(pagina.data() + pos + 2, "P\0K\0", 4);

    QByteArray atual = pagina;
    const LerPagina ler = [&](quint32 n) { return n == 5 ? atual : QByteArray(); };
    auto def = lerDefinicaoTabela(ler, 5, false);
    ASSERT_TRUE(def);
    EXPECT_EQ(def->linhas, 7);
    ASSERT_EQ(def->indices.size(), 1u);
    EXPECT_TRUE(def->indices[0].primario && def->indices[0].unico && def->indices[0].obrigatorio);
    EXPECT_EQ(def->indices[0].chaves.at(0).coluna, QStringLiteral("id"));

    struct Estrago {
        const char *nome;
        std::function<void(QByteArray &)> fazer;
    };
    const Estrago estragos[] = {
        {"continua nela mesma", [](QByteArray &p) { qToLittleEndian<quint32>(5, p.data() + 4); }},
        {"continua numa página que falta", [](QByteArray &p) { qToLittleEndian<quint32>(9, p.data() + 4); }},
        {"colunas demais", [](QByteArray &p) { qToLittleEndian<quint16>(0xfff0, p.data() + 45); }},
        {"índices demais", [](QByteArray &p) { qToLittleEndian<quint32>(0x7fffffff, p.data() + 51); }},
        {"chave numa coluna que não existe", [&](QByteArray &p) { qToLittleEndian<quint16>(9, p.data() + 63 + 12 + 25 + 6 + 4); }},
        {"índice lógico aponta para real que não existe", [&](QByteArray &p) { qToLittleEndian<quint32>(4, p.data() + 63 + 12 + 25 + 6 + 52 + 8); }},
        {"não é definição de tabela", [](QByteArray &p) { p[0] = 0x01; }},
    };
    for (const Estrago &e : estragos) {
        atual = pagina;
        e.fazer(atual);
        EXPECT_FALSE(lerDefinicaoTabela(ler, 5, false)) << e.nome;
    }
}
