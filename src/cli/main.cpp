// zelta-cli: o companheiro de linha de comando do programa, para o suporte
// da loja e para scripts. Mesmo núcleo, mesmas mensagens.
#include "Comum.h"

#include "app/Versao.h"
#include "util/Mensagem.h"
#include "util/MemoriaDoProcesso.h"

#include <QCoreApplication>

namespace {
// Printed to stderr, with exit code 1, when no command is given or the command is not recognised.
const char *kUso =
    "Uso:\n"
    "  zelta-cli demo [--grande N [--vasilhames V]] PASTA\n"
    "      cria PASTA/Zelta.mdb, o banco de demonstração\n"
    "  zelta-cli sql [--banco ARQUIVO] [--senha SENHA|-] \"SQL\"\n"
    "      executa uma instrução no dialeto do Access e mostra as linhas\n"
    "  zelta-cli entrada [--banco ARQUIVO] --funcionario CODIGO CODIGO_VASILHAME=QUANTIDADE...\n"
    "      grava uma entrada de vasilhames e mostra o número do recibo\n"
    "  zelta-cli devolucao [--banco ARQUIVO] --funcionario CODIGO RECIBO\n"
    "      devolve o que está em aberto no recibo e mostra quantas linhas\n"
    "      (entrada e devolucao aceitam --saida ARQUIVO: o recibo vai para o arquivo)\n"
    "  zelta-cli recibo [--banco ARQUIVO] [--impressora FILA] [--saida ARQUIVO] RECIBO\n"
    "      reimprime o recibo de entrada\n"
    "  zelta-cli impressao [CHAVE=VALOR...]\n"
    "      mostra ou muda as configurações do recibo desta estação\n"
    "  zelta-cli importar [--senha SENHA|-] [--senha-origem SENHA|-] ORIGEM.mdb PASTA\n"
    "      traz o banco do Access ORIGEM.mdb para PASTA/Zelta.mdb e confere\n"
    "  zelta-cli componentes [--servidor URL] [--chave ARQUIVO.pem] [--atualizar [ARQUIVO...]]\n"
    "      mostra o registro de componentes; --atualizar baixa os obrigatórios (ou os dados)\n"
    "  zelta-cli consulta [--banco ARQ] [--de DD/MM/AAAA] [--ate DD/MM/AAAA] [--recibo N] [--nota N]\n"
    "                     [--funcionario C] [--codigo-de X] [--codigo-ate Y] [--exclusao] [--resumo]\n"
    "      a consulta de operações: as linhas da grade e os totais\n"
    "      (--pdf ARQ: o relatório da grade, ou com --resumo o resumo, pelo Zelta PDF;\n"
    "       --impressora FILA: o relatório numa fila do CUPS; --paisagem, --separador N)\n"
    "      (--html ARQ, --xls ARQ e --xlsx ARQ exportam a grade para uma página, uma planilha do\n"
    "       Excel 97 ou uma pasta de trabalho do Excel)\n"
    "  zelta-cli abertos [--banco ARQ] [--ate DD/MM/AAAA] [--por vasilhame|recibo|funcionario]\n"
    "      os vasilhames ainda em aberto nos recibos, com idade e conferência do estoque\n"
    "      (--pdf ARQ, --html ARQ, --xls ARQ ou --xlsx ARQ: o relatório ou a exportação da janela)\n"
    "  zelta-cli produtos [--banco ARQ] [--codigo TEXTO] [--descricao TEXTO [--completa]] [--fornecedor C]\n"
    "      as linhas que o seletor de produtos (F3/F4) lista para a busca\n"
    "  zelta-cli servidor migrar [--banco ARQUIVO] postgresql://HOST[:PORTA]/BASE [--usuario U]\n"
    "      copia o banco para o servidor PostgreSQL e confere linhas e somas\n"
    "  zelta-cli servidor estado [--banco ARQUIVO] [postgresql://HOST[:PORTA]/BASE [--usuario U]]\n"
    "      mostra onde estão os dados e se o servidor responde\n"
    "  zelta-cli copia [--banco ARQUIVO] [--destino PASTA] [--manter N]\n"
    "      cópia de segurança conferida do banco (arquivo ou servidor); guarda as N mais novas\n"
    "      (--conferir COPIA: confere uma cópia já feita)\n"
    "  zelta-cli restaurar [--banco ARQUIVO] COPIA\n"
    "      põe a cópia no lugar do banco, com ninguém usando; o de antes fica ao lado\n"
    "  zelta-cli --version\n"
    "      mostra a versão do sistema e a da compilação\n";
}

int main(int argc, char *argv[])
{
    // Called first, before the application object exists.
    util::manterTopoDoHeap();
    const std::unique_ptr<QCoreApplication> aplicacao = cli::criarAplicacao(argc, argv);
    // mid(1) drops the program name, so args starts with the command.
    QStringList args = aplicacao->arguments().mid(1);
    if (args.isEmpty()) {
        std::fputs(kUso, stderr);
        return 1;
    }
    const QString comando = args.takeFirst();
    // Both spellings print the version to stdout with code 0. This is handled outside the try,
    // since it touches no database.
    if (comando == QLatin1String("--version") || comando == QLatin1String("--versao")) {
        std::puts(app::textoVersao().toUtf8().constData());
        return 0;
    }
    // Only jet::ErroJet is caught here; falha turns it into the printed message and exit code.
    // Each command receives its own copy of the remaining arguments.
    try {
        if (comando == QLatin1String("demo"))
            return cli::comandoDemo(args);
        if (comando == QLatin1String("sql"))
            return cli::comandoSql(args);
        if (comando == QLatin1String("entrada"))
            return cli::comandoEntrada(args);
        if (comando == QLatin1String("devolucao"))
            return cli::comandoDevolucao(args);
        if (comando == QLatin1String("recibo"))
            return cli::comandoRecibo(args);
        if (comando == QLatin1String("impressao"))
            return cli::comandoImpressao(args);
        if (comando == QLatin1String("importar"))
            return cli::comandoImportar(args);
        if (comando == QLatin1String("componentes"))
            return cli::comandoComponentes(args);
        if (comando == QLatin1String("consulta"))
            return cli::comandoConsulta(args);
        if (comando == QLatin1String("abertos"))
            return cli::comandoAbertos(args);
        if (comando == QLatin1String("produtos"))
            return cli::comandoProdutos(args);
        if (comando == QLatin1String("servidor"))
            return cli::comandoServidor(args);
        if (comando == QLatin1String("copia"))
            return cli::comandoCopia(args);
        if (comando == QLatin1String("restaurar"))
            return cli::comandoRestaurar(args);
    } catch (const jet::ErroJet &e) {
        return cli::falha(e);
    }
    // Reached only when no command matched, since every matched branch returns. An unknown command
    // gets the full usage text and code 1.
    std::fputs(kUso, stderr);
    return 1;
}
