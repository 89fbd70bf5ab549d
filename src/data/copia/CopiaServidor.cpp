/*
 * Drives the PostgreSQL client programs for server backups. copiarServidor counts rows inside a
 * repeatable-read transaction and runs pg_dump on that same exported snapshot, so the counts
 * describe exactly what the dump holds. conferirCopiaServidor runs pg_restore twice, once to list
 * the archive and once to stream its data as text, which ContagemDoCopy turns into per-table row
 * counts. restaurarServidor checks the copy and restores it into a fresh database with the
 * original encoding and locale. It compares counts and only then swaps database names in one
 * transaction. Every external program runs through rodarProgramaPg, which turns start failures,
 * cancellation and non-zero exits into ErroJet.
 */
#include "CopiaServidor.h"

#include "data/motor/postgres/ConexaoPostgres.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <algorithm>

namespace dados {

namespace {

const QString kPgRestore = QStringLiteral("pg_restore");

// Um programa do PostgreSQL até o fim; a saída padrão, em pedaços, para
// porPedaco (sem ele, descartada). Falha: ErroJet com a última linha que o
// programa escreveu na saída de erros.
void rodarProgramaPg(const QString &programa, const QStringList &argumentos,
                     const std::function<void(const QByteArray &)> &porPedaco, const std::function<bool()> &continuar,
                     int numeroDaFalha, const QString &oQue)
{
    QProcess p;
    // Without a chunk consumer, standard output goes to the null device, so an unread pipe cannot
    // fill up and stall the program.
    if (!porPedaco)
        p.setStandardOutputFile(QProcess::nullDevice());
    p.start(programa, argumentos);
    // The wait has no timeout. A program that fails to start is reported as missing, with a hint
    // to install postgresql-client.
    if (!p.waitForStarted(-1))
        throw jet::ErroJet(
            jet::erro::ArquivoInexistente,
            QStringLiteral("O programa %1 não foi encontrado: instale o postgresql-client.").arg(programa));
    const auto ler = [&] {
        if (porPedaco)
            if (const QByteArray pedaco = p.readAllStandardOutput(); !pedaco.isEmpty())
                porPedaco(pedaco);
    };
    // Com a saída lida, cada pedaço sai assim que chega: o que o programa
    // escreve não se acumula na memória deste processo.
    while (p.state() != QProcess::NotRunning) {
        // Both waits return after at most 100 ms, so continuar is polled about ten times a second
        // even while the program prints nothing.
        if (porPedaco)
            p.waitForReadyRead(100);
        else
            p.waitForFinished(100);
        ler();
        // On cancellation the program is killed and waited for before the error is thrown, so the
        // child process does not outlive this call.
        if (continuar && !continuar()) {
            p.kill();
            p.waitForFinished(-1);
            throw jet::ErroJet(jet::erro::OperacaoInvalida, QStringLiteral("A cópia foi interrompida."));
        }
    }
    // A last read after exit collects output that arrived between the final wait and the end of
    // the process.
    ler();
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return;
    // Standard error is read only after exit, and the message keeps only its last line. For
    // example, 'aviso\nerro: x\n' gives 'oQue: erro: x', and an empty stderr leaves just 'oQue: '.
    const QStringList erros = QString::fromLocal8Bit(p.readAllStandardError()).trimmed().split(QLatin1Char('\n'));
    throw jet::ErroJet(numeroDaFalha, QStringLiteral("%1: %2").arg(oQue, erros.last().trimmed()));
}

// Count lists from the server and from the archive are sorted the same way, so restaurarServidor
// can compare them with a plain inequality.
void ordenarPorTabela(jet::LinhasPorTabela &linhas)
{
    std::sort(linhas.begin(), linhas.end(), [](const auto &a, const auto &b) { return a.tabela < b.tabela; });
}

// As linhas de cada tabela da base, na transação aberta (o retrato da cópia).
jet::LinhasPorTabela contarNoServidor(jet::ConexaoPostgres &con)
{
    const jet::ResultadoPg r = con.executar(
        QStringLiteral("SELECT n.nspname || '.' || c.relname, (xpath('/row/c/text()', query_to_xml(format('SELECT "
                       "count(*) AS c FROM %I.%I', "
                       "n.nspname, c.relname), false, true, '')))[1]::text FROM pg_class c JOIN pg_namespace n ON "
                       "n.oid = c.relnamespace "
                       "WHERE c.relkind = 'r' AND n.nspname <> 'information_schema' AND n.nspname NOT LIKE 'pg\\_%'"));
    jet::LinhasPorTabela linhas;
    for (int i = 0; i < r.linhas(); ++i)
        linhas.push_back({r.texto(i, 0), r.texto(i, 1).toLongLong()});
    ordenarPorTabela(linhas);
    return linhas;
}

// O nome "esquema.tabela" de um "COPY "esquema"."tabela" (...) FROM stdin;".
QString nomeDoCopy(QByteArrayView t)
{
    // Reads dot-separated parts. A quoted part runs to its closing quote, with a doubled quote
    // standing for one quote, and an unquoted part stops at a dot or a space. For example,
    // '"public"."a""b" (x) FROM stdin;' gives public.a"b.
    QByteArray nome;
    qsizetype i = 0;
    for (;;) {
        if (i < t.size() && t[i] == '"') {
            for (++i; i < t.size(); ++i) {
                if (t[i] != '"') {
                    nome += t[i];
                } else if (i + 1 < t.size() && t[i + 1] == '"') {
                    nome += '"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
        } else {
            while (i < t.size() && t[i] != '.' && t[i] != ' ')
                nome += t[i++];
        }
        // The name ends at the first character after a part that is not a dot, such as the space
        // before the column list.
        if (i >= t.size() || t[i] != '.')
            return QString::fromUtf8(nome);
        nome += '.';
        ++i;
    }
}

// As linhas de cada tabela no texto que o pg_restore escreve: cada COPY é
// seguido de uma linha por registro (o COPY escapa as quebras) até "\.".
class ContagemDoCopy {
public:
    // Chunks can split a line anywhere, so complete lines are handled and the unfinished tail
    // stays in resto_ for the next chunk. For example, the chunks 'COPY "s"."t" (a) FROM
    // stdin;\n1\n' and '2\n\\.\n' count two rows for s.t.
    void ler(const QByteArray &pedaco)
    {
        resto_ += pedaco;
        qsizetype inicio = 0;
        for (qsizetype fim; (fim = resto_.indexOf('\n', inicio)) >= 0; inicio = fim + 1)
            linha(QByteArrayView(resto_).sliced(inicio, fim - inicio));
        resto_.remove(0, inicio);
    }
    jet::LinhasPorTabela linhas(const QString &arquivo)
    {
        if (linhas_.empty())
            jet::copiaDanificada(arquivo, QStringLiteral("não tem nenhuma tabela."));
        // At the end, still being inside a COPY, or leftover bytes with no newline, means the data
        // stopped in the middle of a table. The empty check before it guarantees back() has an
        // element.
        if (dentro_ || !resto_.isEmpty())
            jet::copiaDanificada(arquivo,
                                 QStringLiteral("os dados de %1 terminam no meio.").arg(linhas_.back().tabela));
        ordenarPorTabela(linhas_);
        return linhas_;
    }

private:
    // Inside a COPY, every line is one row until the lone backslash-dot terminator. Outside, only
    // lines starting with 'COPY ' matter, and SET lines and comments are ignored.
    void linha(QByteArrayView l)
    {
        if (dentro_) {
            if (l == QByteArrayView("\\."))
                dentro_ = false;
            else
                ++linhas_.back().linhas;
        } else if (l.startsWith("COPY ")) {
            linhas_.push_back({nomeDoCopy(l.sliced(5)), 0});
            dentro_ = true;
        }
    }
    QByteArray resto_;
    bool dentro_ = false;
    jet::LinhasPorTabela linhas_;
};

// Um nome de base do PostgreSQL tem no máximo 63 bytes.
QString nomeDeBase(const QString &base, const QString &sufixo)
{
    // Drops characters from the end of the base name until name plus suffix fits in 63 UTF-8
    // bytes, PostgreSQL's identifier limit. The suffix is always kept whole. For example, a
    // 60-byte ASCII name with '_restaurando' (12 bytes) loses 9 characters: 51 + 12 = 63.
    QString inicio = base;
    while ((inicio + sufixo).toUtf8().size() > 63)
        inicio.chop(1);
    return inicio + sufixo;
}

// Uma instrução com os nomes citados pelo próprio servidor (format %I e %L).
void executarFormatada(jet::ConexaoPostgres &con, const QString &modelo, const QStringList &valores)
{
    QStringList marcas;
    QVariantList ligados;
    for (qsizetype i = 0; i < valores.size(); ++i) {
        marcas << QStringLiteral("$%1::text").arg(i + 1);
        ligados << valores[i];
    }
    const QString sql =
        con.executar(QStringLiteral("SELECT format('%1', %2)").arg(modelo, marcas.join(QLatin1String(", "))), ligados)
            .texto(0, 0);
    con.executar(sql);
}

}  // namespace

jet::LinhasPorTabela copiarServidor(const jet::EnderecoServidor &endereco, const QString &destino, int tempoOcupadoMs,
                                    const jet::AvancoCopia &avanco)
{
    // O pg_dump lê o mesmo retrato desta transação: o que ela conta é o que a cópia tem de ter.
    jet::ConexaoPostgres retrato(endereco, tempoOcupadoMs);
    // The exported snapshot lives only while this transaction is open. The transaction must
    // therefore stay open until pg_dump finishes, and is committed only afterwards.
    retrato.iniciarTransacao();
    retrato.executar(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
    const QString instante = retrato.executar(QStringLiteral("SELECT pg_export_snapshot()")).texto(0, 0);
    const jet::LinhasPorTabela linhas = contarNoServidor(retrato);
    // Progress reports the destination file's current size. A callback returning false cancels the
    // dump.
    const auto continuar = [&] { return !avanco || avanco(QFileInfo(destino).size(), 0); };
    // No password goes on the command line; --no-password makes pg_dump fail rather than prompt.
    rodarProgramaPg(QStringLiteral("pg_dump"),
                    {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                     QStringLiteral("--quote-all-identifiers"), QStringLiteral("--snapshot=") + instante,
                     QStringLiteral("--file=") + destino, QStringLiteral("--dbname=") + endereco.conninfo()},
                    {}, continuar, jet::erro::ConexaoOdbc, QStringLiteral("O pg_dump não fez a cópia"));
    retrato.confirmarTransacao();
    return linhas;
}

jet::LinhasPorTabela conferirCopiaServidor(const QString &arquivo, const jet::AvancoCopia &avanco)
{
    if (!QFileInfo(arquivo).isFile())
        throw jet::ErroJet(jet::erro::ArquivoNaoEncontrado,
                           jet::descricaoPadrao(jet::erro::ArquivoNaoEncontrado, arquivo));
    const QString motivo = QStringLiteral("A cópia '%1' está danificada").arg(arquivo);
    const auto continuar = [&] { return !avanco || avanco(0, 0); };
    // The --list pass checks the archive's table of contents before the data pass reads every row.
    // Progress reports zeros here and serves only for cancelling.
    rodarProgramaPg(kPgRestore, {QStringLiteral("--list"), arquivo}, {}, continuar, jet::erro::BancoCorrompido, motivo);
    ContagemDoCopy contagem;
    rodarProgramaPg(
        kPgRestore, {QStringLiteral("--data-only"), QStringLiteral("--file=-"), arquivo},
        [&](const QByteArray &pedaco) { contagem.ler(pedaco); }, continuar, jet::erro::BancoCorrompido, motivo);
    return contagem.linhas(arquivo);
}

BaseRestaurada restaurarServidor(const QString &copia, const jet::EnderecoServidor &endereco, int tempoOcupadoMs)
{
    // The copy is fully read and counted before the server is touched.
    const jet::LinhasPorTabela daCopia = conferirCopiaServidor(copia, {});
    QString base;
    QStringList criacao;
    {
        // A base como foi criada (codificação e ordem de textos); fechada antes da troca.
        jet::ConexaoPostgres atual(endereco, tempoOcupadoMs);
        // Reads the current database's name, encoding, collation and ctype so the new database
        // matches. The connection is scoped so it is closed before emUso, which would otherwise
        // count it.
        const jet::ResultadoPg r =
            atual.executar(QStringLiteral("SELECT datname, pg_encoding_to_char(encoding), datcollate, datctype FROM "
                                          "pg_database WHERE datname = current_database()"));
        base = r.texto(0, 0);
        criacao = {r.texto(0, 1), r.texto(0, 2), r.texto(0, 3)};
    }
    // Administrative work connects to the 'postgres' database, since PostgreSQL cannot rename or
    // drop a database while connected to it.
    jet::EnderecoServidor manutencao = endereco;
    manutencao.base = QStringLiteral("postgres");
    jet::ConexaoPostgres admin(manutencao, tempoOcupadoMs);
    // Polls pg_stat_activity every 50 ms for other sessions on the base, for up to tempoOcupadoMs,
    // and then reports ArquivoEmUso with the count. For example, 2000 ms allows about 40 polls.
    const auto emUso = [&] {
        // Uma conexão recém-fechada some da lista logo depois: a espera é o tempo curto do motor.
        QElapsedTimer espera;
        espera.start();
        qint64 estacoes = 0;
        while ((estacoes = admin
                               .executar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = $1 "
                                                        "AND pid <> pg_backend_pid()"),
                                         {base})
                               .texto(0, 0)
                               .toLongLong())
                   > 0
               && espera.elapsed() < tempoOcupadoMs)
            QThread::msleep(50);
        if (estacoes > 0)
            throw jet::ErroJet(
                jet::erro::ArquivoEmUso,
                QStringLiteral("Não foi possível usar a base '%1' do servidor; ela está em uso (%2 conexões). "
                               "Feche o programa nas estações e tente de novo.")
                    .arg(base)
                    .arg(estacoes));
    };
    emUso();
    BaseRestaurada r;
    const QString nova = nomeDeBase(base, QStringLiteral("_restaurando"));
    r.anterior = nomeDeBase(base, QStringLiteral("_antes_")
                                      + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")));
    // A database left over from an earlier failed restore is dropped first. template0 is needed
    // because PostgreSQL accepts an encoding and locale different from template1's only from
    // template0.
    executarFormatada(admin, QStringLiteral("DROP DATABASE IF EXISTS %I"), {nova});
    executarFormatada(admin,
                      QStringLiteral("CREATE DATABASE %I TEMPLATE template0 ENCODING %L LC_COLLATE %L LC_CTYPE %L"),
                      QStringList{nova} + criacao);
    try {
        jet::EnderecoServidor destino = endereco;
        destino.base = nova;
        // With --single-transaction and --exit-on-error, a failed restore leaves the new database
        // empty rather than half-filled. --no-owner avoids needing the original roles.
        rodarProgramaPg(kPgRestore,
                        {QStringLiteral("--no-password"), QStringLiteral("--no-owner"),
                         QStringLiteral("--exit-on-error"), QStringLiteral("--single-transaction"),
                         QStringLiteral("--dbname=") + destino.conninfo(), copia},
                        {}, {}, jet::erro::ConexaoOdbc, QStringLiteral("O pg_restore não restaurou a cópia"));
        {
            // Scoped so this connection is closed before the in-use check below.
            jet::ConexaoPostgres restaurada(destino, tempoOcupadoMs);
            r.linhas = contarNoServidor(restaurada);
        }
        // Both lists are sorted by table name, so any differing count or table set fails, and the
        // original database is never renamed.
        if (r.linhas != daCopia)
            throw jet::ErroJet(
                jet::erro::BancoCorrompido,
                QStringLiteral("A base restaurada não ficou igual à cópia '%1'; nada foi trocado.").arg(copia));
        // As duas trocas de nome numa transação: ou as duas, ou nenhuma.
        emUso();
        admin.iniciarTransacao();
        try {
            // The old database takes the dated name r.anterior first, which frees the original
            // name for the restored one.
            executarFormatada(admin, QStringLiteral("ALTER DATABASE %I RENAME TO %I"), {base, r.anterior});
            executarFormatada(admin, QStringLiteral("ALTER DATABASE %I RENAME TO %I"), {nova, base});
            admin.confirmarTransacao();
        } catch (...) {
            admin.reverterTransacao();
            // After the rollback, if stations have connected meanwhile, emUso throws its in-use
            // error instead of the rename error.
            emUso();
            throw;
        }
    } catch (...) {
        // Any failure after creation drops the new database, so the original stays under its own
        // name.
        executarFormatada(admin, QStringLiteral("DROP DATABASE IF EXISTS %I"), {nova});
        throw;
    }
    return r;
}

}  // namespace dados
