#pragma once
// Uma conexão do SQLite por arquivo e processo: o banco da camada de dados e o
// BancoLocal são dois objetos sobre ela, e uma transação cobre os dois.
#include "Catalogo.h"
#include "ErroJet.h"
#include "Recordset.h"
#include "TradutorSql.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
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

private:
    Conexao *con_;
    sqlite3_stmt *stmt_;
    QString sql_;
    Verbo verbo_;
};

class Conexao : public Catalogo {
public:
    // Abre o arquivo (compartilhado, leitura e escrita) e confere a senha.
    Conexao(const QString &caminho, int tempoOcupadoMs);
    ~Conexao() override;
    Conexao(const Conexao &) = delete;
    Conexao &operator=(const Conexao &) = delete;

    void conferirSenha(const QString &senha);
    void definirCacheKb(long kb);
    void definirSenha(const QString &senha, int iteracoes);

    const QString &caminho() const { return caminho_; }
    sqlite3 *db() const { return db_; }

    // O catálogo que o tradutor consulta: só tabelas e consultas do usuário.
    std::optional<std::vector<ColunaRs>> tabela(const QString &nome) override;
    std::optional<QString> consulta(const QString &nome) override;

    // Tradução pela forma da instrução; valores recebe os literais tirados dela.
    Traducao traduzir(const QString &sqlAccess, QVariantList &valores);
    Comando preparar(const QString &sqlSqlite, Verbo verbo = Verbo::Outro);
    // Executa SQL do próprio SQLite (catálogo, pragmas).
    void executarNativo(const QString &sqlSqlite, Verbo verbo = Verbo::Outro);
    qint64 linhasAfetadas() const;
    bool tabelaNativaExiste(const QString &nome);
    void garantirCatalogo();
    // Colunas de um índice do Jet, pelo nome que ele tem na tabela.
    QStringList colunasIndice(const QString &tabela, const QString &indice);
    // Colunas da tabela: nome -> tipo declarado.
    QList<QPair<QString, QString>> colunasTabela(const QString &tabela);
    void esquecerEstrutura();
    // Metadados das colunas de uma instrução, calculados uma vez (e de novo se
    // outra estação mudou a estrutura e o número de colunas não bate).
    std::shared_ptr<const MetadadosRs> metadados(const QString &sqlSqlite, int colunasAtuais,
                                                 const std::function<MetadadosRs()> &calcular);

    // Transações (aninhadas como no Jet, com pontos de salvamento).
    void iniciarTransacao();
    void confirmarTransacao();
    void reverterTransacao();
    int nivelTransacao() const { return nivel_; }

    [[noreturn]] void falhar(int rc, Verbo verbo, const QString &sql) const;

private:
    friend class Comando;
    void devolver(const QString &sql, sqlite3_stmt *stmt);

    void abrirTrava();
    void fecharTrava();

    sqlite3 *db_ = nullptr;
    QString caminho_;
    int trava_ = -1;  // arquivo .ldb, como o do Jet, enquanto o banco está aberto
    int nivel_ = 0;
    QHash<QString, sqlite3_stmt *> cache_;
    QHash<QString, Traducao> traducoes_;
    QHash<QString, QStringList> indices_;
    QHash<QString, QList<QPair<QString, QString>>> colunas_;
    QHash<QString, std::shared_ptr<const MetadadosRs>> metadados_;
};

}  // namespace jet
