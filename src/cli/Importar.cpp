// zelta-cli importar: traz o banco do Access de uma loja para um Zelta.mdb
// novo, conferindo no fim, coluna a coluna, o que foi gravado.
#include "BancoEmConstrucao.h"
#include "Comum.h"

#include "app/Inicializacao.h"
#include "config/SenhaBanco.h"
#include "data/Camada_BaseDados.h"
#include "data/TratamentoErro.h"
#include "data/importacao/Importacao.h"
#include "data/importacao/LeituraIsolada.h"
#include "data/motor/dao/Transacao.h"

#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <csignal>
#include <unistd.h>

namespace cli {

namespace {

std::atomic<bool> interrompido{false};

// Ctrl+C (e o fim da sessão) só pedem a parada: quem importa para na linha
// seguinte e desfaz tudo, sem deixar arquivo para trás.
class ParadaPedida {
public:
    // Installs one handler for all three signals and saves each previous action in antes_ at the
    // same index, so the destructor can put it back; the handler only sets the flag and never ends
    // the process.
    ParadaPedida()
    {
        struct sigaction acao {};
        acao.sa_handler = [](int) { interrompido.store(true); };
        sigemptyset(&acao.sa_mask);
        for (size_t i = 0; i < std::size(sinais_); ++i)
            sigaction(sinais_[i], &acao, &antes_[i]);
    }
    // Restores the saved actions, so once comandoImportar returns, Ctrl+C behaves as it did before
    // the import.
    ~ParadaPedida()
    {
        for (size_t i = 0; i < std::size(sinais_); ++i)
            sigaction(sinais_[i], &antes_[i], nullptr);
    }
    // A copy would restore the saved actions a second time when it is destroyed, so copying is not
    // allowed.
    ParadaPedida(const ParadaPedida &) = delete;
    ParadaPedida &operator=(const ParadaPedida &) = delete;

private:
    static constexpr int sinais_[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction antes_[std::size(sinais_)]{};
};

// The rate is rows done divided by elapsed seconds, then rounded. For example, 1500 rows in 2.5 s
// shows 600 linhas/s. When no time has passed, it shows 0 instead of dividing by zero.
QString linhaProgresso(const importacao::Progresso &p)
{
    const double porSegundo = p.segundos > 0 ? p.feitas / p.segundos : 0;
    return QStringLiteral("%1: %2 de %3 linhas, %4 linhas/s")
        .arg(p.tabela)
        .arg(p.feitas)
        .arg(p.total)
        .arg(qRound64(porSegundo));
}

// Progresso no terminal: a linha da tabela é reescrita enquanto anda.
void mostrarProgresso(const importacao::Progresso &p)
{
    // Checked once per process. On a terminal, \r goes back to the start of the line and \x1b[K
    // erases what is left of the old text, so a shorter line leaves no trailing characters. Off a
    // terminal, only the finished line of each table is written, so logs get one line per table.
    static const bool terminal = ::isatty(STDERR_FILENO);
    const QByteArray linha = linhaProgresso(p).toUtf8();
    if (p.concluida)
        std::fprintf(stderr, terminal ? "\r%s\x1b[K\n" : "%s\n", linha.constData());
    else if (terminal)
        std::fprintf(stderr, "\r%s\x1b[K", linha.constData());
    // The in-progress line has no newline, so it is flushed to appear at once.
    std::fflush(stderr);
}

// A table is flagged when its row counts differ, and a column is flagged when its own check fails.
// Unmatched queries, warnings and items left out are listed after the tables.
void mostrarRelatorio(const importacao::Relatorio &r)
{
    escrever(QStringLiteral("Conferência, tabela a tabela (origem / banco novo):"));
    for (const importacao::ResultadoTabela &t : r.tabelas) {
        escrever(QStringLiteral("  %1: %2 / %3 linhas%4")
                     .arg(t.nome)
                     .arg(t.linhasOrigem)
                     .arg(t.linhasDestino)
                     .arg(t.linhasOrigem == t.linhasDestino ? QString() : QStringLiteral("  <- DIFERENTE")));
        for (const importacao::ConferenciaColuna &c : t.colunas)
            escrever(QStringLiteral("    %1: %2 / %3%4")
                         .arg(c.coluna, c.origem, c.destino, c.confere ? QString() : QStringLiteral("  <- DIFERENTE")));
    }
    escrever(QStringLiteral("Consultas gravadas trazidas: %1").arg(r.consultas.size()));
    for (const QString &c : r.consultasDeFora)
        escrever(QStringLiteral("  consulta não trazida: %1").arg(c));
    escrever(QStringLiteral("Tabelas vinculadas trazidas: %1").arg(r.vinculos.size()));
    for (const QString &a : r.avisos)
        escrever(QStringLiteral("Aviso: %1").arg(a));
    for (const QString &n : r.naoTrazidos)
        escrever(QStringLiteral("NÃO TRAZIDO: %1").arg(n));
}

// O programa só abre o banco cuja configuração diz versão 10.
void avisarVersao(const QString &arquivo, const QString &senha)
{
    // Opens the new file with the new-database password only to read VersaoBase from it.
    Camada_BaseDados camada;
    QString local = arquivo, conexao = QStringLiteral(";pwd=") + senha;
    camada.BASE_Definir(local, conexao, {.rotinaTrataErro = true});
    if (app::versaoDoBancoAceita(camada.VersaoBase))
        escrever(QStringLiteral("Versão do banco: 10; o programa abre este banco."));
    else
        escrever(QStringLiteral("Atenção: TABELA_CONFIG não diz a versão 10 (diz \"%1\"); o programa não abrirá este "
                                "banco sem atualizá-lo.")
                     .arg(camada.VersaoBase));
}

}  // namespace

// Returns 0 when the database is created and matches the origin, and 1 when it is created but does
// not match. Every earlier failure goes through falha. The arity check comes after both senhaDe
// calls, so exactly the origin and the folder must remain in args.
int comandoImportar(QStringList args)
{
    QString senha = senhaDe(args, QStringLiteral("--senha"), "ZELTA_SENHA");
    const QString senhaOrigem = senhaDe(args, QStringLiteral("--senha-origem"), "ZELTA_SENHA_ORIGEM");
    if (args.size() != 2)
        return falha(QStringLiteral(
            "Uso: zelta-cli importar [--senha SENHA|-] [--senha-origem SENHA|-] ORIGEM.mdb PASTA"));
    // Only the new database falls back to the configured password; an empty origin password is
    // passed on as it is.
    if (senha.isEmpty())
        senha = config::senhaBancoDados();
    const QString pasta = args.at(1);
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("Zelta.mdb"));
    const QString existe = QStringLiteral("O arquivo %1 já existe; nada foi alterado.").arg(arquivo);
    // Cleared so that a stop requested during an earlier run in the same process does not end this
    // one.
    interrompido.store(false);
    ParadaPedida parada;
    importacao::Relatorio relatorio;
    try {
        // O arquivo de origem é conferido antes de qualquer coisa ser criada.
        const importacao::LeituraIsolada origem(args.at(0), senhaOrigem, &interrompido);
        if (QFileInfo::exists(arquivo))
            return falha(existe);
        // Remembered so that a failed run removes the folder only if this run created it.
        const bool pastaNova = !QDir(pasta).exists();
        if (!QDir().mkpath(pasta))
            return falha(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta));
        bool concluido = false;
        QString erro;
        {
            // Scoped so that construcao is destroyed before the possible removal of the new folder
            // below.
            BancoEmConstrucao construcao(arquivo);
            if (!QFileInfo(pasta).isWritable())
                return falha(QStringLiteral("Sem permissão para gravar na pasta %1; nada foi criado.").arg(pasta));
            if (!construcao.reservar())
                return falha(QStringLiteral("Outro zelta-cli está criando um banco em %1.").arg(pasta));
            try {
                {
                    // db and transacao live in an inner block, so both are gone before concluir is
                    // called.
                    jet::Database db = jet::Workspace::padrao().CreateDatabase(construcao.caminho(), senha);
                    jet::Transacao transacao;
                    escrever(QStringLiteral("Importando %1 (%2) para %3").arg(args.at(0), origem.versao(), arquivo));
                    relatorio = importacao::importar(origem, db, mostrarProgresso, &interrompido);
                    // The importer can return normally after a stop request. Throwing here skips
                    // confirmar and sends control to the Interrompida handler.
                    if (interrompido.load())
                        throw importacao::Interrompida{};
                    transacao.confirmar();
                }
                // If concluir fails, the user sees the same message as when Zelta.mdb already
                // existed.
                concluido = construcao.concluir();
                if (!concluido)
                    erro = existe;
            } catch (const importacao::Interrompida &) {
                erro = QStringLiteral("Importação interrompida: nada foi criado.");
            } catch (const importacao::ErroArquivo &e) {
                erro = e.mensagem();
            } catch (const jet::ErroJet &e) {
                erro = textoErro(e.Number(), e.Description());
            }
        }
        if (!concluido) {
            if (pastaNova)
                QDir().rmdir(pasta);
            return falha(erro);
        }
    } catch (const importacao::ErroArquivo &e) {
        return falha(e.mensagem());
    } catch (const importacao::Interrompida &) {
        return falha(QStringLiteral("Importação interrompida: nada foi criado."));
    }
    mostrarRelatorio(relatorio);
    avisarVersao(arquivo, senha);
    // A mismatch still keeps the new file and shows the report and the version notice; only the
    // exit code changes, to 1.
    if (!relatorio.confere()) {
        escrever(QStringLiteral("O banco %1 foi criado, mas não confere com a origem: veja acima.").arg(arquivo));
        return 1;
    }
    escrever(QStringLiteral("Banco criado: %1").arg(arquivo));
    return 0;
}

}  // namespace cli
