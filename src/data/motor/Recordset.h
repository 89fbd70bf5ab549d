#pragma once
// Conjunto de registros: instantâneo, dinâmico (atualizável quando vem de uma
// tabela só), de tabela (com índice e Seek) ou só para a frente, que lê as
// linhas do armazenamento à medida que anda e não guarda nenhuma.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace jet {

class Armazenamento;
class Leitura;

enum TipoRecordset { dbOpenTable = 1, dbOpenDynaset = 2, dbOpenSnapshot = 4, dbOpenForwardOnly = 8 };

// Valores dos parâmetros com nome de uma consulta, pelo nome em maiúsculas.
using Parametros = QHash<QString, QVariant>;

// Valor como o SQLite o guarda; convertido para QVariant só quando lido.
using Celula = std::variant<std::monostate, qint64, double, QByteArray>;

struct ColunaRs {
    QString nome;
    int tipo = 0;     // tipo DAO; 0 = conforme o valor
    int tamanho = 0;
    bool autoNumero = false;
};

struct MetadadosRs {
    std::vector<ColunaRs> colunas;
    QHash<QString, int> porNome;
};

// Valor lido sem cópia: aponta para o texto guardado.
struct ValorBruto {
    // Exato: texto de um número decimal com ponto (o numeric do servidor).
    enum Tipo : quint8 { Nulo, Inteiro, Real, Texto, Exato } tipo = Nulo;
    qint64 i = 0;
    double d = 0;
    const char *p = nullptr;
    int n = 0;
};

// Linhas guardadas de forma compacta: células de 16 bytes e os textos num só
// bloco, para que ler meio milhão de linhas não custe meio milhão de alocações.
class DadosRs {
public:
    std::vector<ColunaRs> colunas;
    std::vector<qint64> rowids;   // vazio quando não atualizável
    QHash<QString, int> porNome;  // nome em maiúsculas -> coluna

    long nLinhas() const { return colunas.empty() ? 0 : static_cast<long>(total_ / colunas.size()); }
    ValorBruto bruto(long linha, int coluna) const;
    void acrescentar(const std::vector<Celula> &linha);
    void acrescentarBruto(const ValorBruto &v);  // uma célula por vez, linha a linha
    void definir(long linha, int coluna, const Celula &c);
    void remover(long linha);

private:
    struct CelulaCompacta {
        ValorBruto::Tipo tipo;
        quint32 tamanho;
        union {
            qint64 i;
            double d;
            const char *texto;
        };
    };
    static constexpr size_t kBitsBloco = 10;  // 1024 células (16 KB) por bloco
    static constexpr size_t kTextosMaximo = 1 << 20;
    CelulaCompacta compactar(const ValorBruto &v);
    CelulaCompacta &celula(size_t indice) const
    {
        return blocos_[indice >> kBitsBloco][indice & ((size_t(1) << kBitsBloco) - 1)];
    }
    // Blocos que nunca se movem: crescer não copia o que já foi lido.
    std::vector<std::unique_ptr<CelulaCompacta[]>> blocos_;
    std::vector<std::unique_ptr<char[]>> textos_;
    size_t total_ = 0;
    char *cursorTextos_ = nullptr;
    size_t proximoTextos_ = 4096;  // blocos de texto crescem até 1 MB
    size_t livreTextos_ = 0;
};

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
    mutable bool tabelaCarregada_ = true;
    long pos_ = 0;
    bool noMatch_ = false;
    enum class Edicao { Nenhuma, Editando, Incluindo } edicao_ = Edicao::Nenhuma;
    std::vector<std::pair<int, Celula>> alterados_;
    std::vector<Celula> novo_;
};

// Conversões entre QVariant e o valor guardado, pelo tipo DAO da coluna.
// tamanho: o da coluna (a precisão e a escala de um DECIMAL, que arredondam o valor).
Celula paraCelula(const QVariant &valor, int tipoDao, int tamanho = 0);
QVariant deCelula(const Celula &celula, int tipoDao);
ValorBruto brutoDaCelula(const Celula &celula);
QVariant deBruto(const ValorBruto &valor, int tipoDao);
int tipoDaoDeclarado(const QString &declarado, int *tamanho = nullptr, bool *autoNumero = nullptr);
// O nome do tipo do Jet (LONG, TEXT, DATETIME...) de um tipo DAO; TEXT se não há.
QString nomeTipoJet(int tipoDao);

}  // namespace jet
