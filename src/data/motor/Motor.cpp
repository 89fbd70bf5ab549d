#include "Motor.h"

#define SQLITE_ENABLE_COLUMN_METADATA
#include <sqlite3.h>

#include "Conexao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace jet {

namespace {

QByteArray utf8(const QString &s)
{
    return s.toUtf8();
}

QString textoColuna(sqlite3_stmt *s, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

void ligarTexto(sqlite3_stmt *s, int i, const QString &v)
{
    const QByteArray b = utf8(v);
    sqlite3_bind_text(s, i, b.constData(), b.size(), SQLITE_TRANSIENT);
}

// Um nome sozinho (com ou sem colchetes) é tabela ou consulta gravada.
bool ehNomeSimples(const QString &fonte, QString &nome)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*(?:\[([^\]]+)\]|([^\s\[\]();,'"]+))\s*$)"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    const auto m = re.match(fonte);
    if (!m.hasMatch())
        return false;
    nome = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
    return true;
}

bool ddl(Verbo v)
{
    return v == Verbo::CreateTable || v == Verbo::AlterTable || v == Verbo::CreateIndex || v == Verbo::DropIndex
           || v == Verbo::DropTable;
}

QString servidorDaConexao(const QString &conexao)
{
    static const QRegularExpression re(QStringLiteral("(?:SERVER|DSN)=([^;]*)"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(conexao);
    return m.hasMatch() ? m.captured(1) : conexao;
}

[[noreturn]] void semServidor(const QString &conexao)
{
    // Consultas de passagem e tabelas vinculadas pedem o servidor SQL.
    throw ErroJet(erro::ConexaoOdbc, descricaoPadrao(erro::ConexaoOdbc, servidorDaConexao(conexao)));
}

// Registra na coleção Errors todo erro que sai do motor.
template <typename F>
auto registrando(F &&f) -> decltype(f())
{
    try {
        return f();
    } catch (const ErroJet &e) {
        Workspace::padrao().registrarErro(e);
        throw;
    }
}

}  // namespace

QString senhaDaConexao(const QString &conexao)
{
    static const QRegularExpression re(QStringLiteral("(?:^|;)\\s*pwd=([^;]*)"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(conexao);
    return m.hasMatch() ? m.captured(1) : QString();
}

void copiarBanco(const QString &origem, const QString &destino)
{
    registrando([&] {
        if (!QFileInfo(origem).isFile())
            throw ErroJet(erro::ArquivoInexistente, descricaoPadrao(erro::ArquivoInexistente));
        sqlite3 *de = nullptr, *para = nullptr;
        const QString temporario = destino + QStringLiteral(".copiando");
        QFile::remove(temporario);
        int rc = sqlite3_open_v2(utf8(origem).constData(), &de, SQLITE_OPEN_READONLY, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_open_v2(utf8(temporario).constData(), &para, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_backup *b = sqlite3_backup_init(para, "main", de, "main");
            rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(para);
            if (b)
                sqlite3_backup_finish(b);
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        }
        sqlite3_close(para);
        sqlite3_close(de);
        // Só substitui o destino quando a cópia ficou inteira.
        if (rc != SQLITE_OK || (QFile::exists(destino) && !QFile::remove(destino))
            || !QFile::rename(temporario, destino)) {
            QFile::remove(temporario);
            const int numero = rc == SQLITE_NOTADB ? erro::FormatoNaoReconhecido : erro::PermissaoNegada;
            throw ErroJet(numero, descricaoPadrao(numero, origem));
        }
    });
}

// ------------------------------------------------------------ QueryDef

QueryDef::QueryDef(std::shared_ptr<Conexao> con, QString nome) : con_(std::move(con)), nome_(std::move(nome)) {}

QVariant QueryDef::ler(const char *coluna) const
{
    return registrando([&]() -> QVariant {
        Comando c = con_->preparar(QStringLiteral("SELECT %1 FROM MSysConsultas WHERE Nome = ?").arg(QLatin1String(coluna)));
        ligarTexto(c.stmt(), 1, nome_);
        if (!c.passo())
            throw ErroJet(erro::ItemNaoEncontrado, descricaoPadrao(erro::ItemNaoEncontrado));
        if (sqlite3_column_type(c.stmt(), 0) == SQLITE_INTEGER)
            return static_cast<qint64>(sqlite3_column_int64(c.stmt(), 0));
        if (sqlite3_column_type(c.stmt(), 0) == SQLITE_NULL)
            return QString();
        return textoColuna(c.stmt(), 0);
    });
}

void QueryDef::gravar(const char *coluna, const QVariant &valor)
{
    registrando([&] {
        Comando c = con_->preparar(QStringLiteral("UPDATE MSysConsultas SET %1 = ? WHERE Nome = ?").arg(QLatin1String(coluna)),
                                   Verbo::Update);
        if (valor.typeId() == QMetaType::QString)
            ligarTexto(c.stmt(), 1, valor.toString());
        else
            sqlite3_bind_int64(c.stmt(), 1, valor.toLongLong());
        ligarTexto(c.stmt(), 2, nome_);
        c.executarTudo();
    });
}

QString QueryDef::SQL() const { return ler("SQL").toString(); }
void QueryDef::setSQL(const QString &sql) { gravar("SQL", sql); }
QString QueryDef::Connect() const { return ler("Conexao").toString(); }
void QueryDef::setConnect(const QString &conexao) { gravar("Conexao", conexao); }
int QueryDef::ODBCTimeout() const { return ler("TempoLimite").toInt(); }
void QueryDef::setODBCTimeout(int segundos) { gravar("TempoLimite", segundos); }
bool QueryDef::ReturnsRecords() const { return ler("RetornaRegistros").toInt() != 0; }
void QueryDef::setReturnsRecords(bool retorna) { gravar("RetornaRegistros", retorna ? -1 : 0); }

void QueryDef::setParameter(const QString &nome, const QVariant &valor)
{
    parametros_.insert(nome.toUpper(), valor);
}

void QueryDef::Execute(int opcoes)
{
    Database(con_).Execute(SQL(), opcoes, &parametros_);
}

Recordset QueryDef::OpenRecordset(int tipo)
{
    const QString sql = SQL();
    return registrando([&] { return Recordset::consultar(con_, sql, tipo, &parametros_); });
}

// ------------------------------------------------------------ Database

Database::Database(std::shared_ptr<Conexao> con) : con_(std::move(con)) {}

QString Database::Name() const
{
    return con_ ? con_->caminho() : QString();
}

void Database::Execute(const QString &sql, int opcoes, const Parametros *parametros)
{
    (void)opcoes;  // o SQLite já desfaz a instrução inteira num erro
    registrando([&] {
        if (!con_)
            throw ErroJet(erro::ObjetoInvalido, descricaoPadrao(erro::ObjetoInvalido));
        afetados_ = 0;
        QVariantList valores;
        const Traducao t = con_->traduzir(sql, valores);
        if (t.verbo == Verbo::Select)
            throw ErroJet(erro::ConsultaSelecaoNaoExecuta, descricaoPadrao(erro::ConsultaSelecaoNaoExecuta));
        completarParametros(t, valores, parametros);
        if (ddl(t.verbo) || t.verbo == Verbo::SelectInto) {
            con_->garantirCatalogo();
            // A instrução e o que a completa (índices, gatilhos, linhas) entram juntos ou nenhum.
            con_->executarNativo(QStringLiteral("SAVEPOINT zelta_ddl"), t.verbo);
            try {
                con_->executarNativo(t.sql, t.verbo);
                if (t.verbo == Verbo::SelectInto) {
                    Comando c = con_->preparar(t.posteriores.front(), Verbo::Insert);
                    ligarValores(c.stmt(), valores);
                    c.executarTudo();
                    afetados_ = con_->linhasAfetadas();
                } else {
                    for (const QString &p : t.posteriores)
                        con_->executarNativo(p, t.verbo);
                }
                con_->executarNativo(QStringLiteral("RELEASE zelta_ddl"), t.verbo);
            } catch (...) {
                sqlite3_exec(con_->db(), "ROLLBACK TO zelta_ddl; RELEASE zelta_ddl", nullptr, nullptr, nullptr);
                con_->esquecerEstrutura();
                throw;
            }
            con_->esquecerEstrutura();
            return;
        }
        Comando c = con_->preparar(t.sql, t.verbo);
        ligarValores(c.stmt(), valores);
        c.executarTudo();
        afetados_ = con_->linhasAfetadas();
        if (t.verbo == Verbo::Insert && afetados_ > 0)
            con_->lembrarIdentidade(t.tabela);
    });
}

Recordset Database::OpenRecordset(const QString &fonte, int tipo, int opcoes)
{
    (void)opcoes;
    return registrando([&]() -> Recordset {
        if (!con_)
            throw ErroJet(erro::ObjetoInvalido, descricaoPadrao(erro::ObjetoInvalido));
        QString nome;
        if (ehNomeSimples(fonte, nome)) {
            if (auto q = queryDef(nome)) {
                if (!q->Connect().trimmed().isEmpty())
                    semServidor(q->Connect());
                return Recordset::consultar(con_, q->SQL(), tipo == dbOpenTable || tipo == 0 ? dbOpenDynaset : tipo);
            }
            if (auto td = tableDef(nome); td && !td->Connect.trimmed().isEmpty())
                semServidor(td->Connect);
            if (tipo == 0 || tipo == dbOpenTable)
                return Recordset::deTabela(con_, nome);
            return Recordset::consultar(con_, QLatin1String("SELECT * FROM [") + nome + QLatin1Char(']'), tipo);
        }
        if (tipo == dbOpenTable)
            throw ErroJet(erro::OperacaoInvalida, descricaoPadrao(erro::OperacaoInvalida));
        return Recordset::consultar(con_, fonte, tipo == 0 ? dbOpenDynaset : tipo);
    });
}

bool Database::DevolveLinhas(const QString &fonte)
{
    return registrando([&] {
        if (!con_)
            throw ErroJet(erro::ObjetoInvalido, descricaoPadrao(erro::ObjetoInvalido));
        QString nome, sql = fonte;
        if (ehNomeSimples(fonte, nome)) {
            const auto q = queryDef(nome);
            if (!q)
                return true;
            sql = q->SQL();
        }
        QVariantList valores;
        return con_->traduzir(sql, valores).verbo == Verbo::Select;
    });
}

std::vector<TableDef> Database::TableDefs() const
{
    return registrando([&] {
        std::vector<TableDef> lista;
        if (!con_)
            return lista;
        {
            Comando c = con_->preparar(QStringLiteral(
                "SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' "
                "AND substr(name, 1, 4) <> 'MSys' ORDER BY name"));
            while (c.passo())
                lista.push_back({textoColuna(c.stmt(), 0), {}, {}, {}});
        }
        for (TableDef &t : lista)
            for (const auto &[nome, declarado] : con_->colunasTabela(t.Name)) {
                Campo campo;
                campo.Name = nome;
                campo.Type = tipoDaoDeclarado(declarado, &campo.Size, &campo.AutoNumero);
                t.Fields.push_back(campo);
            }
        if (con_->tabelaNativaExiste(QStringLiteral("MSysVinculos"))) {
            Comando c = con_->preparar(QStringLiteral("SELECT Nome, Conexao, Origem FROM MSysVinculos ORDER BY Nome"));
            while (c.passo())
                lista.push_back({textoColuna(c.stmt(), 0), textoColuna(c.stmt(), 1), textoColuna(c.stmt(), 2), {}});
        }
        return lista;
    });
}

std::optional<TableDef> Database::tableDef(const QString &nome) const
{
    return registrando([&]() -> std::optional<TableDef> {
        if (!con_)
            return std::nullopt;
        if (con_->tabelaNativaExiste(nome) && !nome.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive)) {
            Comando c = con_->preparar(QStringLiteral(
                "SELECT name FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"));
            ligarTexto(c.stmt(), 1, nome);
            c.passo();
            TableDef t{textoColuna(c.stmt(), 0), {}, {}, {}};
            for (const auto &[campo, declarado] : con_->colunasTabela(t.Name)) {
                Campo f;
                f.Name = campo;
                f.Type = tipoDaoDeclarado(declarado, &f.Size, &f.AutoNumero);
                t.Fields.push_back(f);
            }
            return t;
        }
        if (!con_->tabelaNativaExiste(QStringLiteral("MSysVinculos")))
            return std::nullopt;
        Comando c = con_->preparar(QStringLiteral("SELECT Nome, Conexao, Origem FROM MSysVinculos WHERE Nome = ?"));
        ligarTexto(c.stmt(), 1, nome);
        if (!c.passo())
            return std::nullopt;
        return TableDef{textoColuna(c.stmt(), 0), textoColuna(c.stmt(), 1), textoColuna(c.stmt(), 2), {}};
    });
}

void Database::CreateTableDefLink(const QString &nome, const QString &conexao, const QString &origem)
{
    registrando([&] {
        con_->garantirCatalogo();
        if (tableDef(nome))
            throw ErroJet(erro::TabelaExiste, descricaoPadrao(erro::TabelaExiste, nome));
        Comando c = con_->preparar(QStringLiteral("INSERT INTO MSysVinculos (Nome, Conexao, Origem) VALUES (?, ?, ?)"),
                                   Verbo::Insert);
        ligarTexto(c.stmt(), 1, nome);
        ligarTexto(c.stmt(), 2, conexao);
        ligarTexto(c.stmt(), 3, origem);
        c.executarTudo();
    });
}

QueryDef Database::CreateQueryDef(const QString &nome, const QString &sql)
{
    return registrando([&] {
        con_->garantirCatalogo();
        if (queryDef(nome))
            throw ErroJet(erro::ObjetoExiste, descricaoPadrao(erro::ObjetoExiste, nome));
        Comando c = con_->preparar(QStringLiteral("INSERT INTO MSysConsultas (Nome, SQL) VALUES (?, ?)"), Verbo::Insert);
        ligarTexto(c.stmt(), 1, nome);
        ligarTexto(c.stmt(), 2, sql);
        c.executarTudo();
        return QueryDef(con_, nome);
    });
}

std::vector<Index> Database::Indexes(const QString &tabela) const
{
    return registrando([&] {
        std::vector<Index> lista;
        if (!con_)
            return lista;
        // Os índices do Jet têm no SQLite o nome "tabela__indice" (nomeIndiceSqlite).
        const QString prefixo = nomeIndiceSqlite(tabela, QString());
        Comando c = con_->preparar(QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?) ORDER BY name"));
        ligarTexto(c.stmt(), 1, tabela);
        while (c.passo()) {
            const QString nome = textoColuna(c.stmt(), 0);
            if (nome.startsWith(prefixo, Qt::CaseInsensitive))
                lista.push_back({nome.mid(prefixo.size()), {}, sqlite3_column_int(c.stmt(), 1) != 0});
        }
        for (Index &i : lista)
            i.Fields = con_->colunasIndice(tabela, i.Name);
        return lista;
    });
}

QStringList Database::QueryDefs() const
{
    return registrando([&] {
        QStringList nomes;
        if (!con_ || !con_->tabelaNativaExiste(QStringLiteral("MSysConsultas")))
            return nomes;
        Comando c = con_->preparar(QStringLiteral("SELECT Nome FROM MSysConsultas ORDER BY Nome"));
        while (c.passo())
            nomes << textoColuna(c.stmt(), 0);
        return nomes;
    });
}

std::optional<QueryDef> Database::queryDef(const QString &nome) const
{
    if (!con_ || !con_->tabelaNativaExiste(QStringLiteral("MSysConsultas")))
        return std::nullopt;
    Comando c = con_->preparar(QStringLiteral("SELECT Nome FROM MSysConsultas WHERE Nome = ?"));
    ligarTexto(c.stmt(), 1, nome);
    if (!c.passo())
        return std::nullopt;
    return QueryDef(con_, textoColuna(c.stmt(), 0));
}

void Database::RefreshQueryDefs()
{
    // As definições são lidas do arquivo a cada acesso: nada a renovar.
}

void Database::Close()
{
    con_.reset();
}

// ------------------------------------------------------------ Workspace

Workspace &Workspace::padrao()
{
    static Workspace w;
    return w;
}

std::shared_ptr<Conexao> Workspace::conexaoPara(const QString &caminho)
{
    const QFileInfo info(caminho);
    const QString chave = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    for (auto it = conexoes_.begin(); it != conexoes_.end();) {
        if (it->second.expired()) {
            it = conexoes_.erase(it);
            continue;
        }
        if (it->first == chave)
            return it->second.lock();
        ++it;
    }
    auto con = std::make_shared<Conexao>(caminho, tempoOcupadoMs_);
    if (bufferKb_ > 0)
        con->definirCacheKb(bufferKb_);
    conexoes_.push_back({chave, con});
    return con;
}

std::vector<std::shared_ptr<Conexao>> Workspace::abertas() const
{
    std::vector<std::shared_ptr<Conexao>> lista;
    for (const auto &[caminho, fraca] : conexoes_)
        if (auto c = fraca.lock())
            lista.push_back(c);
    return lista;
}

Database Workspace::OpenDatabase(const QString &caminho, bool exclusivo, bool somenteLeitura, const QString &conexao)
{
    (void)exclusivo;
    (void)somenteLeitura;
    return registrando([&] {
        auto con = conexaoPara(caminho);
        con->conferirSenha(senhaDaConexao(conexao));
        return Database(con);
    });
}

Database Workspace::CreateDatabase(const QString &caminho, const QString &senha, int iteracoes)
{
    return registrando([&] {
        if (QFileInfo::exists(caminho))
            throw ErroJet(erro::BancoExiste, descricaoPadrao(erro::BancoExiste, caminho));
        sqlite3 *db = nullptr;
        const int rc = sqlite3_open_v2(utf8(caminho).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc == SQLITE_OK)
            sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        if (rc != SQLITE_OK)
            throw ErroJet(erro::ErroDiscoRede, descricaoPadrao(erro::ErroDiscoRede));
        auto con = conexaoPara(caminho);
        con->garantirCatalogo();
        if (!senha.isEmpty())
            con->definirSenha(senha, iteracoes);
        return Database(con);
    });
}

void Workspace::BeginTrans()
{
    registrando([&] {
        auto lista = abertas();
        size_t i = 0;
        try {
            for (; i < lista.size(); ++i)
                lista[i]->iniciarTransacao();
        } catch (...) {
            for (size_t k = 0; k < i; ++k)
                lista[k]->reverterTransacao();
            throw;
        }
    });
}

void Workspace::CommitTrans()
{
    registrando([&] {
        bool alguma = false;
        for (auto &c : abertas())
            if (c->nivelTransacao() > 0) {
                alguma = true;
                c->confirmarTransacao();
            }
        if (!alguma)
            throw ErroJet(erro::TransacaoInexistente, descricaoPadrao(erro::TransacaoInexistente));
    });
}

void Workspace::Rollback()
{
    registrando([&] {
        bool alguma = false;
        for (auto &c : abertas())
            if (c->nivelTransacao() > 0) {
                alguma = true;
                c->reverterTransacao();
            }
        if (!alguma)
            throw ErroJet(erro::TransacaoInexistente, descricaoPadrao(erro::TransacaoInexistente));
    });
}

std::vector<EntradaErro> Workspace::Errors() const
{
    return erros_;
}

void Workspace::registrarErro(const ErroJet &e)
{
    erros_ = e.entradas;
}

void Workspace::SetOption(int opcao, long valor)
{
    if (opcao != dbMaxBufferSize || valor <= 0)
        return;
    bufferKb_ = valor;
    for (auto &c : abertas())
        c->definirCacheKb(valor);
}

}  // namespace jet
