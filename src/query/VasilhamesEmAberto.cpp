#include "VasilhamesEmAberto.h"
#include "SomasPorVasilhame.h"
#include "ValoresBrutos.h"

#include "data/motor/dao/Motor.h"
#include "util/DataJet.h"
#include "util/Formatos.h"

#include <QHash>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace query {

namespace {

// Um dia lido do banco como número do Jet; vazio (NaN) quando não há data.
double diaJet(const QVariant &v)
{
    const QDateTime m = v.toDateTime();
    return m.isValid() ? util::paraNumeroJet(m) : std::nan("");
}

// As expressões de uma linha de recibo na data: o que já foi baixado e o que falta.
struct Expressoes {
    QString fim, baixada, aberto, onde;
    QString faixas[4];  // 0 a 7 dias, 8 a 30, 31 a 90, mais de 90

    Expressoes(const QDate &ate, const QString &colunaDia)
    {
        fim = util::literalDataJet(ate.addDays(1));
        // Baixa com data depois da pedida ainda não aconteceu; sem data, conta.
        baixada = QStringLiteral("IIf(V.DataBaixa >= %1, 0, IIf(V.QuantidadeBaixada Is Null, 0, V.QuantidadeBaixada))")
                      .arg(fim);
        aberto = QStringLiteral("(IIf(V.Quantidade Is Null, 0, V.Quantidade) - %1)").arg(baixada);
        onde = QStringLiteral("V.Dia < %1 AND %2 > 0").arg(fim, aberto);
        const QString d7 = util::literalDataJet(ate.addDays(-7)), d30 = util::literalDataJet(ate.addDays(-30)),
                      d90 = util::literalDataJet(ate.addDays(-90));
        faixas[0] = QStringLiteral("%1 >= %2").arg(colunaDia, d7);
        faixas[1] = QStringLiteral("%1 >= %2 AND %1 < %3").arg(colunaDia, d30, d7);
        faixas[2] = QStringLiteral("%1 >= %2 AND %1 < %3").arg(colunaDia, d90, d30);
        faixas[3] = QStringLiteral("%1 < %2").arg(colunaDia, d90);
    }

    // As quatro somas; com apelido, como F0 a F3.
    QString somasPorFaixa(const QString &valor, const QString &apelido = {}) const
    {
        QStringList s;
        for (int i = 0; i < 4; ++i)
            s << QStringLiteral("Sum(IIf(%1, %2, 0))").arg(faixas[i], valor)
                     + (apelido.isEmpty() ? QString() : QStringLiteral(" AS %1%2").arg(apelido).arg(i));
        return s.join(QStringLiteral(", "));
    }
};

using T = TipoColunaAbertos;
const std::vector<T> kTiposFaixas(4, T::Quantidade);

TabelaAbertos porVasilhame(jet::Database &banco, const QDate &ate, const std::atomic<bool> *parar)
{
    TabelaAbertos t;
    t.legendas = legendasAbertos(VisaoAbertos::Vasilhame);
    t.tipos = {T::Texto, T::Texto, T::Quantidade, T::Contagem, T::Data, T::Data};
    t.tipos.insert(t.tipos.end(), kTiposFaixas.begin(), kTiposFaixas.end());
    t.tipos.insert(t.tipos.end(), {T::Quantidade, T::Quantidade});
    t.linhas = CelulasAbertas(t.tipos);
    double aberto = 0, estoque = 0;
    std::vector<SomaVasilhame> somas = somarAbertosPorVasilhame(banco, ate, parar);
    for (SomaVasilhame &s : somas) {
        aberto += s.aberto;
        estoque += s.estoque;
        QString textos[] = {std::move(s.codigo), std::move(s.descricao)};
        const double numeros[] = {s.aberto,    static_cast<double>(s.linhas), s.primeiro, s.ultimo,
                                  s.faixas[0], s.faixas[1],                   s.faixas[2], s.faixas[3],
                                  s.estoque,   s.estoque - s.aberto};
        t.linhas.acrescentar(textos, numeros);
    }
    t.totais = {QStringLiteral("Total em aberto nos recibos ") + util::fFormatarQuantidade(aberto),
                QStringLiteral("Estoque dos vasilhames ") + util::fFormatarQuantidade(estoque)
                    + QStringLiteral(", diferença ") + util::fFormatarQuantidade(estoque - aberto)};
    return t;
}

// Os nomes do cadastro de funcionários, pelo código.
QHash<qint64, QString> nomesDosFuncionarios(jet::Database &banco)
{
    QHash<qint64, QString> nomes;
    for (jet::Recordset rs = banco.OpenRecordset(QStringLiteral("SELECT F.Codigo, F.Nome FROM TABELA_FUN AS F"),
                                                 jet::dbOpenForwardOnly);
         !rs.EOF_(); rs.MoveNext()) {
        jet::ValorBruto v[2];
        rs.brutos(v, 2);
        if (v[0].tipo == jet::ValorBruto::Inteiro)
            nomes.insert(v[0].i, textoBruto(v[1]));
    }
    return nomes;
}

// As descrições do cadastro de produtos, pelo código como o banco compara,
// já guardadas nas células (o índice de cada uma).
QHash<QByteArray, quint32> descricoesDosProdutos(jet::Database &banco, CelulasAbertas &celulas)
{
    QHash<QByteArray, quint32> descricoes;
    std::array<char, 64> espaco;
    for (jet::Recordset rs = banco.OpenRecordset(QStringLiteral("SELECT P.Codigo, P.Descricao FROM TABELA_PRO AS P"),
                                                 jet::dbOpenForwardOnly);
         !rs.EOF_(); rs.MoveNext()) {
        jet::ValorBruto v[2];
        rs.brutos(v, 2);
        if (v[0].tipo == jet::ValorBruto::Texto) {
            const QByteArray chave = chaveDoCodigo(v[0], espaco);  // pode apontar para o espaço: copiada
            descricoes.insert(QByteArray(chave.constData(), chave.size()), celulas.guardarTextoNovo(textoBruto(v[1])));
        }
    }
    return descricoes;
}

// Os códigos já vistos, pelos bytes, com os dois índices guardados: uma
// tabela aberta de posições com parte do hash (quase toda linha troca de
// código, e comparar o código de outro custava uma ida à memória), e cada
// código junto dos seus índices.
class CodigosVistos {
public:
    // criar() só na primeira vez do código.
    template <typename F>
    std::pair<quint32, quint32> buscar(std::string_view codigo, F &&criar)
    {
        if ((vistos_.size() + 1) * 2 > posicoes_.size())
            crescer();
        const size_t h = std::hash<std::string_view>()(codigo);
        const auto marca = static_cast<quint32>(h >> 32);
        size_t i = h & (posicoes_.size() - 1);
        for (; posicoes_[i].indice != 0; i = (i + 1) & (posicoes_.size() - 1)) {
            const Visto &v = vistos_[posicoes_[i].indice - 1];
            if (posicoes_[i].marca == marca && v.codigo == codigo)
                return v.indices;
        }
        vistos_.push_back({std::string(codigo), criar(), marca});
        posicoes_[i] = {marca, static_cast<quint32>(vistos_.size())};
        return vistos_.back().indices;
    }

private:
    struct Visto {
        std::string codigo;
        std::pair<quint32, quint32> indices;
        quint32 marca;
    };
    struct Posicao {
        quint32 marca = 0;
        quint32 indice = 0;  // 0: livre; senão, o índice + 1
    };
    void crescer()
    {
        posicoes_.assign(std::max<size_t>(1024, posicoes_.size() * 2), Posicao{});
        for (size_t k = 0; k < vistos_.size(); ++k) {
            size_t i = std::hash<std::string_view>()(vistos_[k].codigo) & (posicoes_.size() - 1);
            while (posicoes_[i].indice != 0)
                i = (i + 1) & (posicoes_.size() - 1);
            posicoes_[i] = {vistos_[k].marca, static_cast<quint32>(k + 1)};
        }
    }

    std::vector<Posicao> posicoes_;
    std::vector<Visto> vistos_;
};

// Quem escoa as linhas as recebe neste tamanho: pequeno para a memória, grande
// para o custo de cada entrega não aparecer.
constexpr size_t kLinhasPorBloco = 8192;

// Entrega as linhas a quem escoa; as que ele não levou saem da tabela.
void entregar(const EscoarLinhas &escoar, CelulasAbertas &linhas)
{
    escoar(linhas);
    linhas.descartarLinhas();
}

// Cada linha de recibo em aberto. O banco entrega as linhas pelo índice
// DiaRecibo, já na ordem, só com as colunas da tabela; os nomes e as
// descrições vêm dos cadastros, uma vez cada, cada texto que se repete
// (funcionário, código, descrição) é guardado uma vez só e o recibo fica
// número.
TabelaAbertos porRecibo(jet::Database &banco, const QDate &ate, const std::atomic<bool> *parar,
                        const EscoarLinhas &escoar)
{
    const QString fim = util::literalDataJet(ate.addDays(1));
    // O aberto é a mesma conta das outras visões, com os nulos tratados aqui.
    const QString sql = QStringLiteral("SELECT V.Codigo, V.Dia, V.Funcionario, V.Codigo_Vasilhame, V.Quantidade, "
                                       "IIf(V.DataBaixa >= %1, 0, V.QuantidadeBaixada) FROM Tabela_Vasilhames AS V "
                                       "WHERE V.Dia < %1 ORDER BY V.Dia, V.Codigo, V.Codigo_Vasilhame")
                            .arg(fim);
    TabelaAbertos t;
    t.legendas = legendasAbertos(VisaoAbertos::Recibo);
    t.tipos = {T::Numero,     T::Data,       T::Texto,      T::Texto,   T::Texto,
               T::Quantidade, T::Quantidade, T::Quantidade, T::Contagem};
    t.linhas = CelulasAbertas(t.tipos);
    const QHash<qint64, QString> nomes = nomesDosFuncionarios(banco);
    const quint32 vazio = t.linhas.guardarTexto(QString());
    const QHash<QByteArray, quint32> descricoes = descricoesDosProdutos(banco, t.linhas);
    CodigosVistos codigos;
    std::array<char, 64> espaco;
    double aberto = 0, diaAnterior = std::nan(""), diasAnterior = 0;
    size_t linhas = 0;
    // A linha anterior: quase toda linha repete o recibo, o funcionário e o dia.
    quint32 textos[3] = {vazio, vazio, vazio};
    // O funcionário da linha anterior (Nulo: nenhum); a primeira linha sempre monta os textos.
    qint64 funcionarioAnterior = 0;
    bool funcionarioNuloAnterior = true, primeira = true;
    QHash<qint64, quint32> nomesGuardados;
    std::string codigoAnterior;
    bool codigoNuloAnterior = true;
    for (jet::Recordset rs = banco.OpenRecordset(sql, jet::dbOpenForwardOnly); !rs.EOF_(); rs.MoveNext()) {
        conferirParada(parar);
        jet::ValorBruto v[6];
        rs.brutos(v, 6);
        const double recebida = numeroBruto(v[4]), baixada = numeroBruto(v[5]);
        const double a = recebida - baixada;
        if (!(a > 0))
            continue;
        aberto += a;
        // O recibo fica número (um texto por recibo custava mais que a linha); Nulo, NaN.
        const double recibo = v[0].tipo == jet::ValorBruto::Nulo ? std::nan("") : numeroBruto(v[0]);
        const bool funcionarioNulo = v[2].tipo != jet::ValorBruto::Inteiro;
        if (primeira || funcionarioNulo != funcionarioNuloAnterior || v[2].i != funcionarioAnterior) {
            funcionarioNuloAnterior = funcionarioNulo;
            funcionarioAnterior = v[2].i;
            if (funcionarioNulo) {
                textos[0] = vazio;
            } else {
                auto onde = nomesGuardados.constFind(v[2].i);
                if (onde == nomesGuardados.constEnd())
                    onde = nomesGuardados.insert(v[2].i, t.linhas.guardarTexto(nomes.value(v[2].i)));
                textos[0] = *onde;
            }
        }
        const bool codigoNulo = v[3].tipo != jet::ValorBruto::Texto;
        const std::string_view codigo = codigoNulo ? std::string_view() : std::string_view(v[3].p, static_cast<size_t>(v[3].n));
        if (primeira || codigoNulo != codigoNuloAnterior || codigo != codigoAnterior) {
            codigoNuloAnterior = codigoNulo;
            codigoAnterior.assign(codigo);
            if (codigoNulo) {
                textos[1] = textos[2] = vazio;
            } else {
                const auto [guardado, descricao] = codigos.buscar(codigo, [&] {
                    return std::pair{t.linhas.guardarTextoNovo(textoBruto(v[3])),
                                     descricoes.value(chaveDoCodigo(v[3], espaco), vazio)};
                });
                textos[1] = guardado;
                textos[2] = descricao;
            }
        }
        primeira = false;
        const double dia = numeroBruto(v[1]);
        if (!(dia == diaAnterior)) {
            diaAnterior = dia;
            diasAnterior = static_cast<double>(util::deNumeroJet(dia).date().daysTo(ate));
        }
        const double numeros[] = {recibo, dia, recebida, baixada, a, diasAnterior};
        t.linhas.acrescentarGuardados(textos, numeros);
        ++linhas;
        if (escoar && t.linhas.size() == kLinhasPorBloco)
            entregar(escoar, t.linhas);
    }
    t.totais = {QStringLiteral("Total em aberto nos recibos ") + util::fFormatarQuantidade(aberto),
                QStringLiteral("Linhas de recibo em aberto ") + QString::number(linhas)};
    return t;
}

TabelaAbertos porFuncionario(jet::Database &banco, const QDate &ate, const std::atomic<bool> *parar)
{
    // Primeiro cada recibo (o funcionário que o recebeu e o dia), pelo índice
    // FuncionarioRecibo, já na ordem do agrupamento; depois por funcionário.
    const Expressoes e(ate, QStringLiteral("V.Dia")), r(ate, QStringLiteral("R.Dia"));
    // O nome entra depois de agrupar: agrupar pelo nome comparava textos
    // (a ordem do Jet) em cada um dos recibos. O código dá um nome só.
    const QString sql =
        QStringLiteral(
            "SELECT G.Funcionario, F.Nome, G.Aberto, G.Recibos, G.Dia, G.F0, G.F1, G.F2, G.F3 FROM (SELECT "
            "R.Funcionario, Sum(R.Aberto) AS Aberto, Count(*) AS Recibos, Min(R.Dia) AS Dia, %1 FROM (SELECT "
            "V.Funcionario, V.Codigo, Min(V.Dia) AS Dia, Sum(%2) AS Aberto FROM Tabela_Vasilhames AS V WHERE %3 "
            "GROUP BY V.Funcionario, V.Codigo) AS R GROUP BY R.Funcionario) AS G LEFT JOIN TABELA_FUN AS F ON "
            "G.Funcionario = F.Codigo ORDER BY F.Nome, G.Funcionario")
            .arg(r.somasPorFaixa(QStringLiteral("R.Aberto"), QStringLiteral("F")), e.aberto, e.onde);
    TabelaAbertos t;
    t.legendas = legendasAbertos(VisaoAbertos::Funcionario);
    t.tipos = {T::Texto, T::Texto, T::Quantidade, T::Contagem, T::Data};
    t.tipos.insert(t.tipos.end(), kTiposFaixas.begin(), kTiposFaixas.end());
    t.linhas = CelulasAbertas(t.tipos);
    double aberto = 0;
    long recibos = 0;
    for (jet::Recordset rs = banco.OpenRecordset(sql, jet::dbOpenForwardOnly); !rs.EOF_(); rs.MoveNext()) {
        conferirParada(parar);
        const double a = rs.Fields(2).toDouble();
        aberto += a;
        recibos += rs.Fields(3).toLongLong();
        QString textos[] = {rs.Fields(0).toString(), rs.Fields(1).toString()};
        std::vector<double> numeros{a, rs.Fields(3).toDouble(), diaJet(rs.Fields(4))};
        for (int f = 5; f < 9; ++f)
            numeros.push_back(rs.Fields(f).toDouble());
        t.linhas.acrescentar(textos, numeros);
    }
    t.totais = {QStringLiteral("Total em aberto nos recibos ") + util::fFormatarQuantidade(aberto),
                QStringLiteral("Recibos em aberto ") + QString::number(recibos)};
    return t;
}

}  // namespace

QStringList legendasAbertos(VisaoAbertos visao)
{
    const QStringList faixas = {QStringLiteral("Até 7 dias"), QStringLiteral("8 a 30 dias"),
                                QStringLiteral("31 a 90 dias"), QStringLiteral("Mais de 90 dias")};
    switch (visao) {
    case VisaoAbertos::Recibo:
        return {QStringLiteral("Recibo"),      QStringLiteral("Dia"),       QStringLiteral("Funcionário"),
                QStringLiteral("Vasilhame"),   QStringLiteral("Descrição"), QStringLiteral("Qtd Recebida"),
                QStringLiteral("Qtd Baixada"), QStringLiteral("Em Aberto"), QStringLiteral("Dias")};
    case VisaoAbertos::Funcionario:
        return QStringList{QStringLiteral("Funcionário"), QStringLiteral("Nome"), QStringLiteral("Em Aberto"),
                           QStringLiteral("Recibos"), QStringLiteral("Mais Antigo")}
               + faixas;
    case VisaoAbertos::Vasilhame: break;
    }
    return QStringList{QStringLiteral("Vasilhame"), QStringLiteral("Descrição"),   QStringLiteral("Em Aberto"),
                       QStringLiteral("Recibos"),   QStringLiteral("Mais Antigo"), QStringLiteral("Mais Recente")}
           + faixas + QStringList{QStringLiteral("Estoque"), QStringLiteral("Diferença")};
}

std::optional<VisaoAbertos> visaoAbertosDe(const QString &nome)
{
    if (nome == QLatin1String("vasilhame"))
        return VisaoAbertos::Vasilhame;
    if (nome == QLatin1String("recibo"))
        return VisaoAbertos::Recibo;
    if (nome == QLatin1String("funcionario"))
        return VisaoAbertos::Funcionario;
    return std::nullopt;
}

QString tituloAbertos(VisaoAbertos visao, const QDate &ate)
{
    static const char *const porQue[] = {"por vasilhame", "por recibo", "por funcionário"};
    return QStringLiteral("Vasilhames em aberto em %1, %2")
        .arg(ate.toString(QStringLiteral("dd/MM/yyyy")), QString::fromUtf8(porQue[static_cast<int>(visao)]));
}

TabelaAbertos VasilhamesEmAberto(jet::Database &banco, const QDate &ate, VisaoAbertos visao,
                                 const std::atomic<bool> *parar, const EscoarLinhas &escoar)
{
    TabelaAbertos t = visao == VisaoAbertos::Recibo        ? porRecibo(banco, ate, parar, escoar)
                      : visao == VisaoAbertos::Funcionario ? porFuncionario(banco, ate, parar)
                                                           : porVasilhame(banco, ate, parar);
    if (escoar && !t.linhas.empty())
        entregar(escoar, t.linhas);
    return t;
}

}  // namespace query
