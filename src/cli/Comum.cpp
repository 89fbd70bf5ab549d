/*
 * Shared helpers for the zelta-cli commands. Errors go to stderr as UTF-8 lines and yield exit
 * code 1, and results go to stdout one line at a time. Options are consumed from the argument
 * list, so each command can treat whatever is left as unexpected.
 */
#include "Comum.h"

#include "data/TratamentoErro.h"

namespace cli {

int falha(const jet::ErroJet &e)
{
    return falha(textoErro(e.Number(), e.Description()));
}

int falha(const QString &mensagem)
{
    std::fprintf(stderr, "%s\n", mensagem.toUtf8().constData());
    return 1;
}

void escrever(const QString &linha)
{
    std::fputs(linha.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

QString opcao(QStringList &args, const QString &nome)
{
    const int i = args.indexOf(nome);
    if (i < 0)
        return {};
    // An option in last position has no value: it throws instead of returning empty, which callers
    // would read as an absent option.
    if (i + 1 >= args.size())
        throw jet::ErroJet(jet::erro::ChamadaInvalida, QStringLiteral("A opção %1 precisa de um valor.").arg(nome));
    const QString valor = args.at(i + 1);
    args.remove(i, 2);
    return valor;
}

QString senhaDe(QStringList &args, const QString &nome, const char *variavel)
{
    const QString dada = opcao(args, nome);
    // Only the first line is read, up to 1023 bytes, with its newline and any carriage return
    // removed; at end of input the result is empty.
    if (dada == QLatin1String("-")) {
        char linha[1024] = {};
        const bool lida = std::fgets(linha, sizeof linha, stdin) != nullptr;
        return lida ? QString::fromLocal8Bit(linha).remove(QLatin1Char('\n')).remove(QLatin1Char('\r')) : QString();
    }
    return dada.isEmpty() ? qEnvironmentVariable(variavel) : dada;
}

}  // namespace cli
