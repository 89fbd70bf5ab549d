#pragma once
// Conjunto de registros: instantâneo, dinâmico (atualizável quando vem de uma
// tabela só), de tabela (com índice e Seek) ou só para a frente, que lê as
// linhas do armazenamento à medida que anda e não guarda nenhuma.
#include "data/motor/comum/Linhas.h"
#include "data/motor/comum/TiposDao.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

namespace jet {

class Armazenamento;
class Leitura;

class Recordset {
public:
    Recordset() = default;

    bool EOF_() const;
    bool BOF() const;
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    long RecordCount() const;
    long AbsolutePosition() const { return pos_; }

    int FieldCount() const;
    QString FieldName(int i) const;
    int FieldType(int i) const;
    int FieldSize(int i) const;
    bool temCampo(const QString &nome) const;
    QVariant Fields(const QString &nome) const;
    QVariant Fields(int i) const;
    // O valor exato de um campo CURRENCY ou DECIMAL (também de Sum, Min, Max
    // deles), sem passar por double: texto com ponto e sem zeros sobrando
    // ("-922337203685477.5808", "0.1"); Nulo dá um QByteArray nulo. Fields()
    // continua dando o double, e SetField aceita um QByteArray assim.
    QByteArray valorExato(int i) const;
    QByteArray valorExato(const QString &nome) const;
    // Valor da linha atual sem conversão; o texto vale até o próximo movimento.
    ValorBruto bruto(int i) const;
    // As n primeiras colunas, como bruto(), de uma vez: para quem lê muitas linhas.
    void brutos(ValorBruto *destino, int n) const;

    bool Updatable() const { return !tabela_.isEmpty(); }
    void AddNew();
    void Edit();
    void SetField(const QString &nome, const QVariant &valor);
    void Update();
    void CancelUpdate();
    void Delete();

    // Recordset de tabela.
    void setIndex(const QString &indice);
    const QString &Index() const { return indice_; }
    void Seek(const QString &comparacao, const QVariantList &chaves);
    bool NoMatch() const { return noMatch_; }

    Recordset Clone() const;
    QString Sort, Filter;
    // Novo conjunto com Sort e Filter aplicados.
    Recordset OpenRecordset() const;

    void Close();
    bool aberto() const { return static_cast<bool>(con_); }

private:
    friend class Database;
    friend class QueryDef;
    static Recordset consultar(std::shared_ptr<Armazenamento> con, const QString &sqlAccess, int tipo,
                               const Parametros *parametros = nullptr);
    static Recordset deTabela(std::shared_ptr<Armazenamento> con, const QString &tabela);
    void carregar(const QString &sqlNativo, const QVariantList &parametros, bool comRowid,
                  const std::vector<ColunaRs> *traduzidas = nullptr);
    std::unique_ptr<Leitura> abrirLeitura(const QString &sqlNativo, const QVariantList &parametros, bool comRowid,
                                          const std::vector<ColunaRs> *traduzidas);
    QString selecaoDaTabela() const;
    void lerAdiante();
    bool paraFrente() const { return tipo_ == dbOpenForwardOnly; }
    void exigirVolta() const;
    void carregarTabelaSeNecessario() const;
    int coluna(const QString &nome) const;
    int colunaPeloNome(const QString &nome) const;
    const ColunaRs &colunaRs(int i) const;
    QVariant valor(int coluna) const;
    ValorBruto brutoAtual(int coluna) const;
    void exigirRegistro() const;

    std::shared_ptr<Armazenamento> con_;
    // Só para a frente: a leitura em curso (declarada depois da conexão, some antes dela).
    std::shared_ptr<Leitura> cursor_;
    bool fimCursor_ = false;
    mutable std::shared_ptr<DadosRs> dados_;
    int tipo_ = dbOpenSnapshot;
    QString sqlAccess_;   // origem, para Sort/Filter
    QString tabela_;      // tabela que recebe AddNew/Edit (vazia: somente leitura)
    QString indice_;
    // Nomes de campo já achados, como foram escritos (as colunas de um
    // recordset não mudam).
    mutable QHash<QString, int> nomesVistos_;
    // A última instrução do Seek e o que a decide.
    QString procura_, procuraChave_;
    mutable bool tabelaCarregada_ = true;
    long pos_ = 0;
    bool noMatch_ = false;
    enum class Edicao { Nenhuma, Editando, Incluindo } edicao_ = Edicao::Nenhuma;
    std::vector<std::pair<int, Celula>> alterados_;
    std::vector<Celula> novo_;
};

}  // namespace jet
