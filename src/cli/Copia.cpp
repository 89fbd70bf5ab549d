// zelta-cli copia e restaurar: as cópias de segurança do banco da loja
// (arquivo ou servidor), conferidas, e a volta de uma delas.
#include "Comum.h"

#include "app/FazerCopia.h"
#include "config/SenhaBanco.h"
#include "data/motor/dao/Motor.h"
#include "util/Ambiente.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

namespace {

// Adds up the row counts of every table; tables with 10 and 5 rows give "2 tabelas, 15 linhas".
// The sum is 64-bit, so large databases do not overflow it.
QString totais(const jet::LinhasPorTabela &linhas)
{
    qint64 soma = 0;
    for (const jet::LinhasTabela &t : linhas)
        soma += t.linhas;
    return QStringLiteral("%1 tabelas, %2 linhas").arg(linhas.size()).arg(soma);
}

// The warning goes to stderr and names only the copy's file name, so stdout keeps nothing but the
// results.
void avisarSemResumo(const QString &copia)
{
    std::fprintf(stderr, "%s\n",
                 QStringLiteral("Aviso: sem o resumo %1.sha256 ao lado da cópia, só a estrutura dela foi conferida.")
                     .arg(QFileInfo(copia).fileName())
                     .toUtf8()
                     .constData());
}

// Without --banco the default Zelta.mdb is resolved against the current directory; the result is
// always absolute.
QString bancoDe(QStringList &args)
{
    const QString banco = opcao(args, QStringLiteral("--banco"));
    return QFileInfo(banco.isEmpty() ? QStringLiteral("Zelta.mdb") : banco).absoluteFilePath();
}

}  // namespace

int comandoCopia(QStringList args)
{
    const QString conferir = opcao(args, QStringLiteral("--conferir"));
    // --conferir alone only checks an existing copy. Together with any other argument it falls
    // through to the usage error below.
    if (!conferir.isEmpty() && args.isEmpty()) {
        const dados::CopiaConferida c = dados::conferirCopia(conferir);
        for (const jet::LinhasTabela &t : c.linhas)
            escrever(QStringLiteral("%1\t%2").arg(t.tabela).arg(t.linhas));
        if (c.semResumo)
            avisarSemResumo(conferir);
        escrever(QStringLiteral("Cópia conferida: %1.").arg(totais(c.linhas)));
        return 0;
    }
    const QString banco = bancoDe(args);
    const QString destino = opcao(args, QStringLiteral("--destino"));
    const QString manterTexto = opcao(args, QStringLiteral("--manter"));
    bool ok = true;
    // An absent --manter is passed on as 0; the usage text says this means the configured count,
    // or 30.
    const int manter = manterTexto.isEmpty() ? 0 : manterTexto.toInt(&ok);
    // Rejects leftover arguments, --conferir mixed with other options, a non-number, and --manter
    // below 1. "--manter 0" fails, while leaving the option out passes 0.
    if (!args.isEmpty() || !conferir.isEmpty() || !ok || (!manterTexto.isEmpty() && manter < 1))
        return falha(QStringLiteral("Uso: zelta-cli copia [--banco ARQUIVO] [--destino PASTA] [--manter N]\n"
                                    "     zelta-cli copia --conferir COPIA\n"
                                    "N: quantas cópias guardar, de 1 em diante (padrão: o configurado, ou 30)."));
    const dados::CopiaFeita feita =
        app::fazerCopiaDeSeguranca(banco, util::pastaComSeparador(QDir::currentPath()), destino, manter, {});
    escrever(QStringLiteral("Cópia conferida: %1 (%2, %3 MB)")
                 .arg(feita.arquivo, totais(feita.linhas),
                      QString::number(feita.bytes / 1048576.0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','))));
    for (const QString &apagada : feita.apagadas)
        escrever(QStringLiteral("Apagada, mais antiga que as que ficam: %1").arg(apagada));
    return 0;
}

int comandoRestaurar(QStringList args)
{
    const QString banco = bancoDe(args);
    // --banco has already been removed, so exactly one argument must remain: the copy to restore.
    if (args.size() != 1)
        return falha(QStringLiteral("Uso: zelta-cli restaurar [--banco ARQUIVO] COPIA"));
    const QString copia = QFileInfo(args.front()).absoluteFilePath();
    const dados::RestauracaoFeita r =
        dados::restaurarCopia(copia, banco, config::conexaoBanco(), jet::Workspace::padrao().tempoOcupadoMs());
    if (r.copia.semResumo)
        avisarSemResumo(copia);
    escrever(QStringLiteral("Cópia conferida: %1.").arg(totais(r.copia.linhas)));
    // For a server copy the previous base is always reported by its name on the server. For a
    // file, an empty anterior means nothing was set aside, so no line is printed.
    if (r.copia.servidor)
        escrever(QStringLiteral("A base de antes ficou no servidor como %1.").arg(r.anterior));
    else if (!r.anterior.isEmpty())
        escrever(QStringLiteral("O banco de antes ficou em %1.").arg(r.anterior));
    escrever(QStringLiteral("%1 restaurado de %2.").arg(banco, copia));
    return 0;
}

}  // namespace cli
