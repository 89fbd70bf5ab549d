#include "data/motor/postgres/EnderecoServidor.h"

#include <libpq-fe.h>

#include <QUrl>

namespace jet {

namespace {

// Valor do conninfo: entre aspas simples, com \ e ' escapados.
QString valorConninfo(const QString &v)
{
    QString r = v;
    r.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

}  // namespace

namespace {

// As palavras do texto, como o libpq as leu; vazio quando ele não o lê.
QList<QPair<QString, QString>> palavrasDoLibpq(const QString &texto)
{
    QList<QPair<QString, QString>> palavras;
    char *erro = nullptr;
    PQconninfoOption *opcoes = PQconninfoParse(texto.trimmed().toUtf8().constData(), &erro);
    PQfreemem(erro);
    if (!opcoes)
        return palavras;
    for (const PQconninfoOption *o = opcoes; o->keyword; ++o)
        if (o->val && *o->val)
            palavras.append({QString::fromUtf8(o->keyword), QString::fromUtf8(o->val)});
    PQconninfoFree(opcoes);
    return palavras;
}

}  // namespace

bool EnderecoServidor::trazSenha(const QString &texto)
{
    for (const auto &[chave, valor] : palavrasDoLibpq(texto))
        if (chave == QLatin1String("password"))
            return true;
    return false;
}

std::optional<EnderecoServidor> EnderecoServidor::deUrl(const QString &url, const QString &usuario)
{
    const auto palavras = palavrasDoLibpq(url);
    if (palavras.isEmpty())
        return std::nullopt;
    EnderecoServidor e;
    e.porta = 0;
    for (const auto &[chave, valor] : palavras) {
        if (chave == QLatin1String("password"))
            return std::nullopt;
        if (chave == QLatin1String("host") || (chave == QLatin1String("hostaddr") && e.host.isEmpty()))
            e.host = valor;
        else if (chave == QLatin1String("port")) {
            bool ok = false;
            e.porta = valor.toInt(&ok);
            if (!ok || e.porta < 1 || e.porta > 65535)
                return std::nullopt;
        } else if (chave == QLatin1String("dbname"))
            e.base = valor;
        else if (chave == QLatin1String("user"))
            e.usuario = valor;
        // O nome do programa e o tempo de conexão são os do programa.
        else if (chave != QLatin1String("application_name") && chave != QLatin1String("connect_timeout")
                 && chave != QLatin1String("hostaddr"))
            e.opcoes += (e.opcoes.isEmpty() ? QString() : QStringLiteral(" ")) + chave + QLatin1Char('=') + valorConninfo(valor);
    }
    // Sem máquina nem serviço, o libpq iria ao socket padrão: vale, como nele.
    if (!usuario.isEmpty())
        e.usuario = usuario;
    if (e.porta == 0 && !e.opcoes.contains(QLatin1String("service=")))
        e.porta = 5432;
    return e;
}

QString EnderecoServidor::url() const
{
    const QString h = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']')
                                                       : QString::fromUtf8(QUrl::toPercentEncoding(host));
    // Tudo de uma vez: o %2F de um caminho não é lugar de argumento.
    QString u = QStringLiteral("postgresql://%1%2/%3")
                    .arg(h, porta > 0 ? QLatin1Char(':') + QString::number(porta) : QString(),
                         QString::fromUtf8(QUrl::toPercentEncoding(base)));
    // As outras palavras vão na consulta da URI, como o libpq as lê.
    QStringList consulta;
    for (const auto &[chave, valor] : palavrasDoLibpq(opcoes))
        consulta << chave + QLatin1Char('=') + QString::fromUtf8(QUrl::toPercentEncoding(valor));
    return consulta.isEmpty() ? u : u + QLatin1Char('?') + consulta.join(QLatin1Char('&'));
}

QString EnderecoServidor::conninfo() const
{
    QStringList partes;
    if (!host.isEmpty())
        partes << QStringLiteral("host=") + valorConninfo(host);
    if (porta > 0)
        partes << QStringLiteral("port=%1").arg(porta);
    if (!base.isEmpty())
        partes << QStringLiteral("dbname=") + valorConninfo(base);
    if (!usuario.isEmpty())
        partes << QStringLiteral("user=") + valorConninfo(usuario);
    // As outras palavras já vêm como o libpq as leu, com os valores entre aspas.
    if (!opcoes.isEmpty())
        partes << opcoes;
    QString r = partes.join(QLatin1Char(' '));
    // Nome do programa nas listas do servidor (pg_stat_activity).
    return r + QStringLiteral(" application_name='zelta-vasilhames' connect_timeout=10");
}

}  // namespace jet
