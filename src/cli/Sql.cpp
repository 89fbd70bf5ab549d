// zelta-cli sql: uma instrução pela camada de dados, linhas em texto
// separado por tabulações.
#include "Comum.h"

#include "app/Inicializacao.h"
#include "config/SenhaBanco.h"
#include "data/Camada_BaseDados.h"

#include <QDateTime>
#include <cmath>

namespace cli {

namespace {

// Um Single com os sete algarismos que ele tem (0.1, não 0.100000001490116).
QString textoNumero(double v, int algarismos)
{
    // Whole values below 10^algarismos print as integers: 3.0 with 7 gives "3". Everything else
    // uses 'g' with that many significant digits: 12345678.0 with 7 is not below 10^7 and gives
    // "1.234568e+07".
    if (v == std::trunc(v) && std::fabs(v) < std::pow(10.0, algarismos))
        return QString::number(static_cast<qint64>(v));
    return QString::number(v, 'g', algarismos);
}

QString textoCampo(const QVariant &v, int tipo)
{
    // Invalid and null values both print as an empty cell.
    if (!v.isValid() || v.isNull())
        return {};
    switch (tipo) {
    case jet::dbBoolean:
        // Booleans print as -1 and 0, the values Access uses for true and false.
        return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case jet::dbDate: {
        const QDateTime d = v.toDateTime();
        // Uma hora sem dia (30/12/1899) sai só como hora, como o Access a mostra.
        if (d.date() == QDate(1899, 12, 30) && d.time() != QTime(0, 0))
            return d.toString(QStringLiteral("HH:mm:ss"));
        // A time of exactly midnight is dropped, so a plain date prints as dd/MM/yyyy only.
        return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd/MM/yyyy"))
                                       : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    default:
        break;
    }
    // Float values keep 7 significant digits and Double keeps 15, so a float 0.1 read as
    // 0.100000001490116 prints as "0.1".
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return textoNumero(v.toDouble(), v.typeId() == QMetaType::Float ? 7 : 15);
    QString t = v.toString();
    // Tab, CR and LF are escaped so each record stays on one output line and its columns stay
    // aligned with the header.
    t.replace(QLatin1Char('\t'), QLatin1String("\\t")).replace(QLatin1Char('\r'), QLatin1String("\\r"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return t;
}

}  // namespace

int comandoSql(QStringList args)
{
    QString banco = opcao(args, QStringLiteral("--banco"));
    const QString senha = senhaDe(args, QStringLiteral("--senha"), "ZELTA_SENHA");
    if (args.size() != 1)
        return falha(QStringLiteral("Uso: zelta-cli sql [--banco ARQUIVO] [--senha SENHA|-] \"SQL\""));
    if (banco.isEmpty())
        banco = QStringLiteral("Zelta.mdb");
    // A mesma recusa da partida: o arquivo numa pasta de rede se corrompe.
    if (const QString recusa = app::recusaPastaDeRede(banco); !recusa.isEmpty())
        return falha(recusa);
    // A password given here replaces the configured connection text entirely with ";pwd=" plus the
    // password.
    QString conexao = senha.isEmpty() ? config::conexaoBanco() : QStringLiteral(";pwd=") + senha;
    QString sql = args.first();

    Camada_BaseDados camada;
    camada.BASE_Definir(banco, conexao, {.rotinaTrataErro = true});
    // Statements that return no rows are executed, and only the affected-row count is printed.
    if (!camada.BancoDados.DevolveLinhas(sql)) {
        camada.executar(sql, {.chamadorTrataErro = true});
        escrever(QString::number(camada.RegistrosAfetados));
        return 0;
    }
    auto rs = camada.ler(sql, {.chamadorTrataErro = true});
    // The first output line is the column names, tab-separated, followed by one line per record
    // until EOF_.
    QStringList cabecalho;
    for (int i = 0; i < rs->FieldCount(); ++i)
        cabecalho << rs->FieldName(i);
    escrever(cabecalho.join(QLatin1Char('\t')));
    for (; !rs->EOF_(); rs->MoveNext()) {
        QStringList linha;
        for (int i = 0; i < rs->FieldCount(); ++i)
            linha << textoCampo(rs->Fields(i), rs->FieldType(i));
        escrever(linha.join(QLatin1Char('\t')));
    }
    return 0;
}

}  // namespace cli
