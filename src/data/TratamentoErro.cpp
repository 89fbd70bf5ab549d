#include "TratamentoErro.h"

#include "data/motor/comum/ErroJet.h"
#include "util/Mensagem.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace mod_TratamentoErro {

namespace {

QString agora()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

QString textoDoErro(int numero)
{
    return textoErro(numero, jet::descricaoPadrao(numero));
}

// Grava uma entrada; devolve a mensagem de erro ou vazio.
QString gravar(const QString &pasta, const QString &tipo, const QString &linha)
{
    if (!QDir().mkpath(pasta))
        return textoDoErro(jet::erro::CaminhoNaoEncontrado);
    QFile arquivo(pasta + QStringLiteral("Log_") + tipo + QStringLiteral(".txt"));
    if (!arquivo.open(QIODevice::Append | QIODevice::WriteOnly))
        return textoDoErro(jet::erro::ErroAcessoCaminho);
    const QByteArray bytes = (QStringLiteral("\r\n") + linha + QStringLiteral("\r\n")).toUtf8();
    if (arquivo.write(bytes) != bytes.size())
        return textoDoErro(jet::erro::DiscoCheio);
    return {};
}

// Uma entrada do log com o momento dado (o do relato, não o de agora).
void gravarEntrada(const DestinoLog &destino, const QString &tipo, const QString &texto, const QString &momento)
{
    // Sem pasta de trabalho ainda (erro antes da partida): a pasta corrente.
    const QString caminho =
        destino.ambiente.caminhoSistema.isEmpty() ? QDir::currentPath() : destino.ambiente.caminhoSistema;
    const QString pasta = util::pastaComSeparador(caminho) + QStringLiteral("LOGs/");
    const QString linha =
        (momento.isEmpty() ? QString() : momento + QLatin1Char(' ')) + semSegredos(texto, destino.conexaoBanco);
    const QString falha = gravar(pasta, tipo, linha);
    if (!falha.isEmpty())
        fMensagem(falha + QStringLiteral("! (mod_TratamentoErro.sub_Grava_Log)"), msg::vbCritical);
}
}  // namespace

QString semSegredos(const QString &texto, const QString &conexaoBanco)
{
    QString t = texto;
    if (!conexaoBanco.isEmpty())
        t.remove(conexaoBanco);
    static const QRegularExpression pwd(QStringLiteral("(PWD=)[^;\\s]*"), QRegularExpression::CaseInsensitiveOption);
    t.replace(pwd, QStringLiteral("\\1"));
    return t;
}

void Sub_MsgErr_GravaLog(const DestinoLog &destino, const QString &texto, const QString &rotina)
{
    // O momento do relato, não o de quando a caixa foi fechada.
    const QString momento = agora();
    fMensagem(texto + QStringLiteral("!\r\n(") + rotina + QLatin1Char(')'), msg::vbCritical);
    gravarEntrada(destino, QStringLiteral("Err"),
                  texto + QStringLiteral("! (") + destino.ambiente.nomeExecutavel + QLatin1Char(':') + rotina
                      + QLatin1Char(')'),
                  momento);
}

void sub_Grava_Log(const DestinoLog &destino, const QString &tipo, const QString &texto, bool comData, bool novaData)
{
    // Fora de um relato não há momento guardado: a data é sempre a de agora.
    (void)novaData;
    gravarEntrada(destino, tipo, texto, comData ? agora() : QString());
}

}  // namespace mod_TratamentoErro

QString textoErro(int numero, const QString &descricao)
{
    return QStringLiteral("Ocorreu o erro %1 - %2").arg(numero).arg(descricao);
}
