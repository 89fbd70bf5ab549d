#include "data/motor/sqlite/CopiaSqlite.h"

#include <sqlite3.h>

#include "data/motor/sqlite/Conexao.h"
#include "data/motor/sqlite/FuncoesNoSqlite.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace jet {

namespace {

// Uma conexão do SQLite fechada na saída do escopo.
struct SqliteAberto {
    sqlite3 *db = nullptr;
    SqliteAberto() = default;
    SqliteAberto(const SqliteAberto &) = delete;
    SqliteAberto &operator=(const SqliteAberto &) = delete;
    ~SqliteAberto() { sqlite3_close_v2(db); }
    QString mensagem() const
    {
        return QStringLiteral("o SQLite acusou \"%1\".").arg(QString::fromUtf8(sqlite3_errmsg(db)));
    }
};

// Executa a instrução até o fim; cada linha vai para porLinha. Devolve SQLITE_OK ou o erro.
int executarTudo(sqlite3 *db, const QString &sql, const std::function<void(sqlite3_stmt *)> &porLinha = {})
{
    sqlite3_stmt *s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
            if (porLinha)
                porLinha(s);
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

QString textoDa(sqlite3_stmt *s, int coluna)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, coluna)));
}

// As linhas de cada tabela, lidas na transação de leitura que estiver aberta.
LinhasPorTabela contarTabelas(sqlite3 *db, const std::function<void(int)> &falhou)
{
    QStringList nomes;
    int rc = executarTudo(db, QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name"),
                          [&](sqlite3_stmt *s) { nomes << textoDa(s, 0); });
    if (rc != SQLITE_OK)
        falhou(rc);
    LinhasPorTabela linhas;
    for (const QString &nome : std::as_const(nomes)) {
        QString citado = nome;
        citado.replace(QLatin1Char('"'), QLatin1String("\"\""));
        qint64 n = 0;
        rc = executarTudo(db, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(citado),
                          [&](sqlite3_stmt *s) { n = sqlite3_column_int64(s, 0); });
        if (rc != SQLITE_OK)
            falhou(rc);
        linhas.push_back({nome, n});
    }
    return linhas;
}

void apagarComDiario(const QString &arquivo)
{
    for (const char *sufixo : {"", "-journal", "-wal", "-shm"})
        QFile::remove(arquivo + QLatin1String(sufixo));
}

// Copia as páginas de "de" (na transação de leitura que ele tiver) para um
// arquivo novo, que fica sem diário ao lado. Falha: nada fica em destino.
void copiarPaginas(sqlite3 *de, const QString &destino, const AvancoCopia &avanco)
{
    apagarComDiario(destino);
    int rc = SQLITE_OK;
    bool interrompida = false;
    {
        SqliteAberto para;
        rc = sqlite3_open_v2(QFile::encodeName(destino).constData(), &para.db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_backup *b = rc == SQLITE_OK ? sqlite3_backup_init(para.db, "main", de, "main") : nullptr;
        if (rc == SQLITE_OK && !b)
            rc = sqlite3_errcode(para.db);
        // Em blocos, para a janela de progresso andar; a leitura aberta na
        // origem faz todos os blocos verem o mesmo instante.
        while (b) {
            rc = sqlite3_backup_step(b, 2048);
            const qint64 total = sqlite3_backup_pagecount(b);
            if (rc != SQLITE_OK)
                break;
            if (avanco && !avanco(total - sqlite3_backup_remaining(b), total)) {
                interrompida = true;
                break;
            }
        }
        if (b) {
            const int fim = sqlite3_backup_finish(b);
            if (rc == SQLITE_DONE)
                rc = fim;
        }
        // A cópia é um arquivo só, que se lê sem criar nada ao lado.
        if (rc == SQLITE_OK && !interrompida)
            rc = executarTudo(para.db, QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    if (rc == SQLITE_OK && !interrompida)
        return;
    apagarComDiario(destino);
    if (interrompida)
        throw ErroJet(erro::OperacaoInvalida, QStringLiteral("A cópia foi interrompida."));
    const int numero = (rc & 0xff) == SQLITE_FULL ? erro::DiscoCheio : erro::ErroDiscoRede;
    throw ErroJet(numero, QStringLiteral("Não foi possível gravar a cópia em '%1': %2")
                              .arg(destino, QString::fromUtf8(sqlite3_errstr(rc))));
}

// O banco de antes fica ao lado, com a data no nome, junto com o diário que
// tiver (uma estação que caiu pode ter deixado nele o que gravou).
QString guardarAnterior(const QString &banco)
{
    const QFileInfo info(banco);
    if (!info.exists())
        return {};
    const QString base = info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
                         + QStringLiteral(".antes-da-restauracao-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString extensao = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString anterior = base + extensao;
    for (int n = 2; QFileInfo::exists(anterior); ++n)
        anterior = base + QLatin1Char('-') + QString::number(n) + extensao;
    if (!QFile::rename(banco, anterior))
        throw ErroJet(erro::ErroDiscoRede, descricaoPadrao(erro::ErroDiscoRede));
    if (QFileInfo::exists(banco + QStringLiteral("-wal")))
        QFile::rename(banco + QStringLiteral("-wal"), anterior + QStringLiteral("-wal"));
    QFile::remove(banco + QStringLiteral("-shm"));
    return anterior;
}

}  // namespace

void copiaDanificada(const QString &arquivo, const QString &motivo)
{
    throw ErroJet(erro::BancoCorrompido, QStringLiteral("A cópia '%1' está danificada: %2").arg(arquivo, motivo));
}

LinhasPorTabela copiarComRetrato(const QString &banco, const QString &senha, const QString &destino, int tempoOcupadoMs,
                                 const AvancoCopia &avanco)
{
    // Aberto como uma estação (a trava compartilhada): ninguém troca o banco
    // no meio da cópia (restauração, ida para o servidor).
    Conexao origem(banco, tempoOcupadoMs);
    origem.conferirSenha(senha);
    // Lida sem o mapeamento do arquivo: as páginas passam uma vez e não ficam na memória do processo.
    origem.executarNativo(QStringLiteral("PRAGMA mmap_size=0"));
    // Uma leitura só, do começo ao fim: contagens e páginas são do mesmo
    // instante, e no WAL quem grava não espera por ela.
    origem.executarNativo(QStringLiteral("BEGIN"));
    try {
        const LinhasPorTabela linhas =
            contarTabelas(origem.db(), [&](int rc) { origem.falhar(rc, Verbo::Outro, QStringLiteral("count(*)")); });
        copiarPaginas(origem.db(), destino, avanco);
        origem.executarNativo(QStringLiteral("COMMIT"));
        return linhas;
    } catch (...) {
        sqlite3_exec(origem.db(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

LinhasPorTabela conferirArquivoSqlite(const QString &arquivo, const AvancoCopia &avanco)
{
    if (!QFileInfo(arquivo).isFile())
        throw ErroJet(erro::ArquivoNaoEncontrado, descricaoPadrao(erro::ArquivoNaoEncontrado, arquivo));
    SqliteAberto c;
    if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &c.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        copiaDanificada(arquivo, c.mensagem());
    // A ordem dos textos do Jet: sem ela os índices de texto não se conferem.
    registrarFuncoesJet(c.db);
    // A conferência de um banco grande leva segundos: a janela segue viva e pode cancelar.
    struct Interromper {
        const AvancoCopia *avanco;
        bool pedido = false;
    } interromper{&avanco};
    if (avanco)
        sqlite3_progress_handler(
            c.db, 1000000,
            [](void *p) {
                auto *i = static_cast<Interromper *>(p);
                i->pedido = !(*i->avanco)(0, 0);
                return i->pedido ? 1 : 0;
            },
            &interromper);
    QStringList problemas;
    const int rc = executarTudo(c.db, QStringLiteral("PRAGMA integrity_check"),
                                [&](sqlite3_stmt *s) { problemas << textoDa(s, 0); });
    if (interromper.pedido)
        throw ErroJet(erro::OperacaoInvalida, QStringLiteral("A cópia foi interrompida."));
    if (rc != SQLITE_OK)
        copiaDanificada(arquivo, c.mensagem());
    if (problemas != QStringList{QStringLiteral("ok")})
        copiaDanificada(
            arquivo, QStringLiteral("a conferência de integridade do SQLite acusou \"%1\".").arg(problemas.value(0)));
    const LinhasPorTabela linhas = contarTabelas(c.db, [&](int) { copiaDanificada(arquivo, c.mensagem()); });
    if (linhas.empty())
        copiaDanificada(arquivo, QStringLiteral("não tem nenhuma tabela."));
    return linhas;
}

ArquivoRestaurado restaurarArquivoSqlite(const QString &copia, const QString &banco, const QString &senha,
                                         int tempoOcupadoMs)
{
    const LinhasPorTabela daCopia = conferirArquivoSqlite(copia);
    const QFileInfo info(banco);
    // O mesmo nome antes do último ponto: a trava (.ldb) do restaurado é a do
    // banco, a mesma que cada estação segura enquanto o tem aberto.
    const QString novo = info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
                         + QStringLiteral(".restaurando-") + QString::number(::getpid());
    ArquivoRestaurado r;
    try {
        {
            SqliteAberto de;
            if (sqlite3_open_v2(QFile::encodeName(copia).constData(), &de.db, SQLITE_OPEN_READONLY, nullptr)
                != SQLITE_OK)
                copiaDanificada(copia, de.mensagem());
            copiarPaginas(de.db, novo, {});
        }
        r.linhas = conferirArquivoSqlite(novo);
        if (r.linhas != daCopia)
            throw ErroJet(
                erro::BancoCorrompido,
                QStringLiteral("O banco restaurado não ficou igual à cópia '%1'; nada foi trocado.").arg(copia));
        std::unique_ptr<Conexao> exclusivo;
        try {
            exclusivo = std::make_unique<Conexao>(novo, tempoOcupadoMs, true);
        } catch (const ErroJet &e) {
            if (e.Number() == erro::ArquivoEmUso)
                throw ErroJet(erro::ArquivoEmUso, descricaoPadrao(erro::ArquivoEmUso, banco));
            throw;
        }
        try {
            exclusivo->conferirSenha(senha);
        } catch (const ErroJet &e) {
            if (e.Number() != erro::SenhaInvalida)
                throw;
            throw ErroJet(erro::SenhaInvalida, QStringLiteral("A cópia '%1' tem outra senha de banco de dados, não a "
                                                              "configurada nesta estação; nada foi trocado.")
                                                   .arg(copia));
        }
        exclusivo->prepararTrocaDeNome();
        r.anterior = guardarAnterior(banco);
        if (!QFile::rename(novo, banco)) {
            if (!r.anterior.isEmpty()) {
                QFile::rename(r.anterior, banco);
                QFile::rename(r.anterior + QStringLiteral("-wal"), banco + QStringLiteral("-wal"));
            }
            throw ErroJet(erro::ErroDiscoRede, descricaoPadrao(erro::ErroDiscoRede));
        }
    } catch (...) {
        apagarComDiario(novo);
        throw;
    }
    apagarComDiario(novo);
    return r;
}

}  // namespace jet
