// zelta-cli servidor: para onde os dados da loja vão quando várias estações
// trabalham juntas (migrar) e onde eles estão agora (estado).
#include "Comum.h"

#include "app/LevarParaServidor.h"
#include "config/SenhaBanco.h"
#include "data/motor/dao/ArquivoDeVinculo.h"
#include "data/motor/postgres/ArmazenamentoPostgres.h"
#include "data/motor/postgres/ConexaoPostgres.h"
#include "data/motor/postgres/EsquemaJetPostgres.h"
#include "util/SistemaArquivos.h"

#include <QFileInfo>

namespace cli {

namespace {

// --usuario is taken out first. After that, exactly one argument must remain, the address. Zero or
// two or more give nullopt, which the callers report as usage.
std::optional<jet::EnderecoServidor> enderecoDe(QStringList &args)
{
    const QString usuario = opcao(args, QStringLiteral("--usuario"));
    if (args.size() != 1)
        return std::nullopt;
    return jet::EnderecoServidor::deUrl(args.front(), usuario);
}

int migrar(QStringList args)
{
    const QString banco = opcao(args, QStringLiteral("--banco"));
    const auto endereco = enderecoDe(args);
    if (!endereco)
        return falha(QStringLiteral("Uso: zelta-cli servidor migrar [--banco ARQUIVO] ENDEREÇO [--usuario U]\n"
                                    "ENDEREÇO: o que o libpq aceita, como postgresql://HOST[:PORTA]/BASE, "
                                    "postgresql:///BASE?host=/run/postgresql ou \"service=NOME\"."));
    // With no --banco, Zelta.mdb in the current directory is used.
    const QString arquivo = banco.isEmpty() ? QStringLiteral("Zelta.mdb") : banco;
    // A file that is already a link to a server is refused, so the same data is never migrated
    // twice.
    if (jet::ehArquivoDeVinculo(arquivo))
        return falha(QStringLiteral("Os dados de %1 já estão num servidor.").arg(arquivo));
    const app::LojaNoServidor loja = app::levarParaServidor(arquivo, config::conexaoBanco(), *endereco);
    const dados::ResumoMigracao &resumo = loja.resumo;
    // One tab-separated line per table: name, row count and how many summed columns were checked.
    for (const dados::TabelaMigrada &t : resumo.tabelas)
        escrever(QStringLiteral("%1\t%2 linhas\t%3 somas conferidas").arg(t.nome).arg(t.linhas).arg(t.colunasSomadas));
    escrever(QStringLiteral("%1 tabelas, %2 consultas gravadas e %3 vínculos copiados para %4.")
                 .arg(QString::number(resumo.tabelas.size()), QString::number(resumo.consultas),
                      QString::number(resumo.vinculos), endereco->url()));
    // After migration the original file name holds the link, and the old data lives at the path
    // returned in copiaDoArquivo.
    escrever(QStringLiteral("%1 agora aponta para o servidor; os dados de antes estão em %2.").arg(arquivo, loja.copiaDoArquivo));
    return 0;
}

int estado(QStringList args)
{
    const QString banco = opcao(args, QStringLiteral("--banco"));
    // Made absolute so the report shows where the file really is, even when given as a relative
    // name.
    const QString arquivo = QFileInfo(banco.isEmpty() ? QStringLiteral("Zelta.mdb") : banco).absoluteFilePath();
    // The server branch runs only when no address is given and the file is a link. Any other case
    // reports the local file, and then optionally probes the address.
    if (args.isEmpty() && jet::ehArquivoDeVinculo(arquivo)) {
        // O vínculo diz onde os dados estão; abri-lo confere a senha e o servidor.
        jet::Database db = jet::Workspace::padrao().OpenDatabase(arquivo, false, false, config::conexaoBanco());
        const auto servidor = std::dynamic_pointer_cast<jet::ArmazenamentoPostgres>(db.conexao());
        escrever(QStringLiteral("Dados no servidor %1 (vínculo em %2)").arg(servidor->conexao().endereco().url(), arquivo));
        // The first cell of SELECT version() proves the connection works and shows what the server
        // reports.
        escrever(QStringLiteral("Servidor responde: %1")
                     .arg(servidor->conexao().executar(QStringLiteral("SELECT version()")).texto(0, 0)));
        const QString aviso = servidor->avisoDaAbertura();
        // An empty warning from opening means the Jet functions on the server match; their
        // signature is shown instead.
        escrever(aviso.isEmpty()
                     ? QStringLiteral("Funções do Jet no servidor: em dia (%1)").arg(jet::assinaturaEsquemaJet())
                     : aviso);
        return 0;
    }
    // A non-empty result names the network file system the path sits on, and is shown in brackets
    // after the path.
    const QString rede = util::sistemaDeRedeDoCaminho(arquivo);
    escrever(QStringLiteral("Dados no arquivo local %1%2").arg(arquivo, rede.isEmpty() ? QString() : QStringLiteral(" (pasta de rede: %1)").arg(rede)));
    if (args.isEmpty())
        return 0;
    // Com o endereço de um servidor: ele responde?
    const auto endereco = enderecoDe(args);
    if (!endereco)
        return falha(QStringLiteral("Uso: zelta-cli servidor estado [--banco ARQUIVO] [postgresql://HOST[:PORTA]/BASE "
                                    "[--usuario U]]"));
    // A direct connection, not through a link file, using the workspace's busy timeout.
    jet::ConexaoPostgres con(*endereco, jet::Workspace::padrao().tempoOcupadoMs());
    escrever(QStringLiteral("Servidor %1 responde: %2")
                 .arg(endereco->url(), con.executar(QStringLiteral("SELECT version()")).texto(0, 0)));
    return 0;
}

}  // namespace

int comandoServidor(QStringList args)
{
    // Runs before the subcommand is read, so neither migrar nor estado ever sees an address with a
    // password. Only arguments containing '=' or '@' are passed to trazSenha. std::as_const keeps
    // the range loop from detaching the shared QStringList.
    for (const QString &arg : std::as_const(args))
        if (arg.contains(QLatin1Char('=')) || arg.contains(QLatin1Char('@')))
            if (jet::EnderecoServidor::trazSenha(arg))
                return falha(QStringLiteral("A senha do servidor não vai no endereço (ficaria no vínculo e à vista no ps): "
                                            "ponha-a no ~/.pgpass, modo 600, e tire-a do endereço."));
    // The subcommand is taken off the list, so migrar and estado get only their own arguments. An
    // empty list falls through to the usage message.
    const QString sub = args.isEmpty() ? QString() : args.takeFirst();
    if (sub == QLatin1String("migrar"))
        return migrar(args);
    if (sub == QLatin1String("estado"))
        return estado(args);
    return falha(QStringLiteral("Uso: zelta-cli servidor migrar|estado ..."));
}

}  // namespace cli
