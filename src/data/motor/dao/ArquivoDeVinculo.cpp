#include "data/motor/dao/ArquivoDeVinculo.h"

#include "data/motor/sqlite/Conexao.h"
#include "data/motor/dao/Motor.h"
#include "data/motor/sqlite/ArquivoSqlite.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace jet {

namespace {

constexpr const char *kTabela = "MSysServidor";

}  // namespace

bool ehArquivoDeVinculo(const QString &caminho)
{
    return arquivoTemTabela(caminho, QLatin1String(kTabela));
}

std::optional<EnderecoServidor> servidorDoVinculo(Conexao &con)
{
    if (!con.tabelaNativaExiste(QLatin1String(kTabela)))
        return std::nullopt;
    // Vínculos de antes das opções do libpq não têm a coluna Opcoes.
    Comando c = con.preparar(QStringLiteral("SELECT * FROM MSysServidor"));
    if (!c.passo())
        return std::nullopt;
    return EnderecoServidor{c.texto(0), static_cast<int>(c.inteiro(1)), c.texto(2), c.texto(3),
                            c.colunas() > 4 ? c.texto(4) : QString()};
}

QString trocarPorVinculo(const QString &arquivo, const EnderecoServidor &endereco)
{
    const QFileInfo info(arquivo);
    const QString novo = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".vinculo");
    QString copia = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".antes-do-servidor.")
                    + info.suffix();
    if (QFileInfo::exists(copia))
        copia = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".antes-do-servidor-")
                + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss.")) + info.suffix();
    // Só com o arquivo exclusivo: uma estação que o tivesse aberto seguiria
    // gravando no arquivo de antes, e o diário dela cairia no vínculo.
    const std::shared_ptr<Conexao> dados = Workspace::padrao().conexaoPara(arquivo, true);
    QFile::remove(novo);
    {
        // O vínculo recebe a senha de entrada do arquivo de dados, tal como está.
        Database db = Workspace::padrao().CreateDatabase(novo, QString());
        auto con = std::dynamic_pointer_cast<Conexao>(db.conexao());
        con->executar(QStringLiteral("ATTACH DATABASE ? AS dados"), {arquivo.toUtf8()}, Verbo::Outro);
        con->executarNativo(QStringLiteral("INSERT INTO MSysSenha SELECT Sal, Hash, Iteracoes FROM dados.MSysSenha"));
        con->executarNativo(QStringLiteral("DETACH DATABASE dados"));
        con->executarNativo(QStringLiteral(
            "CREATE TABLE MSysServidor (Host TEXT NOT NULL, Porta INTEGER NOT NULL, Base TEXT NOT NULL, Usuario TEXT, "
            "Opcoes TEXT)"));
        con->executar(QStringLiteral("INSERT INTO MSysServidor (Host, Porta, Base, Usuario, Opcoes) VALUES (?, ?, ?, ?, ?)"),
                      {endereco.host.toUtf8(), qint64(endereco.porta), endereco.base.toUtf8(), endereco.usuario.toUtf8(),
                       endereco.opcoes.toUtf8()},
                      Verbo::Insert);
    }
    dados->prepararTrocaDeNome();
    if (!QFile::rename(arquivo, copia))
        throw ErroJet(erro::ErroDiscoRede, descricaoPadrao(erro::ErroDiscoRede));
    if (!QFile::rename(novo, arquivo)) {
        QFile::rename(copia, arquivo);
        throw ErroJet(erro::ErroDiscoRede, descricaoPadrao(erro::ErroDiscoRede));
    }
    // O diário do arquivo antigo já foi gravado nele; o do vínculo fica com o vínculo.
    for (const char *sufixo : {"-wal", "-shm"})
        QFile::remove(novo + QLatin1String(sufixo));
    return copia;
}

}  // namespace jet
