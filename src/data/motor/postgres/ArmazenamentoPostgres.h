#pragma once
// Os dados no servidor PostgreSQL, pelo mesmo motor: o SQL do Jet traduzido
// no dialeto do servidor, recordsets que identificam a linha pela coluna
// escondida zelta_linha, autonumeração pela sequência da coluna e o catálogo
// do Jet (vínculos e consultas gravadas) no schema jet.
#include "data/motor/sql/Armazenamento.h"
#include "data/motor/postgres/DialetoPostgres.h"
#include "data/motor/postgres/CatalogoPostgres.h"
#include "data/motor/postgres/ConexaoPostgres.h"

#include <QHash>
#include <memory>

namespace jet {

class ArmazenamentoPostgres : public Armazenamento {
public:
    // nome: o que Database.Name mostra (o arquivo de vínculo da estação).
    ArmazenamentoPostgres(const EnderecoServidor &endereco, int tempoOcupadoMs, QString nome);

    QString nome() const override { return nome_; }
    std::optional<std::vector<ColunaRs>> tabela(const QString &nome) override;
    std::optional<QString> consulta(const QString &nome) override { return catalogo_.consulta(nome); }
    QString nomeGravado(const QString &tabela) override;

    std::unique_ptr<Leitura> ler(const QString &sqlNativo, const std::vector<Celula> &valores) override;
    std::unique_ptr<Leitura> lerParaFrente(const QString &sqlNativo, const std::vector<Celula> &valores) override;
    qint64 executar(const QString &sqlNativo, const std::vector<Celula> &valores, Verbo verbo) override;
    qint64 executarTraducao(const Traducao &t, const std::vector<Celula> &valores) override;
    qint64 identidade() const override { return identidade_; }
    QString colunaLinha() const override { return QStringLiteral("zelta_linha"); }
    qint64 incluir(const QString &tabela, const QStringList &colunas, const std::vector<Celula> &valores) override;
    qint64 proximoAutoNumero(const QString &tabela, const QString &campo) override;
    std::optional<std::vector<Celula>> travarLinha(const QString &tabela, const std::vector<ColunaRs> &colunas,
                                                   qint64 linha) override;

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

    void iniciarTransacao() override { con_.iniciarTransacao(); }
    void confirmarTransacao() override { con_.confirmarTransacao(); }
    void reverterTransacao() override;
    int nivelTransacao() const override { return con_.nivelTransacao(); }

    ConexaoPostgres &conexao() { return con_; }
    QString avisoDaAbertura() const override { return aviso_; }

protected:
    const Dialeto &dialeto() const override { return dialetoPostgres(); }

private:
    ResultadoPg rodar(const QString &sqlNativo, const std::vector<Celula> &valores, Verbo verbo);
    void esquecerEstrutura();
    // DDL do Jet (DdlPostgres.cpp).
    qint64 executarEstrutura(const Traducao &t);
    QStringList instrucoesEstrutura(const InstrucaoDdl &e);
    QString indiceGravado(const QString &tabela, const QString &indice);
    ConexaoPostgres &conexaoDeLeitura();

    ConexaoPostgres con_;
    CatalogoPostgres catalogo_;
    QString nome_;
    int tempoOcupadoMs_;
    QString aviso_;
    // Leituras só para a frente fora de transação: cursores numa transação
    // desta conexão, aberta enquanto algum deles estiver aberto.
    std::unique_ptr<ConexaoPostgres> leitura_;
    int cursoresDeLeitura_ = 0;
    qint64 identidade_ = 0;
    int cursores_ = 0;  // nomes dos cursores das leituras em blocos
    QHash<QString, QList<QPair<QString, QString>>> colunas_;
    QHash<QString, std::optional<std::vector<ColunaRs>>> tabelas_;
    QHash<QString, QString> nomes_;
    QHash<QString, QStringList> colunasIndice_;  // "TABELA\x1fINDICE"
    QHash<QString, QString> consultas_;          // nome em maiúsculas -> gravado (vazio: não existe)
};

// Os "?" e "?n" do SQL do motor como os "$n" do servidor (fora de textos e nomes).
QString marcadoresDoServidor(const QString &sql);

}  // namespace jet
