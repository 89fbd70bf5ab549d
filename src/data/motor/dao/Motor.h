#pragma once
// Interface do motor de banco de dados, no feitio do DAO do Jet: espaço de
// trabalho, bancos, definições de tabela e de consulta, conjuntos de registros,
// transações e a coleção de erros. Nada acima daqui vê o SQLite.
#include "data/motor/comum/ErroJet.h"
#include "data/motor/dao/Recordset.h"
#include "data/motor/comum/TiposDao.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace jet {

class Armazenamento;
class Conexao;
struct EnderecoServidor;

class QueryDef {
public:
    QueryDef(std::shared_ptr<Armazenamento> con, QString nome);
    const QString &Name() const { return nome_; }
    QString SQL() const;
    void setSQL(const QString &sql);
    QString Connect() const;
    void setConnect(const QString &conexao);
    int ODBCTimeout() const;
    void setODBCTimeout(int segundos);
    bool ReturnsRecords() const;
    void setReturnsRecords(bool retorna);
    // Valores dos parâmetros (PARAMETERS ou nomes que o banco não tem).
    void setParameter(const QString &nome, const QVariant &valor);
    void Execute(int opcoes = 0);
    Recordset OpenRecordset(int tipo = dbOpenDynaset);

private:
    QVariant ler(const char *coluna) const;
    void gravar(const char *coluna, const QVariant &valor);
    std::shared_ptr<Armazenamento> con_;
    QString nome_;
    Parametros parametros_;
};

class Database {
public:
    Database() = default;
    explicit Database(std::shared_ptr<Armazenamento> con);
    bool aberto() const { return static_cast<bool>(con_); }
    QString Name() const;
    // Versão do formato, como o Jet 4 informa.
    QString Version() const { return QStringLiteral("4.0"); }

    void Execute(const QString &sql, int opcoes = 0, const Parametros *parametros = nullptr);
    qint64 RecordsAffected() const { return afetados_; }
    Recordset OpenRecordset(const QString &fonte, int tipo = 0, int opcoes = 0);
    // true quando a instrução (ou a tabela, ou a consulta gravada) devolve
    // linhas: SELECT, TRANSFORM; false para as de ação, inclusive SELECT ... INTO.
    bool DevolveLinhas(const QString &fonte);

    std::vector<TableDef> TableDefs() const;
    std::optional<TableDef> tableDef(const QString &nome) const;
    // Cria uma tabela vinculada (só a definição: o servidor fica de fora).
    void CreateTableDefLink(const QString &nome, const QString &conexao, const QString &origem);

    // Índices de uma tabela do usuário, pelo nome que têm nela.
    std::vector<Index> Indexes(const QString &tabela) const;

    QueryDef CreateQueryDef(const QString &nome, const QString &sql);
    // Nomes das consultas gravadas.
    QStringList QueryDefs() const;
    std::optional<QueryDef> queryDef(const QString &nome) const;
    void RefreshQueryDefs();

    // Outra conexão ao mesmo arquivo, para ler numa segunda linha de execução
    // (o WAL deixa duas leituras andarem juntas). Fechada (aberto() falso)
    // quando os dados estão no servidor: ali a leitura segue numa só.
    Database outraConexaoDeLeitura() const;
    // A instrução em curso nesta conexão para (3059) quando o sinal liga.
    void pararQuando(const std::atomic<bool> *parar);

    void Close();
    std::shared_ptr<Armazenamento> conexao() const { return con_; }

private:
    std::vector<Campo> campos(const QString &tabela) const;
    std::shared_ptr<Armazenamento> con_;
    qint64 afetados_ = 0;
};

// O espaço de trabalho do processo: abre bancos e faz as transações que
// cobrem todos eles, como o espaço padrão do Jet.
class Workspace {
public:
    static Workspace &padrao();

    // conexao: ";pwd=senha" (outras chaves são ignoradas).
    Database OpenDatabase(const QString &caminho, bool exclusivo = false, bool somenteLeitura = false,
                          const QString &conexao = {});
    Database CreateDatabase(const QString &caminho, const QString &senha, int iteracoes = 20000);
    // Os dados no servidor PostgreSQL; nome é o que Database.Name mostra.
    Database abrirServidor(const EnderecoServidor &endereco, const QString &nome);

    void BeginTrans();
    void CommitTrans();
    void Rollback();

    // Coleção Errors do último erro do motor.
    std::vector<EntradaErro> Errors() const;
    void registrarErro(const ErroJet &e);

    // Opções do motor do Jet: MaxBufferSize (8, em KB) vira o cache de
    // páginas de cada conexão; MaxLocksPerFile (62) não tem o que fazer aqui.
    // MapaArquivoKb é deste motor: quanto do arquivo fica mapeado na memória
    // (256 MB por padrão), para quem lê o ano inteiro sem voltar nas linhas.
    enum { dbMaxBufferSize = 8, dbMaxLocksPerFile = 62, MapaArquivoKb = 1000 };
    void SetOption(int opcao, long valor);

    void setTempoOcupadoMs(int ms) { tempoOcupadoMs_ = ms; }
    int tempoOcupadoMs() const { return tempoOcupadoMs_; }

private:
    // A troca pelo vínculo abre o arquivo exclusivo sem a senha (só copia o hash dela).
    friend QString trocarPorVinculo(const QString &arquivo, const EnderecoServidor &endereco);
    std::shared_ptr<Conexao> conexaoPara(const QString &caminho, bool exclusivo = false);
    std::vector<std::shared_ptr<Armazenamento>> abertas() const;

    std::vector<std::pair<QString, std::weak_ptr<Armazenamento>>> conexoes_;
    std::vector<EntradaErro> erros_;
    int tempoOcupadoMs_ = 2000;
    long bufferKb_ = 0;
    long mapaKb_ = -1;
};

// Copia um banco inteiro, com o que ainda estiver no diário (WAL), para um
// arquivo que ninguém tem aberto, sobrescrevendo-o.
void copiarBanco(const QString &origem, const QString &destino);

// Senha do texto de conexão ";pwd=...".
QString senhaDaConexao(const QString &conexao);

}  // namespace jet
