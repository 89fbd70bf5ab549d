#pragma once
// O que o motor pede de onde os dados moram: o arquivo do SQLite (Conexao) ou
// o servidor PostgreSQL. Database, QueryDef e Recordset só falam com isto; cada
// armazenamento traduz o SQL do Jet para o seu dialeto e guarda o seu catálogo.
#include "data/motor/sql/Catalogo.h"
#include "data/motor/comum/TiposDao.h"
#include "data/motor/sql/TradutorSql.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace jet {

// Uma instrução nativa em curso: as linhas chegam uma a uma.
class Leitura {
public:
    virtual ~Leitura() = default;
    // Avança para a próxima linha; false no fim. Erros com o número do Jet.
    virtual bool proxima() = 0;
    virtual int colunas() const = 0;
    // Valor da linha atual; o texto vale até a próxima chamada de proxima().
    virtual ValorBruto valor(int i) const = 0;
    // As n primeiras colunas da linha atual de uma vez, para quem lê muitas linhas.
    virtual void valores(ValorBruto *destino, int n) const
    {
        for (int i = 0; i < n; ++i)
            destino[i] = valor(i);
    }
    // Nome, tipo DAO declarado e tabela de origem (para Tabela.Campo), quando
    // o tradutor não sabe a coluna.
    virtual ColunaRs descrever(int i) const = 0;
    virtual QString tabelaDaColuna(int i) const = 0;
};

class Armazenamento : public Catalogo {
public:
    // O nome do banco (Database.Name).
    virtual QString nome() const = 0;

    // Tradução pela forma da instrução, guardada; valores recebe os literais tirados dela.
    Traducao traduzir(const QString &sqlAccess, QVariantList &valores);
    virtual std::unique_ptr<Leitura> ler(const QString &sqlNativo, const std::vector<Celula> &valores) = 0;
    // Leitura só para a frente de um resultado que pode ser grande (a grade de
    // um ano): só uma parte dele na memória de cada vez. O SQLite já lê assim.
    virtual std::unique_ptr<Leitura> lerParaFrente(const QString &sqlNativo, const std::vector<Celula> &valores)
    {
        return ler(sqlNativo, valores);
    }
    // Instrução nativa de ação; devolve as linhas afetadas.
    virtual qint64 executar(const QString &sqlNativo, const std::vector<Celula> &valores, Verbo verbo) = 0;
    // Instrução do Jet já traduzida, com o que a completa (índices, gatilhos,
    // linhas de um SELECT ... INTO) numa unidade só; devolve as linhas afetadas.
    virtual qint64 executarTraducao(const Traducao &t, const std::vector<Celula> &valores) = 0;
    // @@IDENTITY: o contador da última linha incluída por SQL.
    virtual qint64 identidade() const = 0;

    // Coluna que identifica a linha para Edit e Delete de um recordset.
    virtual QString colunaLinha() const = 0;
    // Inclui uma linha e devolve o valor da colunaLinha dela.
    virtual qint64 incluir(const QString &tabela, const QStringList &colunas, const std::vector<Celula> &valores) = 0;
    // O próximo número de um campo autonumeração, já reservado.
    virtual qint64 proximoAutoNumero(const QString &tabela, const QString &campo) = 0;
    // Edit trava a linha até o fim da transação e devolve os valores atuais
    // das colunas (outra estação pode tê-los mudado); nullopt quando a linha
    // sumiu. Onde quem grava já tem o banco só para si, nada a fazer: {}.
    virtual std::optional<std::vector<Celula>> travarLinha(const QString &tabela, const std::vector<ColunaRs> &colunas,
                                                           qint64 linha)
    {
        (void)tabela, (void)colunas, (void)linha;
        return std::vector<Celula>{};
    }

    // Estrutura das tabelas do usuário.
    virtual QStringList tabelasDoUsuario() = 0;
    // Nome da tabela como está gravado, sem diferença de caixa; vazio se não há.
    virtual QString nomeTabela(const QString &nome) = 0;
    // Colunas da tabela: nome -> tipo declarado do Jet.
    virtual QList<QPair<QString, QString>> colunasTabela(const QString &tabela) = 0;
    // Colunas de um índice do Jet, pelo nome que ele tem na tabela (3800 se não há).
    virtual QStringList colunasIndice(const QString &tabela, const QString &indice) = 0;
    virtual std::vector<Index> indices(const QString &tabela) = 0;

    // Vínculos e consultas gravadas.
    virtual std::vector<TableDef> vinculos(const QString &soEste = {}) = 0;
    virtual void criarVinculo(const QString &nome, const QString &conexao, const QString &origem) = 0;
    virtual QStringList consultasGravadas(const QString &soEsta = {}) = 0;
    virtual void criarConsulta(const QString &nome, const QString &sql) = 0;
    // Campos de uma consulta gravada: SQL, Conexao, TempoLimite, RetornaRegistros.
    virtual QVariant campoConsulta(const QString &nome, const char *campo) = 0;
    // A coluna do catálogo de consultas gravadas para um campo que o DAO
    // mostra (SQL, Conexao, TempoLimite, RetornaRegistros); outro nome é 3001.
    static QString colunaDeConsulta(const char *campo);
    virtual void gravarCampoConsulta(const QString &nome, const char *campo, const QVariant &valor) = 0;

    // O que a abertura achou e deixou como estava (a estação segue).
    virtual QString avisoDaAbertura() const { return {}; }

    // Páginas em memória (MaxBufferSize do Jet), onde o armazenamento as tem.
    virtual void definirCacheKb(long kb) { (void)kb; }
    // Com o sinal ligado (de outra linha de execução), a instrução em curso
    // para com 3059; nullptr desliga. Onde o armazenamento sabe parar.
    virtual void pararQuando(const std::atomic<bool> *parar) { (void)parar; }
    // Quanto do arquivo fica mapeado na memória, onde o armazenamento mapeia.
    virtual void definirMapaKb(long kb) { (void)kb; }

    // Transações aninhadas, como as do Jet.
    virtual void iniciarTransacao() = 0;
    virtual void confirmarTransacao() = 0;
    virtual void reverterTransacao() = 0;
    virtual int nivelTransacao() const = 0;

    // Metadados das colunas de uma instrução, calculados uma vez (e de novo se
    // outra estação mudou a estrutura e o número de colunas não bate).
    std::shared_ptr<const MetadadosRs> metadados(const QString &sqlNativo, int colunasAtuais,
                                                 const std::function<MetadadosRs()> &calcular);

protected:
    virtual const Dialeto &dialeto() const = 0;
    // A estrutura mudou: traduções e colunas guardadas não valem mais.
    void esquecerTraducoes()
    {
        metadados_.clear();
        traducoes_.clear();
        semLiterais_.clear();
    }

private:
    QHash<QString, std::shared_ptr<const MetadadosRs>> metadados_;
    QHash<QString, Traducao> traducoes_;
    QHash<QString, Traducao> semLiterais_;  // pela instrução como veio, quando não tem literais
};

// Os valores de uma tradução (literais e parâmetros) como células.
std::vector<Celula> celulas(const QVariantList &valores);

}  // namespace jet
