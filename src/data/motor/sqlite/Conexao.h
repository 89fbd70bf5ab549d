#pragma once
// Uma conexão do SQLite por arquivo e processo: o banco da camada de dados e o
// BancoLocal são dois objetos sobre ela, e uma transação cobre os dois.
// Conexao.cpp abre o arquivo e guarda as instruções preparadas;
// ExecucaoSqlite.cpp lê e grava pelo motor; CatalogoSqlite.cpp guarda a
// estrutura, os vínculos e as consultas gravadas.
#include "data/motor/sql/Armazenamento.h"
#include "data/motor/sqlite/DialetoSqlite.h"
#include "data/motor/comum/ErroJet.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace jet {

class Conexao;

// Instrução preparada; volta ao cache da conexão quando sai de escopo.
class Comando {
public:
    Comando(Conexao *con, sqlite3_stmt *stmt, QString sql, Verbo verbo);
    Comando(Comando &&outro) noexcept;
    Comando &operator=(Comando &&) = delete;
    Comando(const Comando &) = delete;
    ~Comando();
    sqlite3_stmt *stmt() const { return stmt_; }
    // true enquanto há linha; lança ErroJet numerado em falha.
    bool passo();
    void executarTudo();
    const QString &sql() const { return sql_; }
    // Colunas da linha atual, para quem lê o catálogo do próprio arquivo.
    int colunas() const;
    QString texto(int coluna) const;
    qint64 inteiro(int coluna) const;

private:
    Conexao *con_;
    sqlite3_stmt *stmt_;
    QString sql_;
    Verbo verbo_;
};

class Conexao : public Armazenamento {
public:
    // Abre o arquivo (leitura e escrita; exclusivo: ninguém mais pode tê-lo
    // aberto nem abri-lo até fechar, como o Jet) e confere a senha.
    Conexao(const QString &caminho, int tempoOcupadoMs, bool exclusivo = false);
    ~Conexao() override;
    Conexao(const Conexao &) = delete;
    Conexao &operator=(const Conexao &) = delete;

    void conferirSenha(const QString &senha);
    // Este processo passa a ser o único com o arquivo aberto, ou 3045.
    void tornarExclusivo();
    // Antes de o arquivo trocar de nome (exclusivo): o diário volta para
    // dentro dele, e nada fica nos arquivos -wal e -shm que seguem o nome.
    void prepararTrocaDeNome();
    void definirCacheKb(long kb) override;
    void definirMapaKb(long kb) override;
    void pararQuando(const std::atomic<bool> *parar) override;
    void definirSenha(const QString &senha, int iteracoes);

    const QString &caminho() const { return caminho_; }
    // O banco do SQLite, para quem confere o SQL traduzido (o fuzzing).
    sqlite3 *db() const { return db_; }
    QString nome() const override { return caminho_; }

    // O catálogo que o tradutor consulta: só tabelas e consultas do usuário.
    std::optional<std::vector<ColunaRs>> tabela(const QString &nome) override;
    std::optional<QString> consulta(const QString &nome) override;

    std::unique_ptr<Leitura> ler(const QString &sqlNativo, const std::vector<Celula> &valores) override;
    qint64 executar(const QString &sqlNativo, const std::vector<Celula> &valores, Verbo verbo) override;
    qint64 executarTraducao(const Traducao &t, const std::vector<Celula> &valores) override;
    qint64 identidade() const override { return identidade_; }
    QString colunaLinha() const override { return QStringLiteral("rowid"); }
    qint64 incluir(const QString &tabela, const QStringList &colunas, const std::vector<Celula> &valores) override;
    qint64 proximoAutoNumero(const QString &tabela, const QString &campo) override;

    QStringList tabelasDoUsuario() override;
    QString nomeTabela(const QString &nome) override;
    QList<QPair<QString, QString>> colunasTabela(const QString &tabela) override;
    QStringList colunasIndice(const QString &tabela, const QString &indice) override;
    std::vector<Index> indices(const QString &tabela) override;
    std::vector<TableDef> vinculos(const QString &soEste = {}) override;
    void criarVinculo(const QString &nome, const QString &conexao, const QString &origem) override;
    QStringList consultasGravadas(const QString &soEsta = {}) override;
    void criarConsulta(const QString &nome, const QString &sql) override;
    QVariant campoConsulta(const QString &nome, const char *campo) override;
    void gravarCampoConsulta(const QString &nome, const char *campo, const QVariant &valor) override;

    void iniciarTransacao() override;
    void confirmarTransacao() override;
    void reverterTransacao() override;
    int nivelTransacao() const override { return nivel_; }

    // SQL do próprio SQLite (catálogo, pragmas), por dentro do armazenamento.
    Comando preparar(const QString &sqlSqlite, Verbo verbo = Verbo::Outro);
    void executarNativo(const QString &sqlSqlite, Verbo verbo = Verbo::Outro);
    bool tabelaNativaExiste(const QString &nome);
    void garantirCatalogo();
    void esquecerEstrutura();

    [[noreturn]] void falhar(int rc, Verbo verbo, const QString &sql) const;

protected:
    const Dialeto &dialeto() const override { return dialetoSqlite(); }

private:
    friend class Comando;
    void devolver(const QString &sql, sqlite3_stmt *stmt);
    void lembrarIdentidade(const QString &tabela);

    void abrirTrava(bool exclusivo);
    // Executa um PRAGMA journal_mode até o fim e devolve o modo, em minúsculas.
    QString modoDoDiario(const QString &pragma);
    void fecharTrava();
    // O arquivo no caminho ainda é o que foi aberto? (outro programa pode tê-lo
    // trocado: levado ao servidor, restaurado de uma cópia)
    void conferirArquivo() const;

    sqlite3 *db_ = nullptr;
    QString caminho_;
    int tempoOcupadoMs_;
    int trava_ = -1;  // arquivo .ldb, como o do Jet, enquanto o banco está aberto
    quint64 dispositivo_ = 0, inode_ = 0;  // o arquivo que foi aberto
    int nivel_ = 0;
    qint64 identidade_ = 0;
    QHash<QString, sqlite3_stmt *> cache_;
    QHash<QString, QStringList> indices_;
    QHash<QString, QList<QPair<QString, QString>>> colunas_;
    // O nome gravado de cada tabela do arquivo, pelo nome em maiúsculas: lido
    // do catálogo de uma vez (abrir uma tabela o procurava várias vezes, cada
    // uma lendo o catálogo inteiro) e de novo quando o esquema muda.
    QHash<QString, QString> tabelas_;
    int versaoEsquema_ = -1;
    const QHash<QString, QString> &tabelasNativas();
    // A última instrução de inclusão de cada tabela, com as colunas dela.
    struct Inclusao {
        QStringList colunas;
        QString sql;
    };
    QHash<QString, Inclusao> inclusoes_;
};

}  // namespace jet
