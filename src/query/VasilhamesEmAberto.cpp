#include "VasilhamesEmAberto.h"
#include "SomasPorVasilhame.h"

#include "data/motor/dao/Motor.h"
#include "util/DataJet.h"
#include "util/Formatos.h"

#include <cmath>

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

const char *kOrigem = "(Tabela_Vasilhames AS V LEFT JOIN TABELA_PRO AS P ON V.Codigo_Vasilhame = P.Codigo) "
                      "LEFT JOIN TABELA_FUN AS F ON V.Funcionario = F.Codigo";
const QStringList kFaixas = {QStringLiteral("Até 7 dias"), QStringLiteral("8 a 30 dias"),
                             QStringLiteral("31 a 90 dias"), QStringLiteral("Mais de 90 dias")};

using T = TipoColunaAbertos;
const std::vector<T> kTiposFaixas(4, T::Quantidade);

TabelaAbertos porVasilhame(jet::Database &banco, const QDate &ate)
{
    TabelaAbertos t;
    t.legendas = QStringList{QStringLiteral("Vasilhame"), QStringLiteral("Descrição"),   QStringLiteral("Em Aberto"),
                             QStringLiteral("Recibos"),   QStringLiteral("Mais Antigo"), QStringLiteral("Mais Recente")}
                 + kFaixas + QStringList{QStringLiteral("Estoque"), QStringLiteral("Diferença")};
    t.tipos = {T::Texto, T::Texto, T::Quantidade, T::Contagem, T::Data, T::Data};
    t.tipos.insert(t.tipos.end(), kTiposFaixas.begin(), kTiposFaixas.end());
    t.tipos.insert(t.tipos.end(), {T::Quantidade, T::Quantidade});
    t.linhas = CelulasAbertas(t.tipos);
    double aberto = 0, estoque = 0;
    std::vector<SomaVasilhame> somas = somarAbertosPorVasilhame(banco, ate);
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

TabelaAbertos porRecibo(jet::Database &banco, const QDate &ate)
{
    const Expressoes e(ate, QStringLiteral("V.Dia"));
    const QString sql =
        QStringLiteral("SELECT V.Codigo, V.Dia, F.Nome, V.Codigo_Vasilhame, P.Descricao, V.Quantidade, %1, %2 "
                       "FROM %3 WHERE %4 ORDER BY V.Dia, V.Codigo, V.Codigo_Vasilhame")
            .arg(e.baixada, e.aberto, QLatin1String(kOrigem), e.onde);
    TabelaAbertos t;
    t.legendas = {QStringLiteral("Recibo"),      QStringLiteral("Dia"),       QStringLiteral("Funcionário"),
                  QStringLiteral("Vasilhame"),   QStringLiteral("Descrição"), QStringLiteral("Qtd Recebida"),
                  QStringLiteral("Qtd Baixada"), QStringLiteral("Em Aberto"), QStringLiteral("Dias")};
    t.tipos = {T::Texto,      T::Data,       T::Texto,      T::Texto,   T::Texto,
               T::Quantidade, T::Quantidade, T::Quantidade, T::Contagem};
    t.linhas = CelulasAbertas(t.tipos);
    double aberto = 0;
    for (jet::Recordset rs = banco.OpenRecordset(sql, jet::dbOpenForwardOnly); !rs.EOF_(); rs.MoveNext()) {
        const double a = rs.Fields(7).toDouble();
        aberto += a;
        const QVariant d = rs.Fields(1);
        QString textos[] = {rs.Fields(0).toString(), rs.Fields(2).toString(), rs.Fields(3).toString(),
                            rs.Fields(4).toString()};
        const double numeros[] = {diaJet(d), rs.Fields(5).toDouble(), rs.Fields(6).toDouble(), a,
                                  static_cast<double>(d.toDateTime().date().daysTo(ate))};
        t.linhas.acrescentar(textos, numeros);
    }
    t.totais = {QStringLiteral("Total em aberto nos recibos ") + util::fFormatarQuantidade(aberto),
                QStringLiteral("Linhas de recibo em aberto ") + QString::number(t.linhas.size())};
    return t;
}

TabelaAbertos porFuncionario(jet::Database &banco, const QDate &ate)
{
    // Primeiro cada recibo (o funcionário que o recebeu e o dia), depois por funcionário.
    const Expressoes e(ate, QStringLiteral("V.Dia")), r(ate, QStringLiteral("R.Dia"));
    const QString sql =
        QStringLiteral(
            "SELECT R.Funcionario, F.Nome, Sum(R.Aberto), Count(*), Min(R.Dia), %1 FROM (SELECT V.Funcionario, "
            "V.Codigo, Min(V.Dia) AS Dia, Sum(%2) AS Aberto FROM Tabela_Vasilhames AS V WHERE %3 GROUP BY "
            "V.Codigo, V.Funcionario) AS R LEFT JOIN TABELA_FUN AS F ON R.Funcionario = F.Codigo "
            "GROUP BY R.Funcionario, F.Nome ORDER BY F.Nome, R.Funcionario")
            .arg(r.somasPorFaixa(QStringLiteral("R.Aberto")), e.aberto, e.onde);
    TabelaAbertos t;
    t.legendas = QStringList{QStringLiteral("Funcionário"), QStringLiteral("Nome"), QStringLiteral("Em Aberto"),
                             QStringLiteral("Recibos"), QStringLiteral("Mais Antigo")}
                 + kFaixas;
    t.tipos = {T::Texto, T::Texto, T::Quantidade, T::Contagem, T::Data};
    t.tipos.insert(t.tipos.end(), kTiposFaixas.begin(), kTiposFaixas.end());
    t.linhas = CelulasAbertas(t.tipos);
    double aberto = 0;
    long recibos = 0;
    for (jet::Recordset rs = banco.OpenRecordset(sql, jet::dbOpenForwardOnly); !rs.EOF_(); rs.MoveNext()) {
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

TabelaAbertos VasilhamesEmAberto(jet::Database &banco, const QDate &ate, VisaoAbertos visao)
{
    switch (visao) {
    case VisaoAbertos::Recibo: return porRecibo(banco, ate);
    case VisaoAbertos::Funcionario: return porFuncionario(banco, ate);
    case VisaoAbertos::Vasilhame: break;
    }
    return porVasilhame(banco, ate);
}

}  // namespace query
