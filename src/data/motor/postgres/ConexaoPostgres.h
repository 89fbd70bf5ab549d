#pragma once
// Uma conexão do libpq com o servidor PostgreSQL: instruções com valores
// ligados, transações aninhadas como as do Jet, e cada condição do servidor
// informada com o número do Jet (ocupado, chave duplicada, ...).
#include "data/motor/postgres/EnderecoServidor.h"
#include "data/motor/comum/ErroJet.h"
#include "data/motor/sql/TradutorSql.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <memory>

struct pg_conn;
struct pg_result;

namespace jet {

// Linhas devolvidas pelo servidor, em texto.
class ResultadoPg {
public:
    explicit ResultadoPg(pg_result *r = nullptr);
    int linhas() const;
    int colunas() const;
    QString nome(int coluna) const;
    // OID do tipo da coluna (o do tipo base, num domínio).
    unsigned tipo(int coluna) const;
    bool nulo(int linha, int coluna) const;
    QByteArray bytes(int linha, int coluna) const;
    QString texto(int linha, int coluna) const { return QString::fromUtf8(bytes(linha, coluna)); }
    // O valor em texto sem cópia, válido enquanto o resultado existir.
    const char *dado(int linha, int coluna) const;
    int tamanho(int linha, int coluna) const;
    qint64 afetadas() const;

private:
    friend class ConexaoPostgres;
    std::shared_ptr<pg_result> r_;
};

class ConexaoPostgres {
public:
    // tempoOcupadoMs: quanto uma instrução espera por uma linha travada por
    // outra estação antes de virar o erro de ocupado (3260).
    ConexaoPostgres(const EnderecoServidor &endereco, int tempoOcupadoMs);
    ~ConexaoPostgres();
    ConexaoPostgres(const ConexaoPostgres &) = delete;
    ConexaoPostgres &operator=(const ConexaoPostgres &) = delete;

    const EnderecoServidor &endereco() const { return endereco_; }
    ResultadoPg executar(const QString &sql, const QVariantList &valores = {}, Verbo verbo = Verbo::Outro);
    // A mesma instrução de dados, preparada uma vez por sessão: o servidor não
    // a analisa e planeja de novo a cada postagem.
    ResultadoPg executarPreparada(const QString &sql, const QVariantList &valores, Verbo verbo);
    // Depois de mudar a estrutura, uma preparada poderia devolver as colunas de
    // antes. Os nomes são esquecidos, não liberados: DEALLOCATE falharia numa
    // transação com erro, e a estrutura quase nunca muda.
    void esquecerPreparadas() { preparadas_.clear(); }
    // Várias instruções de uma vez, sem parâmetros (um arquivo .sql do esquema).
    void executarRoteiro(const QString &sql);
    // COPY ... FROM STDIN com as linhas já no formato de texto do COPY.
    void copiar(const QString &sqlCopy, const QByteArray &linhas);

    void iniciarTransacao();
    void confirmarTransacao();
    void reverterTransacao();
    int nivelTransacao() const { return nivel_; }

private:
    void configurarSessao();
    bool caiu();
    void refazerSeCaiu();
    [[noreturn]] void falhar(const ResultadoPg &resultado, Verbo verbo) const;
    ResultadoPg conferido(pg_result *r, Verbo verbo) const;
    pg_conn *con_ = nullptr;
    static constexpr int kMaximoPreparadas = 2000;
    QHash<QByteArray, QByteArray> preparadas_;  // SQL -> nome no servidor
    int ultimaPreparada_ = 0;
    EnderecoServidor endereco_;
    int tempoOcupadoMs_;
    int nivel_ = 0;
};

// Número do Jet para uma condição do servidor (SQLSTATE de cinco letras).
ErroJet erroDoServidor(const QByteArray &sqlstate, const QString &mensagem, Verbo verbo);
// 3151 de uma conexão que não se fez, com uma linha em português dizendo o
// porquê (servidor parado, usuário ou senha, base que não existe) e o que fazer.
ErroJet erroAoConectar(const EnderecoServidor &endereco, pg_conn *falhou);
// 3151 de uma conexão que caiu no meio (servidor reiniciado ou desligado).
ErroJet conexaoPerdida(const EnderecoServidor &endereco);

}  // namespace jet
