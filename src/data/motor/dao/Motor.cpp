/*
 * Implements the DAO-style objects QueryDef, Database and Workspace on top of an Armazenamento,
 * which is either a SQLite file Conexao or an ArmazenamentoPostgres server session.
 * Workspace::padrao is a single per-process registry of weak pointers keyed by file path or
 * connection string. Each file or server is therefore shared by every Database opened on it, and
 * transactions span all of them together. Database turns a table name, a saved query or SQL text
 * into a Recordset or a statement, and QueryDef reads and writes its properties through the
 * storage on each access. Each public entry point runs inside registrando, so an ErroJet replaces
 * the Errors list before it propagates.
 */
#include "data/motor/dao/Motor.h"

#define SQLITE_ENABLE_COLUMN_METADATA

#include "data/motor/postgres/ArmazenamentoPostgres.h"
#include "data/motor/dao/ArquivoDeVinculo.h"
#include "data/motor/sqlite/ArquivoSqlite.h"
#include "data/motor/sqlite/Conexao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace jet {

namespace {

// Um nome sozinho (com ou sem colchetes) é tabela ou consulta gravada.
bool ehNomeSimples(const QString &fonte, QString &nome)
{
    // Matches either a bracketed name, where anything except ] is allowed, or a single run with no
    // spaces, brackets, parentheses, semicolons, commas or quotes. "[Minha Tabela]" yields "Minha
    // Tabela" and "Clientes" yields "Clientes", but "SELECT * FROM x" fails because of its spaces.
    static const QRegularExpression re(QStringLiteral(R"(^\s*(?:\[([^\]]+)\]|([^\s\[\]();,'"]+))\s*$)"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    const auto m = re.match(fonte);
    if (!m.hasMatch())
        return false;
    nome = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
    return true;
}

QString servidorDaConexao(const QString &conexao)
{
    // Takes the value after SERVER= or DSN= for the error message; without either, the whole
    // connection string is shown.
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
    // Only ErroJet is recorded; other exceptions pass through without changing Errors.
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
    // The key must start the string or follow a semicolon, matched without regard to case. For
    // example, "ODBC;PWD=abc" gives "abc", and a string with no such key gives an empty password.
    static const QRegularExpression re(QStringLiteral("(?:^|;)\\s*pwd=([^;]*)"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(conexao);
    return m.hasMatch() ? m.captured(1) : QString();
}

void copiarBanco(const QString &origem, const QString &destino)
{
    registrando([&] { copiarArquivoSqlite(origem, destino); });
}

// ------------------------------------------------------------ QueryDef

QueryDef::QueryDef(std::shared_ptr<Armazenamento> con, QString nome) : con_(std::move(con)), nome_(std::move(nome)) {}

QVariant QueryDef::ler(const char *coluna) const
{
    return registrando([&] {
        // An invalid QVariant from the storage means no saved query has that name.
        const QVariant v = con_->campoConsulta(nome_, coluna);
        if (!v.isValid())
            throw ErroJet(erro::ItemNaoEncontrado, descricaoPadrao(erro::ItemNaoEncontrado));
        return v;
    });
}

void QueryDef::gravar(const char *coluna, const QVariant &valor)
{
    registrando([&] { con_->gravarCampoConsulta(nome_, coluna, valor); });
}

QString QueryDef::SQL() const { return ler("SQL").toString(); }
void QueryDef::setSQL(const QString &sql) { gravar("SQL", sql); }
QString QueryDef::Connect() const { return ler("Conexao").toString(); }
void QueryDef::setConnect(const QString &conexao) { gravar("Conexao", conexao); }
int QueryDef::ODBCTimeout() const { return ler("TempoLimite").toInt(); }
void QueryDef::setODBCTimeout(int segundos) { gravar("TempoLimite", segundos); }
bool QueryDef::ReturnsRecords() const { return ler("RetornaRegistros").toInt() != 0; }
// True is stored as -1, as in VB, and reading treats any nonzero value as true.
void QueryDef::setReturnsRecords(bool retorna) { gravar("RetornaRegistros", retorna ? -1 : 0); }

void QueryDef::setParameter(const QString &nome, const QVariant &valor)
{
    // Keys are upper-cased so they match the Parametros lookup; setting the same name again
    // replaces its value.
    parametros_.insert(nome.toUpper(), valor);
}

void QueryDef::Execute(int opcoes)
{
    // The SQL is read again from storage on each call, and the parameters set on this object are
    // passed along.
    Database(con_).Execute(SQL(), opcoes, &parametros_);
}

Recordset QueryDef::OpenRecordset(int tipo)
{
    const QString sql = SQL();
    return registrando([&] { return Recordset::consultar(con_, sql, tipo, &parametros_); });
}

// ------------------------------------------------------------ Database

Database::Database(std::shared_ptr<Armazenamento> con) : con_(std::move(con)) {}

Database Database::outraConexaoDeLeitura() const
{
    // Only a SQLite file can be opened again for reading. Any other storage gets a Database with
    // no storage, which later calls reject as ObjetoInvalido.
    const auto arquivo = std::dynamic_pointer_cast<Conexao>(con_);
    if (!arquivo)
        return {};
    return registrando(
        [&] { return Database(std::make_shared<Conexao>(arquivo->caminho(), Workspace::padrao().tempoOcupadoMs())); });
}

void Database::pararQuando(const std::atomic<bool> *parar)
{
    if (con_)
        con_->pararQuando(parar);
}

QString Database::Name() const
{
    return con_ ? con_->nome() : QString();
}

void Database::Execute(const QString &sql, int opcoes, const Parametros *parametros)
{
    (void)opcoes;  // o armazenamento já desfaz a instrução inteira num erro
    registrando([&] {
        if (!con_)
            throw ErroJet(erro::ObjetoInvalido, descricaoPadrao(erro::ObjetoInvalido));
        // Reset before the work, so a failed statement reports zero affected rows.
        afetados_ = 0;
        QVariantList valores;
        // traduzir collects the statement's bound values in valores. A SELECT is refused before
        // anything runs, and completarParametros then adds the named parameter values.
        const Traducao t = con_->traduzir(sql, valores);
        if (t.verbo == Verbo::Select)
            throw ErroJet(erro::ConsultaSelecaoNaoExecuta, descricaoPadrao(erro::ConsultaSelecaoNaoExecuta));
        completarParametros(t, valores, parametros);
        afetados_ = con_->executarTraducao(t, celulas(valores));
    });
}

Recordset Database::OpenRecordset(const QString &fonte, int tipo, int opcoes)
{
    (void)opcoes;
    return registrando([&]() -> Recordset {
        if (!con_)
            throw ErroJet(erro::ObjetoInvalido, descricaoPadrao(erro::ObjetoInvalido));
        QString nome;
        // A single name is looked up first as a saved query, then as a table. Anything else is SQL
        // text, which cannot open as the table type.
        if (ehNomeSimples(fonte, nome)) {
            if (auto q = queryDef(nome)) {
                if (!q->Connect().trimmed().isEmpty())
                    semServidor(q->Connect());
                // A saved query has no table form, so the table type or 0 becomes a dynaset.
                return Recordset::consultar(con_, q->SQL(), tipo == dbOpenTable || tipo == 0 ? dbOpenDynaset : tipo);
            }
            // Só a tabela vinculada tem conexão a conferir; a do arquivo não
            // precisa da definição inteira (os campos) a cada abertura.
            if (con_->nomeTabela(nome).isEmpty())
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
            // A single name that is not a saved query is assumed to be a table, which returns
            // rows.
            if (!q)
                return true;
            sql = q->SQL();
        }
        QVariantList valores;
        return con_->traduzir(sql, valores).verbo == Verbo::Select;
    });
}

// Campos de uma tabela do usuário com os tipos DAO.
std::vector<Campo> Database::campos(const QString &tabela) const
{
    std::vector<Campo> lista;
    for (const auto &[nome, declarado] : con_->colunasTabela(tabela)) {
        Campo campo;
        campo.Name = nome;
        campo.Type = tipoDaoDeclarado(declarado, &campo.Size, &campo.AutoNumero);
        lista.push_back(campo);
    }
    return lista;
}

std::vector<TableDef> Database::TableDefs() const
{
    return registrando([&] {
        std::vector<TableDef> lista;
        if (!con_)
            return lista;
        // Native user tables come first, followed by the linked tables; the linked entries are
        // moved out of the returned vector.
        for (const QString &nome : con_->tabelasDoUsuario())
            lista.push_back({nome, {}, {}, campos(nome)});
        for (TableDef &v : con_->vinculos())
            lista.push_back(std::move(v));
        return lista;
    });
}

std::optional<TableDef> Database::tableDef(const QString &nome) const
{
    return registrando([&]() -> std::optional<TableDef> {
        if (!con_)
            return std::nullopt;
        // A native table wins over a link of the same name, and the name returned is the one the
        // storage holds.
        if (const QString gravado = con_->nomeTabela(nome); !gravado.isEmpty())
            return TableDef{gravado, {}, {}, campos(gravado)};
        auto lista = con_->vinculos(nome);
        if (lista.empty())
            return std::nullopt;
        return std::move(lista.front());
    });
}

void Database::CreateTableDefLink(const QString &nome, const QString &conexao, const QString &origem)
{
    registrando([&] {
        // The name is checked against both native tables and links before the link is created.
        if (tableDef(nome))
            throw ErroJet(erro::TabelaExiste, descricaoPadrao(erro::TabelaExiste, nome));
        con_->criarVinculo(nome, conexao, origem);
    });
}

QueryDef Database::CreateQueryDef(const QString &nome, const QString &sql)
{
    return registrando([&] {
        if (queryDef(nome))
            throw ErroJet(erro::ObjetoExiste, descricaoPadrao(erro::ObjetoExiste, nome));
        con_->criarConsulta(nome, sql);
        return QueryDef(con_, nome);
    });
}

std::vector<Index> Database::Indexes(const QString &tabela) const
{
    return registrando([&] { return con_ ? con_->indices(tabela) : std::vector<Index>{}; });
}

QStringList Database::QueryDefs() const
{
    return registrando([&] { return con_ ? con_->consultasGravadas() : QStringList(); });
}

std::optional<QueryDef> Database::queryDef(const QString &nome) const
{
    if (!con_)
        return std::nullopt;
    // Lookup is done by the storage, and the first match's stored name is the one kept.
    const QStringList achada = con_->consultasGravadas(nome);
    if (achada.isEmpty())
        return std::nullopt;
    return QueryDef(con_, achada.front());
}

void Database::RefreshQueryDefs()
{
    // As definições são lidas do arquivo a cada acesso: nada a renovar.
}

void Database::Close()
{
    // Only this handle lets go. The connection stays open while other Database objects hold it,
    // and the Workspace keeps only a weak reference.
    con_.reset();
}

// ------------------------------------------------------------ Workspace

Workspace &Workspace::padrao()
{
    // A function-local static, so there is one Workspace per process, created on first use.
    static Workspace w;
    return w;
}

std::shared_ptr<Conexao> Workspace::conexaoPara(const QString &caminho, bool exclusivo)
{
    const QFileInfo info(caminho);
    // An existing file is keyed by its canonical path, so different spellings of the path share
    // one connection; a file that does not exist yet uses its absolute path.
    const QString chave = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    for (auto it = conexoes_.begin(); it != conexoes_.end();) {
        // Expired entries are pruned during the search, so the list does not grow with closed
        // files.
        if (it->second.expired()) {
            it = conexoes_.erase(it);
            continue;
        }
        if (it->first == chave)
            if (auto arquivo = std::dynamic_pointer_cast<Conexao>(it->second.lock())) {
                // Asking for exclusive access on a reused connection upgrades it in place.
                if (exclusivo)
                    arquivo->tornarExclusivo();
                return arquivo;
            }
        ++it;
    }
    auto con = std::make_shared<Conexao>(caminho, tempoOcupadoMs_, exclusivo);
    // Options set earlier through SetOption are applied to each new connection; 0 for the buffer
    // and -1 for the map mean they were never set.
    if (bufferKb_ > 0)
        con->definirCacheKb(bufferKb_);
    if (mapaKb_ >= 0)
        con->definirMapaKb(mapaKb_);
    conexoes_.push_back({chave, con});
    return con;
}

std::vector<std::shared_ptr<Armazenamento>> Workspace::abertas() const
{
    std::vector<std::shared_ptr<Armazenamento>> lista;
    for (const auto &[caminho, fraca] : conexoes_)
        if (auto c = fraca.lock())
            lista.push_back(c);
    return lista;
}

Database Workspace::OpenDatabase(const QString &caminho, bool exclusivo, bool somenteLeitura, const QString &conexao)
{
    (void)somenteLeitura;
    return registrando([&] {
        auto con = conexaoPara(caminho, exclusivo);
        // The password is checked against the local file before it is known whether that file is
        // only a link to a server.
        con->conferirSenha(senhaDaConexao(conexao));
        // Arquivo de vínculo: a senha é a da loja; os dados estão no servidor.
        if (const auto servidor = servidorDoVinculo(*con))
            return abrirServidor(*servidor, con->caminho());
        return Database(con);
    });
}

Database Workspace::CreateDatabase(const QString &caminho, const QString &senha, int iteracoes)
{
    return registrando([&] {
        // An existing path is refused, so CreateDatabase never overwrites a file.
        if (QFileInfo::exists(caminho))
            throw ErroJet(erro::BancoExiste, descricaoPadrao(erro::BancoExiste, caminho));
        // The order matters: the file must exist before it is opened, and the catalog must exist
        // before the password is stored in it.
        criarArquivoSqlite(caminho);
        auto con = conexaoPara(caminho);
        con->garantirCatalogo();
        if (!senha.isEmpty())
            con->definirSenha(senha, iteracoes);
        return Database(con);
    });
}

Database Workspace::abrirServidor(const EnderecoServidor &endereco, const QString &nome)
{
    return registrando([&] {
        // Uma sessão do servidor por processo, como um arquivo: os bancos da
        // camada de dados e o local gravam na mesma transação.
        const QString chave = endereco.conninfo();
        // The connection string is the key, so every opening of the same server reuses one live
        // session.
        for (const auto &[aberta, fraca] : conexoes_)
            if (aberta == chave)
                if (auto servidor = fraca.lock())
                    return Database(servidor);
        auto servidor = std::make_shared<ArmazenamentoPostgres>(endereco, tempoOcupadoMs_, nome);
        conexoes_.push_back({chave, servidor});
        return Database(servidor);
    });
}

void Workspace::BeginTrans()
{
    registrando([&] {
        auto lista = abertas();
        size_t i = 0;
        try {
            // If one storage fails to begin, those already started are rolled back before the
            // error is rethrown, so no storage is left half-started.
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
        // Only storages with an open transaction are committed; if none has one, the call is an
        // error.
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
    // The list is replaced by the latest error's entries, not appended to.
    erros_ = e.entradas;
}

void Workspace::SetOption(int opcao, long valor)
{
    // The file map size accepts 0, but the buffer size must be positive. Each is remembered for
    // new connections and applied at once to every open one.
    if (opcao == MapaArquivoKb && valor >= 0) {
        mapaKb_ = valor;
        for (auto &c : abertas())
            c->definirMapaKb(valor);
    }
    if (opcao != dbMaxBufferSize || valor <= 0)
        return;
    bufferKb_ = valor;
    for (auto &c : abertas())
        c->definirCacheKb(valor);
}

}  // namespace jet
