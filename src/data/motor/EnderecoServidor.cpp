#include "EnderecoServidor.h"

#include <QRegularExpression>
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

std::optional<EnderecoServidor> EnderecoServidor::deUrl(const QString &url, const QString &usuario)
{
    // Host entre colchetes (IPv6) ou sem ":" e "/"; a base é um nome só.
    static const QRegularExpression re(
        QStringLiteral(R"(^postgres(?:ql)?://(\[[^\]/]+\]|[^:/@\[\]]+)(?::(\d{1,5}))?/([^/?#]+)$)"));
    const auto m = re.match(url.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    EnderecoServidor e;
    e.host = QUrl::fromPercentEncoding(m.captured(1).toUtf8());
    if (e.host.startsWith(QLatin1Char('[')))
        e.host = e.host.mid(1, e.host.size() - 2);
    if (!m.captured(2).isEmpty()) {
        e.porta = m.captured(2).toInt();
        if (e.porta < 1 || e.porta > 65535)
            return std::nullopt;
    }
    e.base = QUrl::fromPercentEncoding(m.captured(3).toUtf8());
    e.usuario = usuario;
    return e;
}

QString EnderecoServidor::url() const
{
    const QString h = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']')
                                                       : QString::fromUtf8(QUrl::toPercentEncoding(host));
    // Tudo de uma vez: o %2F de um caminho não é lugar de argumento.
    return QStringLiteral("postgresql://%1:%2/%3").arg(h, QString::number(porta), QString::fromUtf8(QUrl::toPercentEncoding(base)));
}

QString EnderecoServidor::conninfo() const
{
    QString r = QStringLiteral("host=%1 port=%2 dbname=%3").arg(valorConninfo(host)).arg(porta).arg(valorConninfo(base));
    if (!usuario.isEmpty())
        r += QStringLiteral(" user=") + valorConninfo(usuario);
    // Nome do programa nas listas do servidor (pg_stat_activity).
    return r + QStringLiteral(" application_name='zelta-vasilhames' connect_timeout=10");
}

}  // namespace jet
