// zelta-cli servidor: para onde os dados da loja vão quando várias estações
// trabalham juntas (migrar) e onde eles estão agora (estado).
#include "Comum.h"

#include "config/SenhaBanco.h"
#include "data/MigracaoServidor.h"
#include "data/motor/ConexaoPostgres.h"
#include "util/SistemaArquivos.h"

#include <QFileInfo>

namespace cli {

namespace {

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
        return falha(QStringLiteral("Uso: zelta-cli servidor migrar [--banco ARQUIVO] postgresql://HOST[:PORTA]/BASE "
                                    "[--usuario U]"));
    jet::Database origem = jet::Workspace::padrao().OpenDatabase(banco.isEmpty() ? QStringLiteral("Zelta.mdb") : banco,
                                                                 false, false, config::conexaoBanco());
    jet::ConexaoPostgres destino(*endereco, jet::Workspace::padrao().tempoOcupadoMs());
    const dados::ResumoMigracao resumo = dados::migrarParaServidor(origem, destino);
    for (const dados::TabelaMigrada &t : resumo.tabelas)
        escrever(QStringLiteral("%1\t%2 linhas\t%3 somas conferidas").arg(t.nome).arg(t.linhas).arg(t.colunasSomadas));
    escrever(QStringLiteral("%1 tabelas, %2 consultas gravadas e %3 vínculos copiados para %4.")
                 .arg(QString::number(resumo.tabelas.size()), QString::number(resumo.consultas),
                      QString::number(resumo.vinculos), endereco->url()));
    return 0;
}

int estado(QStringList args)
{
    const QString banco = opcao(args, QStringLiteral("--banco"));
    const QString arquivo = QFileInfo(banco.isEmpty() ? QStringLiteral("Zelta.mdb") : banco).absoluteFilePath();
    const QString rede = util::sistemaDeRedeDoCaminho(arquivo);
    escrever(QStringLiteral("Dados no arquivo local %1%2").arg(arquivo, rede.isEmpty() ? QString() : QStringLiteral(" (pasta de rede: %1)").arg(rede)));
    if (args.isEmpty())
        return 0;
    // Com o endereço de um servidor: ele responde?
    const auto endereco = enderecoDe(args);
    if (!endereco)
        return falha(QStringLiteral("Uso: zelta-cli servidor estado [--banco ARQUIVO] [postgresql://HOST[:PORTA]/BASE "
                                    "[--usuario U]]"));
    jet::ConexaoPostgres con(*endereco, jet::Workspace::padrao().tempoOcupadoMs());
    escrever(QStringLiteral("Servidor %1 responde: %2")
                 .arg(endereco->url(), con.executar(QStringLiteral("SELECT version()")).texto(0, 0)));
    return 0;
}

}  // namespace

int comandoServidor(QStringList args)
{
    const QString sub = args.isEmpty() ? QString() : args.takeFirst();
    if (sub == QLatin1String("migrar"))
        return migrar(args);
    if (sub == QLatin1String("estado"))
        return estado(args);
    return falha(QStringLiteral("Uso: zelta-cli servidor migrar|estado ..."));
}

}  // namespace cli
