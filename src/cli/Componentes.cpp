// zelta-cli componentes: o registro dos componentes e, com --atualizar, a
// mesma atualização da janela de atualizações.
#include "Comum.h"

#include "updates/AtualizarMarcados.h"
#include "updates/InformacoesVersao.h"
#include "util/Ambiente.h"

#include <QCoreApplication>
#include <QDir>

namespace cli {

namespace {
// Gives the "Sim"/"Não" text used in the Controlar and Obrigatoria columns of the tab-separated
// listing.
QString simNao(bool v)
{
    return v ? QStringLiteral("Sim") : QStringLiteral("Não");
}
}  // namespace

// Starts from the stored update settings, lets --servidor and --chave replace them, and strips
// --atualizar. Whatever is left is taken as component names.
int comandoComponentes(QStringList args)
{
    updates::ConfiguracaoAtualizacoes configuracao = updates::lerConfiguracaoAtualizacoes();
    if (args.contains(QStringLiteral("--servidor")))
        configuracao.servidor = opcao(args, QStringLiteral("--servidor"));
    if (args.contains(QStringLiteral("--chave")))
        configuracao.chavePublica = opcao(args, QStringLiteral("--chave"));
    const bool atualizar = args.removeAll(QStringLiteral("--atualizar")) > 0;
    // Without --atualizar any leftover argument is an error, so component names are accepted only
    // together with an update.
    if (!atualizar && !args.isEmpty())
        return falha(QStringLiteral("Argumento inesperado: %1").arg(args.first()));

    const QString executavel =
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + util::Ambiente().nomeExecutavel;
    // The registry is built from the system folders under the current directory and the executable
    // beside the application binary. It is registered before any name is marked or any version is
    // checked.
    updates::ClassAtualizacoes registro(updates::pastasDoSistema(QDir::currentPath()), configuracao, executavel);
    registro.Registrar();
    // Os nomes pedidos entram no controle como o diálogo de impressão os marca.
    for (const QString &nome : args) {
        // A name the registry does not know ends the command with exit 1 before anything is listed
        // or downloaded.
        if (!registro.Controlar(nome, true, false, true, true))
            return falha(QStringLiteral("Componente não registrado: %1").arg(nome));
    }
    registro.VerificarAtualizacoes(true);

    escrever(QStringLiteral("Titulo\tArquivo\tCaminhoLocal\tVersaoMinima\tVersaoAtual\tControlar\tObrigatoria"));
    // Each row shows the local path and the version read from that local file, next to the minimum
    // version required.
    for (const updates::Componente &c : registro.linhas())
        escrever(QStringList{c.Titulo, c.Arquivo, registro.arquivoLocal(c), c.VersaoMinima,
                             updates::fVersaoProduto(registro.arquivoLocal(c)), simNao(c.Controlar),
                             simNao(c.Obrigatoria)}
                     .join(QLatin1Char('\t')));
    if (!atualizar)
        return 0;
    std::vector<updates::Componente> copia = registro.FiltraItensControlados();
    std::vector<updates::ItemMarcado> marcados;
    for (const updates::Componente &c : copia) {
        const bool pedido = std::any_of(args.begin(), args.end(),
                                        [&](const QString &n) { return updates::chaveArquivo(n) == c.Arquivo; });
        // With no names given, only mandatory components are marked. With names, only the named
        // ones are marked, matched through chaveArquivo against Arquivo, whether mandatory or not.
        if (args.isEmpty() ? c.Obrigatoria : pedido)
            marcados.push_back({c.ID, c.Titulo});
    }
    const bool ok = updates::atualizarMarcados(registro, copia, marcados, [&](int id, const QString &situacao) {
        // The download progress message is dropped. Every other situation is printed as "Título:
        // texto", with CRLF turned into plain newlines.
        if (situacao == QLatin1String("Baixando o arquivo..."))
            return;
        const auto c = std::find_if(copia.begin(), copia.end(), [id](const updates::Componente &x) { return x.ID == id; });
        escrever(c->Titulo + QStringLiteral(": ") + QString(situacao).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    });
    // Exit code 1 when atualizarMarcados reports that the update did not go through.
    return ok ? 0 : 1;
}

}  // namespace cli
