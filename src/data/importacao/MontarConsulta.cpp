#include "MontarConsulta.h"

#include "EstruturaJet.h"

#include <QStringList>
#include <functional>

namespace importacao {

namespace {

// Atributos das linhas de MSysQueries.
enum Atributo {
    kTipo = 1,
    kParametro = 2,
    kOpcoes = 3,
    kTabela = 5,
    kColuna = 6,
    kJuncao = 7,
    kOnde = 8,
    kAgrupar = 9,
    kHaving = 10,
    kOrdem = 11,
};
enum TipoConsulta {
    kSelecao = 1,
    kCriarTabela = 2,
    kAcrescentar = 3,
    kAtualizar = 4,
    kExcluir = 5,
    kCruzada = 6,
    kDefinicao = 7,
    kPassagem = 8,
    kUniao = 9
};
// Bits das opções.
enum { kTodas = 1, kDistinct = 2, kDistinctRow = 8, kTop = 16, kPercent = 32 };
// Colunas de uma referência cruzada.
enum { kValor = 0, kCabecalhoColuna = 1, kCabecalhoLinha = 2 };

QString tipoParametro(int tipoDao)
{
    switch (tipoDao) {
    case 1: return QStringLiteral("Bit");
    case 2: return QStringLiteral("Byte");
    case 3: return QStringLiteral("Short");
    case 4: return QStringLiteral("Long");
    case 5: return QStringLiteral("Currency");
    case 6: return QStringLiteral("Single");
    case 7: return QStringLiteral("Double");
    case 8: return QStringLiteral("DateTime");
    case 9: return QStringLiteral("Binary");
    case 11: return QStringLiteral("LongBinary");
    case 12: return QStringLiteral("Memo");
    case 15: return QStringLiteral("Guid");
    default: return QStringLiteral("Text");
    }
}

// Uma fonte do FROM já montada e as tabelas (ou apelidos) que ela cobre.
struct Fonte {
    QString texto;
    QStringList nomes;
    bool juncao = false;
};

QString juntar(const std::vector<LinhaConsulta> &linhas, int atributo, const QString &separador,
               const std::function<QString(const LinhaConsulta &)> &item)
{
    QStringList partes;
    for (const LinhaConsulta &l : linhas)
        if (l.atributo == atributo) {
            const QString p = item(l);
            if (!p.isEmpty())
                partes << p;
        }
    return partes.join(separador);
}

QString fromComJuncoes(const std::vector<LinhaConsulta> &linhas)
{
    std::vector<Fonte> fontes;
    for (const LinhaConsulta &l : linhas) {
        if (l.atributo != kTabela)
            continue;
        Fonte f;
        if (l.nome1.isEmpty())
            f.texto = QLatin1Char('(') + l.expressao + QLatin1Char(')');
        else
            f.texto = colchetes(l.nome1);
        if (!l.nome2.isEmpty())
            f.texto += QStringLiteral(" AS ") + colchetes(l.nome2);
        f.nomes << (l.nome2.isEmpty() ? l.nome1 : l.nome2);
        fontes.push_back(f);
    }
    auto achar = [&](const QString &nome) -> int {
        for (size_t i = 0; i < fontes.size(); ++i)
            if (fontes[i].nomes.contains(nome, Qt::CaseInsensitive))
                return static_cast<int>(i);
        return -1;
    };
    for (const LinhaConsulta &l : linhas) {
        if (l.atributo != kJuncao)
            continue;
        const int a = achar(l.nome1), b = achar(l.nome2);
        if (a < 0 || b < 0)
            continue;
        if (a == b) {
            // As duas já estão na mesma junção: a condição se soma à última.
            fontes[static_cast<size_t>(a)].texto += QStringLiteral(" AND (") + l.expressao + QLatin1Char(')');
            continue;
        }
        const char *tipo = l.bandeira == 2 ? " LEFT JOIN " : l.bandeira == 3 ? " RIGHT JOIN " : " INNER JOIN ";
        const Fonte &esq = fontes[static_cast<size_t>(a)], &dir = fontes[static_cast<size_t>(b)];
        Fonte nova;
        nova.texto = (esq.juncao ? QLatin1Char('(') + esq.texto + QLatin1Char(')') : esq.texto) + QLatin1String(tipo)
                     + (dir.juncao ? QLatin1Char('(') + dir.texto + QLatin1Char(')') : dir.texto)
                     + QStringLiteral(" ON ") + l.expressao;
        nova.nomes = esq.nomes + dir.nomes;
        nova.juncao = true;
        fontes.erase(fontes.begin() + std::max(a, b));
        fontes.erase(fontes.begin() + std::min(a, b));
        fontes.push_back(nova);
    }
    QStringList partes;
    for (const Fonte &f : fontes)
        partes << f.texto;
    return partes.join(QStringLiteral(", "));
}

QString comApelido(const LinhaConsulta &l)
{
    return l.nome1.isEmpty() ? l.expressao : l.expressao + QStringLiteral(" AS ") + colchetes(l.nome1);
}

QString ordem(const std::vector<LinhaConsulta> &linhas)
{
    const QString itens = juntar(linhas, kOrdem, QStringLiteral(", "), [](const LinhaConsulta &l) {
        return l.expressao
               + (l.nome1.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0 ? QStringLiteral(" DESC") : QString());
    });
    return itens.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + itens;
}

QString selecao(const std::vector<LinhaConsulta> &linhas, int opcoes, const QString &top, bool cruzada)
{
    QString sql = QStringLiteral("SELECT ");
    if (opcoes & kDistinct)
        sql += QStringLiteral("DISTINCT ");
    else if (opcoes & kDistinctRow)
        sql += QStringLiteral("DISTINCTROW ");
    if ((opcoes & kTop) && !top.isEmpty())
        sql += QStringLiteral("TOP ") + top + ((opcoes & kPercent) ? QStringLiteral(" PERCENT ") : QStringLiteral(" "));
    QString colunas = juntar(linhas, kColuna, QStringLiteral(", "), [&](const LinhaConsulta &l) {
        return !cruzada || l.bandeira == kCabecalhoLinha ? comApelido(l) : QString();
    });
    if (opcoes & kTodas)
        colunas = colunas.isEmpty() ? QStringLiteral("*") : QStringLiteral("*, ") + colunas;
    sql += colunas + QStringLiteral(" FROM ") + fromComJuncoes(linhas);
    const QString onde =
        juntar(linhas, kOnde, QStringLiteral(" AND "), [](const LinhaConsulta &l) { return l.expressao; });
    if (!onde.isEmpty())
        sql += QStringLiteral(" WHERE ") + onde;
    const QString grupo = juntar(linhas, kAgrupar, QStringLiteral(", "), [&](const LinhaConsulta &l) {
        return cruzada && l.bandeira == kCabecalhoColuna ? QString() : l.expressao;
    });
    if (!grupo.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + grupo;
    const QString having =
        juntar(linhas, kHaving, QStringLiteral(" AND "), [](const LinhaConsulta &l) { return l.expressao; });
    if (!having.isEmpty())
        sql += QStringLiteral(" HAVING ") + having;
    return sql + ordem(linhas);
}

}  // namespace

std::optional<QString> montarConsulta(const ConsultaAccess &c, QString &motivo)
{
    int tipo = 0, opcoes = 0;
    QString top;
    QStringList parametros;
    for (const LinhaConsulta &l : c.linhas) {
        if (l.atributo == kTipo)
            tipo = l.bandeira;
        else if (l.atributo == kOpcoes) {
            opcoes = l.bandeira;
            top = l.nome1;
        } else if (l.atributo == kParametro)
            parametros << colchetes(l.nome1) + QLatin1Char(' ') + tipoParametro(l.bandeira);
    }
    QString sql;
    switch (tipo) {
    case kSelecao: sql = selecao(c.linhas, opcoes, top, false); break;
    case kCruzada: {
        const QString valor = juntar(c.linhas, kColuna, QStringLiteral(", "), [](const LinhaConsulta &l) {
            return l.bandeira == kValor ? comApelido(l) : QString();
        });
        const QString pivo = juntar(c.linhas, kColuna, QStringLiteral(", "), [](const LinhaConsulta &l) {
            return l.bandeira == kCabecalhoColuna ? l.expressao : QString();
        });
        sql = QStringLiteral("TRANSFORM ") + valor + QLatin1Char(' ') + selecao(c.linhas, opcoes, top, true)
              + QStringLiteral(" PIVOT ") + pivo;
        break;
    }
    case kUniao: {
        QStringList partes;
        for (const LinhaConsulta &l : c.linhas)
            if (l.atributo == kTabela)
                partes << l.expressao.trimmed();
        sql = partes.join((opcoes & kDistinct) ? QStringLiteral(" UNION ") : QStringLiteral(" UNION ALL "))
              + ordem(c.linhas);
        break;
    }
    case kCriarTabela:
    case kAcrescentar:
    case kAtualizar:
    case kExcluir: motivo = QStringLiteral("consulta de ação"); return std::nullopt;
    case kDefinicao: motivo = QStringLiteral("consulta de definição de dados"); return std::nullopt;
    case kPassagem: motivo = QStringLiteral("consulta de passagem"); return std::nullopt;
    default: motivo = QStringLiteral("tipo de consulta %1").arg(tipo); return std::nullopt;
    }
    if (!parametros.isEmpty())
        sql = QStringLiteral("PARAMETERS ") + parametros.join(QStringLiteral(", ")) + QStringLiteral("; ") + sql;
    return sql;
}

}  // namespace importacao
